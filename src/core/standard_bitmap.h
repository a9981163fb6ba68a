// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the library's other pixel types (16-bit grey, 16 bits per
// channel, floating point, ...) as the plain bitmaps that every conversion,
// rescale and writer of the program takes.

#include <FreeImage.h>

#include "core/fi_bitmap.h"

namespace kivra {

// dib itself when it is a plain bitmap, else a converted copy owned by holder;
// null when the library cannot convert it.
FIBITMAP* AsStandardBitmap(FIBITMAP* dib, FiBitmap& holder);

}  // namespace kivra
