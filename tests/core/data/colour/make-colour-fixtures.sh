#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the colour management fixtures in this folder (see
# make-colour-fixtures.cpp): patch pictures in Adobe RGB, ProPhoto RGB (8 and
# 16 bits), Display P3 (an ICC profile, and an AVIF with an nclx box), AVIF
# files with BT.2020 primaries and the HDR curves PQ and HLG in nclx, a grey
# picture with a grey profile, and CMYK JPEG files with and without a CMYK
# profile. Needs g++, liblcms2-dev, libheif-dev, libfreeimage-dev and ImageMagick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -o "$work/make-colour-fixtures" "$here/make-colour-fixtures.cpp" \
  $(pkg-config --cflags --libs lcms2 libheif) -lfreeimage
"$work/make-colour-fixtures" "$here"
# ImageMagick assigns a profile to a picture that has none without converting.
/usr/bin/convert -size 64x32 -depth 8 cmyk:"$here/inks.cmyk" -quality 95 -sampling-factor 1x1 \
  "$here/cmyk-plain.jpg"
/usr/bin/convert "$here/cmyk-plain.jpg" -profile "$here/test-press-cmyk.icc" "$here/cmyk-profile.jpg"
rm "$here/inks.cmyk"
ls -l "$here"
