#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Asks kivra-cli's zsh and fish completions what the shells ask, each shell
# running for real: the cases of completion-cases.txt, and every command's
# options as its help lists them.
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

# zsh: every case in one interactive shell, which prints what it offered.
zsh_offers=$tmp/zsh-offers
cut -d'|' -f1 "$cases" | zsh -f "$here/zsh-complete.zsh" "$(dirname "$zsh_script")" >"$zsh_offers"
zsh_run() {
  local offers
  offers=$(sed -n "$case_number{p;q}" "$zsh_offers")
  # zsh offers the value after "--opt=" without the part the line keeps, and
  # a folder without the "/" it adds.
  local last=${1##* } keep="" word
  [[ $last == --*=* ]] && keep=${last%%=*}=
  for word in $offers; do
    [[ -d $word ]] && word+=/
    printf '%s ' "$keep$word"
  done
}

fish_run() {
  fish -N -c 'source $argv[2]; complete -C $argv[1] | string replace -r "\t.*" "" | string replace -a " " "\\ "' "$1" "$fish_script" 2>&1 |
    sort | tr '\n' ' '
}

case_number=0
while IFS='|' read -r line want; do
  case_number=$((case_number + 1))
  want=${want:+$want }
  for shell in zsh fish; do
    got=$("${shell}_run" "$line" </dev/null) || true
    [[ $got == "$want" ]] || fail "$shell [$line] gave '$got', expected '$want'"
  done
done <"$cases"

finish "the zsh and fish completions as expected"
