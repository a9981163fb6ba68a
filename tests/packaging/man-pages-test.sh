#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both man pages render without a warning from man or groff and carry what
# they are made from: the options, and every kivra-cli command's own help.
# Usage: man-pages-test.sh MAN_DIR
set -euo pipefail
dir=$1
source "$(dirname "$0")/check-helpers.sh"

render() {
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$dir/$1.1.gz" >"$tmp/$1.txt" 2>"$tmp/$1.err" ||
    fail "man -l $1 failed"
  [[ ! -s $tmp/$1.err ]] || fail "$1: $(cat "$tmp/$1.err")"
}

render kivra
render kivra-cli
grep -q -- '--debug-log' "$tmp/kivra.txt" || fail "kivra(1) lacks --debug-log"
grep -q 'kivra-cli(1)' "$tmp/kivra.txt" || fail "kivra(1) does not point to kivra-cli(1)"
grep -q '^COMMANDS' "$tmp/kivra-cli.txt" || fail "kivra-cli(1) has no COMMANDS section"
for page in kivra kivra-cli; do
  grep -q '^REPORTING BUGS' "$tmp/$page.txt" || fail "$page(1) says nowhere where to report bugs"
  grep -q 'General Public' "$tmp/$page.txt" || fail "$page(1) names no licence"
done
for command in convert flip formats gallery profiles resize rotate thumbs; do
  grep -q "Usage: kivra-cli $command" "$tmp/kivra-cli.txt" || fail "kivra-cli(1) lacks $command"
done

finish "both pages render cleanly"
