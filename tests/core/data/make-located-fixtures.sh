#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the fixtures of pictures that tell where they were taken, in
# tests/core/data/pictures: located.{jpg,png,tif,webp,heic}, the four coloured
# quarters of 64 x 48 pixels (as in make-picture-fixtures.sh) with
#   Exif:  Make, Model and Artist, which a gallery keeps; the body and lens
#          serial numbers and the owner's name; a GPS directory (latitude,
#          longitude, altitude);
#   XMP:   exif:GPSLatitude and exif:GPSLongitude, aux:SerialNumber, and a
#          dc:title, which a gallery keeps.
# The HEIC file carries the Exif block only. Needs ImageMagick, exiftool
# (libimage-exiftool-perl) and heif-enc (libheif-examples).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/pictures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
im=/usr/bin/convert

$im -size 32x24 xc:'#ff0000' -size 32x24 xc:'#00ff00' +append "$work/top.png"
$im -size 32x24 xc:'#0000ff' -size 32x24 xc:'#ffff00' +append "$work/bottom.png"
$im "$work/top.png" "$work/bottom.png" -append -strip PNG24:"$work/upright.png"

$im "$work/upright.png" -sampling-factor 1x1 -quality 90 "$out/located.jpg"
cp "$work/upright.png" "$out/located.png"
$im "$work/upright.png" -compress lzw "$out/located.tif"
$im "$work/upright.png" -define webp:lossless=true "$out/located.webp"
heif-enc -q 90 -p chroma=444 -o "$out/located.heic" "$work/upright.png" >/dev/null

exif=(-Make=Kivra -Model="Test Camera" -Artist="A. Photographer"
  -ExifIFD:SerialNumber=BODY-1234 -ExifIFD:LensSerialNumber=LENS-5678
  -ExifIFD:OwnerName="Jo Owner"
  -GPSLatitude=48.8584 -GPSLatitudeRef=N -GPSLongitude=2.2945 -GPSLongitudeRef=E
  -GPSAltitude=35 -GPSAltitudeRef=0)
xmp=(-XMP-exif:GPSLatitude=48.8584N -XMP-exif:GPSLongitude=2.2945E
  -XMP-aux:SerialNumber=BODY-1234 -XMP-dc:Title=Harbour)
for f in jpg png tif webp; do
  exiftool -q -overwrite_original "${exif[@]}" "${xmp[@]}" "$out/located.$f"
done
exiftool -q -overwrite_original "${exif[@]}" "$out/located.heic"

for f in jpg png tif webp heic; do
  exiftool -q -q -gps:GPSLatitude "$out/located.$f" | grep -q 48 ||
    { echo "located.$f carries no GPS latitude" >&2; exit 1; }
done
