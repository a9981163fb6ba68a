#!/usr/bin/env bash
# How close the picture loader's reduced JPEG decodes come to the full decode,
# over one folder of photographs, for the final sizes and filters the jobs use:
# thumb page cells of the "Default" profile (136 x 122, bilinear and Lanczos),
# gallery thumbnails (longest side 100, Lanczos) and batch resizing (longest
# side 1024, bicubic). Prints how many pictures were decoded at each reduction
# and the PSNR of the final pictures against those made from the full decode.
#   bench/shrink-quality.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
folder="${1:?usage: bench/shrink-quality.sh FOLDER}"
bench_install g++ libfreeimage-dev imagemagick

bench_workdir
bench_pictures "$folder"
src="$here/../src"
g++ -std=c++20 -O2 -I"$src" -o "$work/shrink-quality" "$here/shrink-quality.cpp" \
  "$src/core/picture_loader.cpp" "$src/core/exif_orientation.cpp" "$src/core/geometry.cpp" \
  -lfreeimage

# FreeImage filters: 1 bicubic, 2 bilinear, 5 Lanczos.
"$work/shrink-quality" box 136 122 2 "${pictures[@]}"
"$work/shrink-quality" box 136 122 5 "${pictures[@]}"
"$work/shrink-quality" longest 100 100 5 "${pictures[@]}"
"$work/shrink-quality" longest 1024 1024 1 "${pictures[@]}"
