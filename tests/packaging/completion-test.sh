#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sources kivra-cli's bash completion and asks it what bash would ask.
# Usage: completion-test.sh COMPLETION_SCRIPT KIVRA_CLI
set -euo pipefail
script=$1
cli=$2
source "$(dirname "$0")/check-helpers.sh"
export XDG_CONFIG_HOME=$tmp/config

source "$script"

# Completes the words given, the last one being the word under the cursor.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kivra_cli "$cli" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  [[ ${#COMPREPLY[@]} -eq 0 ]] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  if [[ $got != "$want" ]]; then
    fail "[$*] gave '$got', expected '$want'"
  fi
}

commands=$(LC_ALL=C "$cli" --help | sed -n '/^Commands:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}' | sort | tr '\n' ' ')
[[ $commands == *"thumbs "* ]] || fail "no commands read from the help: '$commands'"
expect "convert flip formats gallery help profiles resize rotate thumbs " kivra-cli ""
expect "resize rotate " kivra-cli r
expect "$commands" kivra-cli help ""
expect "--help --verbose --version " kivra-cli --
# Every option of every command's own list, and nothing else.
for command in $commands; do
  options=$(LC_ALL=C "$cli" "$command" --help | sed -nE 's/^(  -[a-zA-Z0-9], |      )(--[a-z][a-z0-9-]*).*/\2/p' | sort | tr '\n' ' ')
  [[ $options == *"--help "* ]] || fail "$command: no options read from its help"
  expect "$options" kivra-cli "$command" --
done
expect "--files-from --filter --format --help --jobs --longest --null --output --percent --quality --quiet --recursive --verbose " \
  kivra-cli resize --
expect "" kivra-cli thumbs --jobs ""  # a number: no file names
expect "" kivra-cli gallery -j x
expect "bmp gif jpg pdf png tga tif " kivra-cli thumbs -f ""
expect "j2k jng jp2 jpg " kivra-cli -v convert --format j
expect "0 1 2 3 4 5 " kivra-cli resize --filter ""
expect "gallery thumbs " kivra-cli profiles ""
expect "--keep-location " kivra-cli gallery --k

# A value that is a number, an angle or a paper is no file name.
touch "$tmp/a-file"
cd "$tmp"
for words in "rotate --angle" "resize --percent" "resize --longest" \
  "convert --quality" "convert -q"; do
  expect "" kivra-cli $words ""
done
for option in $(LC_ALL=C "$cli" --help >/dev/null; for command in $commands; do
  LC_ALL=C "$cli" "$command" --help | sed -nE 's/^(  -[a-zA-Z0-9], |      )(--[a-z][a-z0-9-]*) [A-Z][A-Z_]* .*/\2/p'
done | sort -u); do
  case $option in --output | --files-from) continue ;; esac
  for command in $commands; do
    LC_ALL=C "$cli" "$command" --help | grep -q -- "$option " || continue
    got=$(complete_words kivra-cli "$command" "$option" a-)
    [[ $got != *a-file* ]] || fail "$command $option offers file names"
  done
done
expect "a4 letter " kivra-cli thumbs --paper ""
LC_ALL=C "$cli" thumbs --help | grep -q "a4 or letter" || fail "thumbs --help does not name a4 and letter"
expect "a-file " kivra-cli convert --files-from a-
cd - >/dev/null

# --opt=value, split at "=" as bash splits it, or whole.
expect "png " kivra-cli convert --format = pn
expect "bmp gif jpg pdf png tga tif " kivra-cli thumbs --format =
expect "--format=png " kivra-cli convert --format=pn
expect "Default " kivra-cli gallery --profile = D

# Profile names come from the profiles file, spaces and all.
"$cli" profiles >/dev/null
sed -i 's/Name="Default"/Name="Two Words"/' "$XDG_CONFIG_HOME/kivra/profiles.xml"
expect 'Two\ Words ' kivra-cli thumbs -p T
expect "Default " kivra-cli gallery --profile D

# The program's help is read the same for a user of another language.
unset LC_ALL LC_MESSAGES
export LANGUAGE=de LANG=de_DE.UTF-8
expect "convert flip formats gallery help profiles resize rotate thumbs " kivra-cli ""
expect "j2k jng jp2 jpg " kivra-cli -v convert --format j
expect "0 1 2 3 4 5 " kivra-cli resize --filter ""
expect 'Two\ Words ' kivra-cli thumbs -p T

finish "every completion as expected"
