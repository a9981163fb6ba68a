#!/usr/bin/env bash
# Asks kivra-cli's zsh and fish completions what the shells would ask: the
# cases of completion-cases.txt, and every command's options as its help
# lists them.
# Usage: completion-shells-test.sh ZSH_COMPLETION FISH_COMPLETION KIVRA_CLI
set -euo pipefail
zsh_script=$(realpath "$1")
fish_script=$(realpath "$2")
cli=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/check-helpers.sh"
export XDG_CONFIG_HOME=$tmp/config LC_ALL=C.UTF-8
export PATH=$(dirname "$cli"):$PATH

"$cli" profiles >/dev/null
sed -i 's/Name="Default"/Name="Two Words"/' "$XDG_CONFIG_HOME/kivra/profiles.xml"
mkdir -p "$tmp/work/a-folder"
touch "$tmp/work/a-file"
cd "$tmp/work"

# The cases, with each command's options added.
cases=$tmp/cases
grep -v '^#' "$here/completion-cases.txt" >"$cases"
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}')
for command in $commands; do
  options=$("$cli" "$command" --help |
    sed -nE 's/^(  -[a-zA-Z0-9], |      )(--[a-z][a-z0-9-]*).*/\2/p' | sort | tr '\n' ' ')
  echo "kivra-cli $command --|${options% }" >>"$cases"
done

# zsh: the completion function with the completion system's builtins played
# by functions that print what they are given.
zsh_run() {
  zsh -f -c '
    compadd() {
      while [[ $1 == -* && $1 != -- ]]; do shift; done
      [[ $1 == -- ]] && shift
      local word
      for word in "$@"; do [[ ${(Q)word} == $PREFIX* ]] && print -r -- "$IPREFIX$word"; done
    }
    compset() { [[ $1 == -P ]] && IPREFIX=${PREFIX%%=*}= && PREFIX=${PREFIX#*=}; }
    _files() {
      local -a names
      names=($PREFIX*(N${1:+/}))
      local name
      for name in $names; do [[ -d $name ]] && compadd -- $name/ || compadd -- $name; done
    }
    _message() { : }
    setopt extendedglob
    line=$1
    words=(${(z)line})
    [[ $line == *" " ]] && words+=("")
    CURRENT=${#words}
    PREFIX=${words[CURRENT]}
    IPREFIX=
    source "$2"
  ' zsh "$1" "$zsh_script" 2>&1 | sort | tr '\n' ' '
}

fish_run() {
  fish -N -c 'source $argv[2]; complete -C $argv[1] | string replace -r "\t.*" "" | string replace -a " " "\\ "' "$1" "$fish_script" 2>&1 |
    sort | tr '\n' ' '
}

while IFS='|' read -r line want; do
  [[ -n $line ]] || continue
  want=${want:+$want }
  for shell in zsh fish; do
    got=$("${shell}_run" "$line" </dev/null) || true
    [[ $got == "$want" ]] || fail "$shell [$line] gave '$got', expected '$want'"
  done
done <"$cases"

finish "the zsh and fish completions as expected"
