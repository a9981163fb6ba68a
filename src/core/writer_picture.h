// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture each writer is given. Some writers refuse depths (PPM, ICO),
// and some store another format at another depth (a 24-bit picture saved as
// PBM is a PPM), so every output format has the depth it is written at.

#include <FreeImage.h>

#include "core/fi_bitmap.h"

namespace kivra {

enum class WriterDepth {
  AsGiven,    // the picture's own depth, or 32 or 24 bits where the writer refuses it
  Rgb24,      // 24-bit colour
  Grey8,      // 8-bit grey levels
  Palette8,   // 8-bit palette by the Wu quantiser
  Bilevel,    // 1 bit by Floyd-Steinberg dithering
  Icon,       // 32 bits on a transparent square the icon writer takes
  NoPalette,  // as given, but a palette widened to 24 bits, or 32 where it has transparency
};

WriterDepth WriterDepthOf(int format);

// The picture that format stores, made from a plain bitmap: image itself or a
// copy made in converted; null when it cannot be made.
FIBITMAP* PictureForWriter(int format, FIBITMAP* image, FiBitmap& converted);

// The save flags for a quality setting 0..100 (0 the writer's default): the
// JPEG quality, the lossy WebP quality, or lossless WebP at 100; 0 for the
// formats that take no quality.
int QualitySaveFlags(int format, int quality);

// The side of the square an icon of a picture of that size is written on:
// its longer side, kept within the sizes the icon writer takes.
int IconSide(int width, int height);

}  // namespace kivra
