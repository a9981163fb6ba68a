#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the fixtures of pictures that tell where they were taken, in
# tests/core/data/pictures: located.{jpg,png,tif,webp,heic} and
# located-{raw-exif,raw-app1,imagemagick}.png, the four coloured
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

# PNG files that keep the Exif block in a zTXt chunk as hex text, the way
# ImageMagick writes a raw profile ("Raw profile type exif", and the older
# "Raw profile type APP1"), in front of the pixels.
raw_profile() {  # NAME OUT
  $im "$out/located.jpg" -strip PNG24:"$work/plain.png"
  python3 - "$work/plain.png" "$out/located.jpg" "$1" "$2" << 'PY'
import struct, sys, zlib
png_path, jpeg_path, name, out_path = sys.argv[1:5]
jpeg = open(jpeg_path, 'rb').read()
i = 2
while True:
    marker, length = jpeg[i + 1], struct.unpack('>H', jpeg[i + 2:i + 4])[0]
    if marker == 0xE1 and jpeg[i + 4:i + 10] == b'Exif\0\0':
        block = jpeg[i + 4:i + 2 + length]
        break
    i += 2 + length
hexed = block.hex()
text = '\n%s\n%8d\n' % (name.lower(), len(block)) + \
    '\n'.join(hexed[k:k + 72] for k in range(0, len(hexed), 72)) + '\n'
body = b'Raw profile type ' + name.encode() + b'\0\0' + zlib.compress(text.encode())
chunk = struct.pack('>I', len(body)) + b'zTXt' + body + struct.pack('>I', zlib.crc32(b'zTXt' + body))
png = open(png_path, 'rb').read()
at = png.index(b'IDAT') - 4
open(out_path, 'wb').write(png[:at] + chunk + png[at:])
PY
}
raw_profile exif "$out/located-raw-exif.png"
raw_profile APP1 "$out/located-raw-app1.png"
# ImageMagick's own PNG of the JPEG: the Exif block in an eXIf chunk behind
# the pixels, XMP as a raw profile, and a tEXt chunk for every field
# ("exif:GPSLatitude", "exif:BodySerialNumber", ...).
$im "$out/located.jpg" PNG24:"$out/located-imagemagick.png"

for f in jpg png tif webp heic raw-exif.png raw-app1.png imagemagick.png; do
  name="located.$f"
  [[ $f == *.png ]] && name="located-$f"
  exiftool -q -q -gps:GPSLatitude "$out/$name" | grep -q 48 ||
    { echo "$name carries no GPS latitude" >&2; exit 1; }
done
