#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the real-world pictures of the job matrix in pictures/, from
# photographs and icons of Debian packages (see pictures/SOURCES):
# mate-backgrounds, plasma-workspace-wallpapers and adwaita-icon-theme.
# Needs ImageMagick, python3 and heif-enc (libheif-examples).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/pictures"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
im=/usr/bin/convert
nature=/usr/share/backgrounds/mate/nature
autumn=/usr/share/wallpapers/Autumn/contents/images/2560x1600.jpg
icon=/usr/share/icons/Adwaita/48x48/legacy/camera-photo.png

# Puts an APP1 Exif segment after SOI: IFD0 with Orientation and the camera's
# make, little-endian as most cameras write it.
add_exif_orientation() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
src, dst, orientation = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(src, "rb").read()
assert data[:2] == b"\xff\xd8"
make = b"Kivra test\x00"
ifd_end = 8 + 2 + 2 * 12 + 4
tiff = (b"II\x2a\x00" + struct.pack("<I", 8) + struct.pack("<H", 2)
        + struct.pack("<HHIHH", 0x010F, 2, len(make), ifd_end & 0xFFFF, ifd_end >> 16)
        + struct.pack("<HHIHH", 0x0112, 3, 1, orientation, 0) + struct.pack("<I", 0) + make)
payload = b"Exif\x00\x00" + tiff
open(dst, "wb").write(data[:2] + b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload + data[2:])
PY
}

# Photographs larger than four times any size the matrix makes of them.
$im "$autumn" -resize 1024x768^ -gravity center -extent 1024x768 -strip -quality 85 "$out/photo-4x3.jpg"
$im "$nature/YellowFlower.jpg" -resize 1080x720^ -gravity center -extent 1080x720 -strip \
  -quality 85 "$out/photo-3x2.jpg"
# Taken on its side: stored 960 x 720, shown upright as 720 x 960 (orientation 6).
$im "$nature/LadyBird.jpg" -resize 720x960^ -gravity center -extent 720x960 -rotate 270 -strip \
  -quality 85 "$work/turned.jpg"
add_exif_orientation "$work/turned.jpg" "$out/photo-exif-right-top.jpg" 6

# Transparency: true alpha, and a palette with one transparent entry.
$im "$nature/Garden.jpg" -resize 320x200^ -gravity center -extent 320x200 \
  \( -size 320x200 radial-gradient:white-black \) -alpha off -compose copy_opacity -composite \
  png32:"$out/alpha.png"
$im "$nature/LadyBird.jpg" -resize 240x150^ -gravity center -extent 240x150 \
  \( -size 240x150 xc:black -fill white -draw "ellipse 120,75 110,68 0,360" \) -alpha off \
  -compose copy_opacity -composite -colors 64 png8:"$out/palette-transparent.png"

# Depths and colour models the batch jobs must carry through.
$im "$nature/Storm.jpg" -resize 320x213 -colorspace Gray -depth 16 \
  -define png:bit-depth=16 -define png:color-type=0 "$out/grey-16bit.png"
$im "$nature/FreshFlower.jpg" -resize 400x300 -colorspace Gray -strip -quality 85 "$out/grey.jpg"
$im "$nature/Garden.jpg" -resize 400x250 -colorspace CMYK -strip -quality 85 "$out/cmyk.jpg"
$im "$autumn" -resize 400x250 -strip -compress LZW "$out/photo.tif"
$im "$nature/YellowFlower.jpg" -resize 200x125 -type TrueColor bmp3:"$out/photo.bmp"

# A phone's HEIC and a web page's AVIF (heif-enc reads 8-bit RGB PNGs right).
$im "$nature/Dune.jpg" -resize 800x600^ -gravity center -extent 800x600 -strip PNG24:"$work/dune.png"
heif-enc -q 50 -o "$out/photo-phone.heic" "$work/dune.png"
$im "$nature/Aqua.jpg" -resize 640x400^ -gravity center -extent 640x400 -strip PNG24:"$work/aqua.png"
heif-enc -q 70 -o "$out/photo-web.avif" "$work/aqua.png"

# Three frames, and an icon of three pages.
for i in 0 1 2; do
  $im "$nature/LadyBird.jpg" -resize 640x400 -crop 160x120+$((i * 200))+100 +repage "$work/frame$i.png"
done
$im -delay 50 "$work/frame0.png" "$work/frame1.png" "$work/frame2.png" -loop 0 -colors 128 \
  "$out/animated.gif"
$im "$icon" \( "$icon" -resize 32x32 \) \( "$icon" -resize 16x16 \) "$out/icon-three-pages.ico"

identify "$out"/*
