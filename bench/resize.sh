#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times batch resizing of one folder of JPEG photographs to a longest side of
# 1024, written as JPEG of quality 80: kivra-cli resize against ImageMagick's
# mogrify (plain and with the decoder's size hint), GraphicsMagick and
# vipsthumbnail (one process, and as many processes as cores). Every command
# runs on the same CORES (taskset).
#   bench/resize.sh FOLDER [BUILD_DIR] [RUNS] [CORES]   (default: build, 3 runs, all cores)
# BASELINE=OTHER_BUILD_DIR adds that build's kivra-cli, e.g. the program before a change.
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args resize.sh "$@"
bench_install hyperfine imagemagick graphicsmagick libvips-tools

bench_workdir
bench_machine
bench_pictures "$folder"
quoted=$(printf '%q ' "${pictures[@]}")
count=${#pictures[@]}

# Each tool writes into a folder of its own, emptied before every run.
resize_with() {  # CLI FOLDER
  echo "XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen $pin $1 resize --longest 1024 -f jpg \
-q 80 -o $work/$2 $quoted > /dev/null 2>&1"
}
kivra=$(resize_with "$cli" kivra)
mogrify="$pin mogrify -path $work/mogrify -resize 1024x1024 -quality 80 $quoted"
mogrify_hint="$pin mogrify -path $work/mogrify-hint -define jpeg:size=1024x1024 -resize 1024x1024 \
-quality 80 $quoted"
gm="$pin gm mogrify -output-directory $work/gm -create-directories -size 1024x1024 -resize 1024x1024 \
-quality 80 $quoted"
vips="$pin vipsthumbnail --size 1024 -o '$work/vips/%s.jpg[Q=80]' $quoted"
baseline=()
[ -n "${BASELINE:-}" ] && baseline=("kivra-cli resize, $(basename "$BASELINE")"
  "$(bench_out kivra-baseline)" "$(resize_with "$(bench_cli "$BASELINE")" kivra-baseline)")
vips2="printf '%s\0' $quoted | $pin xargs -0 -n $(bench_split "$count" "$cores") -P $cores \
vipsthumbnail --size 1024 \
-o '$work/vips2/%s.jpg[Q=80]'"

bench_time "$work/times.json" "$runs" \
  "kivra-cli resize" "$(bench_out kivra)" "$kivra" \
  "${baseline[@]}" \
  "mogrify" "$(bench_out mogrify)" "$mogrify" \
  "mogrify -define jpeg:size" "$(bench_out mogrify-hint)" "$mogrify_hint" \
  "gm mogrify -size" "$(bench_out gm)" "$gm" \
  "vipsthumbnail" "$(bench_out vips)" "$vips" \
  "vipsthumbnail, $cores processes" "$(bench_out vips2)" "$vips2"

for tool in kivra mogrify mogrify-hint gm vips vips2 ${BASELINE:+kivra-baseline}; do
  written=$(find "$work/$tool" -type f | wc -l)
  [ "$written" -eq "$count" ] || echo "warning: $tool wrote $written of $count pictures" >&2
done
echo "peak memory of kivra-cli resize: $(( $(bench_peak_kb "$(bench_out kivra) && $kivra") / 1024 )) MB"
bench_table "$work/times.json" "$count" "kivra-cli resize"
kivra_s=$(bench_mean "$work/times.json" "kivra-cli resize")
hint_s=$(bench_mean "$work/times.json" "mogrify -define jpeg:size")
vips_s=$(bench_mean "$work/times.json" "vipsthumbnail")
vips2_s=$(bench_mean "$work/times.json" "vipsthumbnail, $cores processes")
awk -v k="$kivra_s" -v h="$hint_s" -v v="$vips_s" -v v2="$vips2_s" -v c="$cores" 'BEGIN {
  printf "targets: mogrify -define jpeg:size / kivra-cli = %.2f (at least 1.50); ", h / k
  printf "kivra-cli / vipsthumbnail = %.2f (at most 1.20); ", k / v
  printf "kivra-cli / vipsthumbnail in %d processes = %.2f (at most 0.60)\n", c, k / v2
}'
