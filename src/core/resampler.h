// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rescaling of pictures with the program's six resample filters, in two
// passes: down the columns into one line of the source's width, then along
// that line. Greys, 24- and 32-bit pictures go this way; any other kind of
// bitmap goes to the image library's own rescale.

#include <FreeImage.h>

#include "core/fi_bitmap.h"

namespace kivra {

// The picture at width x height with the filter, its metadata and
// resolution kept; empty when it cannot be made.
FiBitmap Rescale(FIBITMAP* image, int width, int height, FREE_IMAGE_FILTER filter);

}  // namespace kivra
