# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the packaging checks: a temporary folder removed on exit, and
# failures counted so that one run reports every fault it finds.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Ends the check: the message when nothing failed, else the failure count.
finish() {
  [[ $failures -eq 0 ]] && echo "$1"
  exit "$failures"
}
