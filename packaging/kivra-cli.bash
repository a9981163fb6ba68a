# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for kivra-cli. Commands, options, formats and profile names
# are asked from the program itself, so they never lag behind it; it is asked
# in the C locale, whose texts these patterns read, whatever the user's language.

# The commands: the indented first words of the "Commands:" block of --help.
_kivra_cli_commands() {
  LC_ALL=C "$1" --help 2>/dev/null | sed -n '/^Commands:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}'
}

# The option list of a command's help (the general one without a command),
# one option a line: the short name or "-", the long name, and the value's
# name or "-" for a flag ("-o --output FOLDER", "- --quiet -").
_kivra_cli_option_table() {
  LC_ALL=C "$1" ${2:+"$2"} --help 2>/dev/null |
    sed -nE 's/^(  -([a-zA-Z0-9]), |      )(--[a-z][a-z0-9-]*)( ([A-Z][A-Z_]*))?( {2,}.*)?$/-\2 \3 \5/p' |
    sed -E 's/^-(-[a-zA-Z0-9])/\1/; s/^- /- /; s/ $/ -/'
}

# The extensions of the output formats; thumbs takes those its help names,
# and pdf when it names it.
_kivra_cli_formats() {
  local extensions
  extensions=$(LC_ALL=C "$1" formats 2>/dev/null | sed -n '/^Output formats/,/^$/{s/^ *[0-9][0-9]*  *\([a-z0-9][a-z0-9]*\) .*/\1/p}' | sort -u)
  if [[ $2 == thumbs ]]; then
    local help word
    help=$(LC_ALL=C "$1" thumbs --help 2>/dev/null | sed -n '/--format/,/^  *-[a-z-]/p')
    for word in $extensions pdf; do
      grep -qw -- "$word" <<<"$help" && echo "$word"
    done
  else
    echo "$extensions"
  fi
}

# Profile names of one kind: the rows of 'kivra-cli profiles KIND', the name
# up to the two spaces before its details.
_kivra_cli_profiles() {
  LC_ALL=C "$1" profiles "$2" 2>/dev/null | sed -n 's/^[* ] \(.*[^ ]\)  .*/\1/p' | sed 's/ *$//'
}

# The numbered choices a command's help lists in a paragraph that names the option.
_kivra_cli_numbers() {
  LC_ALL=C "$1" "$2" --help 2>/dev/null | sed -n "/$3/,/^\$/{s/^  *\([0-9][0-9]*\) [A-Z].*/\1/p}"
}

# The words an option's value may be, one a line: "files", "folders" or
# nothing for a free value (a number, an angle), else the choices.
_kivra_cli_values() {
  local program=$1 command=$2 long=$3 value=$4
  case $long in
    --format) _kivra_cli_formats "$program" "$command" ;;
    --profile) _kivra_cli_profiles "$program" "$command" ;;
    --filter) _kivra_cli_numbers "$program" "$command" "$long" ;;
    --paper) printf '%s\n' a4 letter ;;
    *)
      case $value in
        FOLDER | OUTPUT_BASE) echo folders ;;
        LIST | FILE) echo files ;;
      esac
      ;;
  esac
}

_kivra_cli() {
  local program=$1 command="" i cur prev prefix=""
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  # --opt=value: bash splits it at "=" unless COMP_WORDBREAKS lacks it.
  if [[ $cur == "=" ]]; then
    cur=""
  elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    prefix=$prev=
    cur=${cur#*=}
  else
    [[ $cur != -* && $prev == --*=* ]] && prev=""
  fi
  local commands
  commands=$(_kivra_cli_commands "$program")
  for ((i = 1; i < COMP_CWORD; i++)); do
    if grep -qxF -- "${COMP_WORDS[i]}" <<<"$commands"; then
      command=${COMP_WORDS[i]}
      break
    fi
  done

  local IFS=$'\n' table
  table=$(_kivra_cli_option_table "$program" "$command")
  # The option before the word, when it takes a value.
  local short long value
  while IFS=' ' read -r short long value; do
    [[ $value == - ]] && continue
    [[ $prev == "$long" || $prev == "$short" ]] || continue
    local values
    values=$(_kivra_cli_values "$program" "$command" "$long" "$value")
    case $values in
      folders)
        COMPREPLY=($(compgen -d -- "$cur"))
        compopt -o filenames 2>/dev/null
        ;;
      files)
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
        ;;
      *)
        COMPREPLY=()
        local word
        while IFS= read -r word; do
          [[ -n $word && $word == "$cur"* ]] && COMPREPLY+=("$prefix$(printf '%q' "$word")")
        done <<<"$values"
        ;;
    esac
    return
  done <<<"$table"

  if [[ $cur == -* ]]; then
    local names
    names=$(awk '{ if ($1 != "-") print $1; print $2 }' <<<"$table")
    COMPREPLY=($(compgen -W "$names" -- "$cur"))
  elif [[ -z $command && $COMP_CWORD -ge 2 && ${COMP_WORDS[COMP_CWORD - 1]} == help ]]; then
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
  elif [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "$commands"$'\n'help -- "$cur"))
  elif [[ $command == profiles ]]; then
    local kind kinds=""
    for kind in $commands; do
      "$program" "$kind" --help 2>/dev/null | grep -q -- '--profile' && kinds+="$kind"$'\n'
    done
    COMPREPLY=($(compgen -W "$kinds" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -- "$cur"))
    compopt -o filenames 2>/dev/null
  fi
}
complete -F _kivra_cli kivra-cli
