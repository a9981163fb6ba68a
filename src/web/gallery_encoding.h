// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encoding a web gallery's pictures in memory: the copies in the format the
// gallery chose for them, and the JPEG thumbnails.

#include <FreeImage.h>

#include <functional>

#include "core/encoded_picture.h"
#include "core/geometry.h"
#include "jobs/source_picture.h"

namespace kivra {

// Longer side of every thumbnail, and its fixed filter. The modern gallery
// has a second thumbnail of twice the size for screens of high density.
inline constexpr int GalleryThumbnailSize = 100;
inline constexpr int GalleryThumbnail2xSize = 2 * GalleryThumbnailSize;
inline constexpr FREE_IMAGE_FILTER GalleryThumbnailFilter = FILTER_LANCZOS3;

// A gallery copy saved in its library format through save: palette formats
// get the Wu quantizer's 8-bit colours, and a saver that refuses the
// picture's depth gets a 24-bit copy. False when nothing was saved.
bool SaveGalleryCopy(FIBITMAP* image, int format,
                     const std::function<bool(FREE_IMAGE_FORMAT, FIBITMAP*)>& save);

// The thumbnail of a loaded picture as a JPEG with default settings, in sRGB
// and without metadata, with the longer side given; the size goes by the
// picture's stored size and is put into made. Empty when it failed.
EncodedPicture EncodeGalleryThumbnail(const SourcePicture& picture,
                                      int longerSide = GalleryThumbnailSize, TSize* made = nullptr);

}  // namespace kivra
