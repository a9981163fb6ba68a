#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata passes the pedantic validation. The one remark left
# is about the capital letter of the id, which is the reverse-DNS name the
# desktop matches the window by; any other remark fails.
# Usage: metainfo-test.sh METAINFO
set -uo pipefail
report=$(appstreamcli validate --pedantic --no-net "$1" 2>&1)
status=$?
remarks=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': cid-contains-uppercase-letter ')
if [[ $status -ne 0 || -n $remarks ]]; then
  echo "$report"
  exit 1
fi
echo "metainfo validates"
