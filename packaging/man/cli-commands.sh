#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a help2man include file with a COMMANDS section: the help of every
# command that 'kivra-cli --help' lists, as the program prints it.
# Usage: cli-commands.sh KIVRA_CLI OUTPUT
set -eu
cli=$1
out=$2
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}')
[ -n "$commands" ] || { echo "cli-commands.sh: no commands in '$cli --help'" >&2; exit 1; }
{
  echo "[COMMANDS]"
  for command in $commands; do
    echo ".SS $command"
    echo ".nf"
    # Backslashes and leading dots or quotes are roff's; hyphens become minus
    # signs, so that options copied from the page work.
    "$cli" "$command" --help | sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/"
    echo ".fi"
  done
} >"$out.tmp"
mv "$out.tmp" "$out"
