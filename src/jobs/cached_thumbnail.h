// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thumbnail for the list: the shared cache's when it is current for the
// picture, else made through the program's loader (reduced decode, upright,
// sRGB) and stored there for the next time and for the file manager.

#include <QImage>
#include <string>

#include "core/thumbnail_cache.h"

namespace kivra {

// The picture at path within a square of boxPixels device pixels (never
// enlarged). Null when the picture cannot be loaded or lies in the cache
// itself.
QImage CachedThumbnail(const std::string& path, const TThumbnailCache& cache, int boxPixels);

// A thumbnail as the cache keeps it: at most the folder's size, never
// enlarged; original is the picture's stored (upright) size. Empty when the
// picture cannot be loaded.
FiBitmap MakeThumbnail(const std::string& path, ThumbnailFolder folder, TSize& original);

// A bitmap as a 32-bit image, with its alpha where it has one.
QImage ThumbnailImage(FIBITMAP* dib);

}  // namespace kivra
