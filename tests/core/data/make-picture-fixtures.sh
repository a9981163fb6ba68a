#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the picture loader's fixtures in tests/core/data/pictures:
#   orientation-N.jpg  a 64 x 48 picture of four coloured quarters (red top left,
#                      green top right, blue bottom left, yellow bottom right),
#                      stored turned so that EXIF orientation N shows it upright;
#   orientation-N.tif  the same as TIFF files with their own Orientation tag;
#   photo-*.jpg        three photographs of a few megapixels, scaled from Debian's
#                      lomiri-wallpapers-16.04 (see pictures/SOURCES);
#   photo-cut.jpg      a 160 x 240 copy of photo-friends.jpg cut off at 60 %;
#   quarters*.heic/avif the quarters as HEIC (plain; stored turned with irot and
#                      an Exif orientation of 6, as phones write them; with
#                      alpha, its bottom right quarter transparent) and AVIF.
# Needs ImageMagick and python3; the HEIF fixtures need heif-enc and heif-convert
# (libheif-examples), libheif-dev and g++. The script checks every orientation fixture
# against ImageMagick's own -auto-orient before it keeps it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/pictures"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
im=/usr/bin/convert

$im -size 32x24 xc:'#ff0000' -size 32x24 xc:'#00ff00' +append "$work/top.png"
$im -size 32x24 xc:'#0000ff' -size 32x24 xc:'#ffff00' +append "$work/bottom.png"
$im "$work/top.png" "$work/bottom.png" -append "$work/upright.png"

# The stored pixels for each orientation: the inverse of what a viewer applies.
stored_op=("" "" "-flop" "-rotate 180" "-flip" "-transpose" "-rotate 270" "-transverse" "-rotate 90")
orient_name=("" TopLeft TopRight BottomRight BottomLeft LeftTop RightTop RightBottom LeftBottom)

# Puts an APP1 Exif segment holding only IFD0's Orientation right after SOI.
add_exif_orientation() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
src, dst, orientation = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(src, "rb").read()
assert data[:2] == b"\xff\xd8"
tiff = (b"MM\x00\x2a" + struct.pack(">I", 8) + struct.pack(">H", 1)
        + struct.pack(">HHIHH", 0x0112, 3, 1, orientation, 0) + struct.pack(">I", 0))
payload = b"Exif\x00\x00" + tiff
open(dst, "wb").write(data[:2] + b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload + data[2:])
PY
}

for n in 1 2 3 4 5 6 7 8; do
  # shellcheck disable=SC2086  # the operation is two words
  $im "$work/upright.png" ${stored_op[n]} -strip -sampling-factor 1x1 -quality 95 "$work/plain.jpg"
  add_exif_orientation "$work/plain.jpg" "$out/orientation-$n.jpg" "$n"
  got=$(identify -format '%[orientation]' "$out/orientation-$n.jpg")
  [ "$got" = "${orient_name[n]}" ] || { echo "orientation-$n.jpg reads as $got" >&2; exit 1; }
  $im "$out/orientation-$n.jpg" -auto-orient "$work/check.png"
  diff=$(compare -metric AE -fuzz 15% "$work/upright.png" "$work/check.png" null: 2>&1 || true)
  [ "$diff" = "0" ] || { echo "orientation-$n.jpg is not upright after -auto-orient ($diff)" >&2; exit 1; }
done

for n in 1 2 3 4 5 6 7 8; do
  # shellcheck disable=SC2086
  $im "$work/upright.png" ${stored_op[n]} -orient "${orient_name[n]}" -type TrueColor -compress LZW \
    "$out/orientation-$n.tif"
  $im "$out/orientation-$n.tif" -auto-orient "$work/check.png"
  diff=$(compare -metric AE "$work/upright.png" "$work/check.png" null: 2>&1 || true)
  [ "$diff" = "0" ] || { echo "orientation-$n.tif is not upright after -auto-orient ($diff)" >&2; exit 1; }
done

# HEIF and AVIF. heif-enc reads palette PNGs wrongly, hence PNG24/PNG32.
$im "$work/upright.png" PNG24:"$work/upright24.png"
heif-enc -q 95 -p chroma=444 -o "$out/quarters.heic" "$work/upright24.png"
heif-enc -q 95 -o "$out/quarters.avif" "$work/upright24.png"
$im "$work/upright.png" -alpha set -region 32x24+32+24 -alpha transparent +region \
  PNG32:"$work/upright32.png"
heif-enc -q 95 -p chroma=444 -o "$out/quarters-alpha.heic" "$work/upright32.png"
g++ -std=c++17 -o "$work/make-turned-heic" "$here/make-turned-heic.cpp" \
  $(pkg-config --cflags --libs libheif)
$im "$work/upright.png" -rotate 270 -depth 8 rgb:"$work/turned.rgb"
"$work/make-turned-heic" 48 64 "$work/turned.rgb" 6 "$out/quarters-turned.heic"
for f in quarters.heic quarters.avif quarters-alpha.heic quarters-turned.heic; do
  heif-convert "$out/$f" "$work/check.png" >/dev/null
  $im "$work/check.png" -alpha off "$work/check-rgb.png"
  diff=$(compare -metric AE -fuzz 15% "$work/upright.png" "$work/check-rgb.png" null: 2>&1 || true)
  [ "$diff" = "0" ] || { echo "$f does not decode upright ($diff)" >&2; exit 1; }
done

# Photographs of about 3 to 4 megapixels, landscape and portrait; odd sizes on
# purpose, so that the reduced decodes round up.
bg=/usr/share/backgrounds
$im "$bg/seeding_by_Clements_Engelhardt.jpg" -resize '2401x1351!' -strip -quality 90 "$out/photo-seeding.jpg"
$im "$bg/sunset_by_Aitzol_Berasategi.jpg" -resize 2400x1600 -strip -quality 90 "$out/photo-sunset.jpg"
$im "$bg/friends_by_Aitzol_Berasategi.jpg" -resize '1601x2405!' -strip -quality 90 "$out/photo-friends.jpg"
# A small copy of one of them cut off at 60 %: the JPEG decoder hands it back
# with its lower part grey and only a warning.
$im "$out/photo-friends.jpg" -resize 160x240 -strip -quality 85 "$work/small.jpg"
size=$(stat -c %s "$work/small.jpg")
head -c $((size * 6 / 10)) "$work/small.jpg" >"$out/photo-cut.jpg"
ls -l "$out"
