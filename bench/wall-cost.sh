#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The decoder wall's cost per walled picture (helper start, answer mapped and
# copied), on pictures of the walled formats from 48 pixels to 12 megapixels.
#   bench/wall-cost.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
export KIVRA_WALL_RUNS="${2:-50}"
cmake --build "$build" --target wall-cost >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# Large pictures of the walled formats, made from the corpus's own small ones.
python3 - "$work" <<'PY'
import struct, sys
work = sys.argv[1]
for name, w, h in (("photo-1mp.bmp", 1200, 900), ("photo-12mp.bmp", 4000, 3000)):
    row = bytes((x * 7) & 255 for x in range(w * 3))
    pixels = row * h
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(f"{work}/{name}", "wb").write(header + pixels)
PY
corpus="$here/../fuzz/corpus/picture_loader"
"$build/bench/wall-cost" "$corpus/rgb.bmp" "$corpus/palette.gif" "$corpus/rgb.psd" \
  "$work/photo-1mp.bmp" "$work/photo-12mp.bmp"
