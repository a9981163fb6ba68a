#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the CPU time of batch resizing goes: kivra-cli resize to a longest side
# of 1024 (JPEG quality 80, the default filter) under perf, and the share of
# the samples in the resampler's own code (src/core/resampler.cpp and
# resample_weights.cpp) beside the largest other entries.
#   bench/resize-profile.sh FOLDER [BUILD_DIR] [PICTURES]   (default: build, all)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args resize-profile.sh "${1:-}" "${2:-}"
bench_install linux-perf imagemagick

bench_workdir
bench_machine
bench_pictures "$folder"
limit="${3:-${#pictures[@]}}"
mkdir -p "$work/out"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen perf record -q -F 999 \
  -o "$work/perf.data" "$cli" resize --longest 1024 -f jpg -q 80 -o "$work/out" \
  "${pictures[@]:0:$limit}" > /dev/null 2>&1
perf report -i "$work/perf.data" --no-children --sort dso,symbol --percent-limit 0 \
  2> /dev/null | grep -v '^#' | grep '%' > "$work/report.txt"
echo "largest entries (share of all samples, kivra-cli resize of $limit pictures):"
head -12 "$work/report.txt" | awk '{ $NF = ""; print "  " $0 }' | cut -c1-110
# The resampler's functions, its inlined loops included.
awk '/kivra::(\(anonymous namespace\)::)?(Blend|Resample|Rescale|ToByte)|ResampleWeights/ {
  sub("%", "", $1); s += $1 } END { printf "resampler share of the CPU time: %.1f %% (target: at most 25 %%)\n", s }' \
  "$work/report.txt"
