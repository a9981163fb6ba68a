# Bash completion for kivra-cli. Commands, options, formats and profile names
# are asked from the program itself, so they never lag behind it; it is asked
# in the C locale, whose texts these patterns read, whatever the user's language.

# The commands: the indented first words of the "Commands:" block of --help.
_kivra_cli_commands() {
  LC_ALL=C "$1" --help 2>/dev/null | sed -n '/^Commands:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}'
}

# Every option a command's help names, or the general ones without a command.
_kivra_cli_options() {
  LC_ALL=C "$1" ${2:+"$2"} --help 2>/dev/null | grep -oE '(^|[ ,[(|])--?[a-zA-Z][a-zA-Z-]*' |
    sed 's/^[ ,[(|]//' | sort -u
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

_kivra_cli() {
  local cur prev program=$1 command="" i
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  local commands
  commands=$(_kivra_cli_commands "$program")
  for ((i = 1; i < COMP_CWORD; i++)); do
    if grep -qxF -- "${COMP_WORDS[i]}" <<<"$commands"; then
      command=${COMP_WORDS[i]}
      break
    fi
  done

  local IFS=$'\n'
  case $prev in
    -f | --format)
      COMPREPLY=($(compgen -W "$(_kivra_cli_formats "$program" "$command")" -- "$cur"))
      return
      ;;
    -p | --profile)
      local name
      COMPREPLY=()
      while IFS= read -r name; do
        [[ $name == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
      done < <(_kivra_cli_profiles "$program" "$command")
      return
      ;;
    --filter)
      COMPREPLY=($(compgen -W "$(_kivra_cli_numbers "$program" "$command" --filter)" -- "$cur"))
      return
      ;;
    -o | --output)
      COMPREPLY=($(compgen -d -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_kivra_cli_options "$program" "$command")" -- "$cur"))
  elif [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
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
