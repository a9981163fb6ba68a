#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How close the picture loader's reduced JPEG decodes come to the full decode,
# over one folder of photographs, for the final sizes and filters the jobs use:
# thumb page cells of the "Default" profile (136 x 122, bilinear and Lanczos),
# gallery thumbnails (longest side 100, Lanczos) and batch resizing (longest
# side 1024, bicubic). Prints how many pictures were decoded at each reduction
# and the PSNR of the final pictures against those made from the full decode.
# Then, unless ONLY_REDUCED=1, the lowest PSNR of the program's resampler
# against the image library's own rescale, filter by filter.
#   bench/shrink-quality.sh FOLDER [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=bench/bench-lib.sh
source "$here/bench-lib.sh"
folder="${1:?usage: bench/shrink-quality.sh FOLDER [BUILD_DIR]}"
build="${2:-$here/../build}"
bench_install imagemagick

bench_pictures "$folder"
shrink=$(bench_tool "$build" shrink-quality)
resampler=$(bench_tool "$build" resampler-quality)

# FreeImage filters: 1 bicubic, 2 bilinear, 5 Lanczos.
"$shrink" box 136 122 2 "${pictures[@]}"
"$shrink" box 136 122 5 "${pictures[@]}"
"$shrink" longest 100 100 5 "${pictures[@]}"
"$shrink" longest 1024 1024 1 "${pictures[@]}"
[ "${ONLY_REDUCED:-}" = 1 ] || "$resampler" "${pictures[@]}"
