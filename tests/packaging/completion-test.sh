#!/usr/bin/env bash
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
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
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

expect "convert flip formats gallery profiles resize rotate thumbs " kivra-cli ""
expect "resize rotate " kivra-cli r
expect "--help --verbose --version " kivra-cli --
expect "--files-from --filter --format --help --longest --null --output --percent --quality --quiet --recursive --verbose " \
  kivra-cli resize --
expect "bmp gif jpg pdf png tga tif " kivra-cli thumbs -f ""
expect "j2k jng jp2 jpg " kivra-cli -v convert --format j
expect "0 1 2 3 4 5 " kivra-cli resize --filter ""
expect "gallery thumbs " kivra-cli profiles ""

# Profile names come from the profiles file, spaces and all.
"$cli" profiles >/dev/null
sed -i 's/Name="Default"/Name="Two Words"/' "$XDG_CONFIG_HOME/kivra/profiles.xml"
expect 'Two\ Words ' kivra-cli thumbs -p T
expect "Default " kivra-cli gallery --profile D

# The program's help is read the same for a user of another language.
unset LC_ALL LC_MESSAGES
export LANGUAGE=de LANG=de_DE.UTF-8
expect "convert flip formats gallery profiles resize rotate thumbs " kivra-cli ""
expect "j2k jng jp2 jpg " kivra-cli -v convert --format j
expect "0 1 2 3 4 5 " kivra-cli resize --filter ""
expect 'Two\ Words ' kivra-cli thumbs -p T

finish "every completion as expected"
