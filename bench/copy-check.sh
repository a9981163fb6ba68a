#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the check before a byte copy costs per picture, against the decodes
# that could tell the same, over the corpus (or the files given).
#   bench/copy-check.sh [BUILD_DIR] [FILE...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
shift || true
cmake --build "$build" --target copy-check >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ $# -eq 0 ]; then set -- "${KIVRA_CORPUS:-/work/corpus}"/*.jpg; fi
"$build/bench/copy-check" "$@"
