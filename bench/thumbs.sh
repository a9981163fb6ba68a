#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times thumb pages of one folder of JPEG photographs: kivra-cli thumbs (the
# built-in "Default" profile: 7 x 5 thumbnails of 136 x 122 on 1024 x 768 JPEG
# pages, file names below) against ImageMagick's montage doing the same with
# its decoder's size hint, and against libvips (vipsthumbnail in as many
# processes as cores, then vips arrayjoin per page; no file names drawn). Prints
# kivra-cli's peak memory too. Every command runs on the same CORES (taskset),
# libvips in as many processes.
#   bench/thumbs.sh FOLDER [BUILD_DIR] [RUNS] [CORES]   (default: build, 3 runs, all cores)
# BASELINE=OTHER_BUILD_DIR adds that build's kivra-cli, e.g. the program before a change.
# A corpus of photographs: bench/make-corpus.sh /work/corpus
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
bench_args thumbs.sh "$@"
bench_install hyperfine imagemagick libvips-tools

bench_workdir
bench_machine
bench_pictures "$folder"
quoted=$(printf '%q ' "${pictures[@]}")
count=${#pictures[@]}

# A private settings folder, so kivra-cli uses its built-in default profile.
kivra() { echo "XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen $pin $1 thumbs -o $work/$2/sheet \
$quoted > /dev/null 2>&1"; }  # CLI FOLDER
# Plain montage keeps every whole decoded picture in memory until it tiles
# them, which Debian's resource policy refuses for a corpus like this; the size
# hint keeps it within. The montage is then centred on a 1024 x 768 page.
montage="montage -define jpeg:size=272x244 -label '%f' $quoted -tile 7x5 \
-geometry 136x122+3+3 -background black -fill white -pointsize 11 miff:- 2> /dev/null | \
convert - -gravity center -background black -extent 1024x768 -quality 70 \
$work/montage/sheet-%02d.jpg"
vips=$(bench_vips_sheets "$cores" vips)
rows=("kivra-cli thumbs" "$(bench_out kivra)" "$(kivra "$cli" kivra)")
if [ -n "${BASELINE:-}" ]; then
  rows+=("kivra-cli thumbs, $(basename "$BASELINE")" "$(bench_out baseline)"
    "$(kivra "$(bench_cli "$BASELINE")" baseline)")
fi
rows+=("montage -define jpeg:size" "$(bench_out montage)" "$pin bash -c $(printf %q "$montage")"
  "libvips, $cores processes" "$(bench_out vips) && mkdir $work/vips/t" "$vips")
bench_time "$work/times.json" "$runs" "${rows[@]}"

pages() { find "$work/$1" -maxdepth 1 -name 'sheet*' | wc -l; }
echo "pages: kivra-cli $(pages kivra), montage $(pages montage), libvips $(pages vips)"
echo "peak memory of kivra-cli thumbs:" \
  "$(( $(bench_peak_kb "$(bench_out kivra) && $(kivra "$cli" kivra)") / 1024 )) MB"
bench_table "$work/times.json" "$count" "kivra-cli thumbs"
kivra_s=$(bench_mean "$work/times.json" "kivra-cli thumbs")
montage_s=$(bench_mean "$work/times.json" "montage -define jpeg:size")
vips_s=$(bench_mean "$work/times.json" "libvips, $cores processes")
awk -v k="$kivra_s" -v m="$montage_s" -v v="$vips_s" -v c="$cores" 'BEGIN {
  printf "targets: montage -define jpeg:size / kivra-cli = %.2f (at least 2.00);", m / k
  printf " kivra-cli / libvips in %d processes = %.2f (at most 0.60 on all cores, 0.80 on 2)\n", c, k / v
}'
