// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of one gallery entry, made in memory ahead of the job that
// writes them: the copy of a source (its own bytes, an edited copy of them
// without the private fields, or decoded, reduced, in sRGB and encoded), its
// thumbnails and, in a modern gallery, the display copy that its viewer
// shows instead of a large copy. Runs on the prefetch helpers and writes
// nothing.

#include <FreeImage.h>

#include <cstddef>
#include <string>

#include "core/encoded_picture.h"
#include "core/geometry.h"
#include "core/metadata_privacy.h"
#include "jobs/source_picture.h"
#include "web/gallery_encoding.h"
#include "web/modern_gallery_pages.h"

namespace kivra {

// Reduced copies: by percentage (never enlarged) or to a longest side
// within the sizes of core/geometry.h.
inline constexpr int MinGalleryPercent = MinScalePercent;
inline constexpr int MaxGalleryPercent = 100;
inline constexpr int DefaultGalleryPercent = 100;
// Longer side of the display copy, and its fixed filter: enough for a
// phone's screen at any density and for most desktops, at a fraction of a
// camera's pixels.
inline constexpr int GalleryDisplayLongerSide = 2048;
inline constexpr FREE_IMAGE_FILTER GalleryDisplayFilter = FILTER_LANCZOS3;

// The profile's image options, read once on the job's thread: reading a
// view may add a missing attribute, so the helpers never read the profile.
struct GalleryPictureSettings {
  bool convert = false;
  bool reshrink = false;
  bool byLongestSide = true;
  int percentage = DefaultGalleryPercent;
  int widthXY = DefaultLongestSide;
  int filter = FILTER_BILINEAR;  // a library filter number
  CameraLocation location = CameraLocation::Remove;
  bool modern = false;  // a second thumbnail at twice the size and display copies

  // False for a plain copy of every picture.
  bool ConvertsOrReduces() const { return convert || reshrink; }
};

struct GalleryPicture {
  EncodedPicture thumbnail;
  // The converted or reduced copy; empty when it could not be made.
  EncodedPicture copy;
  EncodedPicture thumbnail2x;  // modern galleries only
  // Modern galleries, where sizes.display is not 0 x 0; empty when it could
  // not be made.
  EncodedPicture display;
  TModernPictureSizes sizes;
  // A plain copy whose location or serial numbers cannot be taken out.
  bool unpublishable = false;
  bool unread = false;  // the source gave no picture
};

// The thumbnails, the copy and the display copy of source. The copy is saved
// in the library format given when the settings convert or reduce; the
// display copy is in that format where browsers show it, else in JPEG.
GalleryPicture MakeGalleryPicture(const std::string& source, int format,
                                  const GalleryPictureSettings& settings);

// The display copy of a copy of the given size: its longer side brought down
// to GalleryDisplayLongerSide; 0 x 0 when the copy is no larger than that.
TSize DisplayCopySize(TSize copy);
// What the decoder must deliver for the thumbnails.
FinalSizeOf GalleryThumbnailsSize(const GalleryPictureSettings& settings);
// The size of the gallery copy for a picture of the given stored size.
FinalSizeOf GalleryReducedSize(const GalleryPictureSettings& settings);
// What the decoder must deliver for the reduced copy, the thumbnails and the
// display copy.
FinalSizeOf GalleryNeededSize(const GalleryPictureSettings& settings);
// The memory that making the pictures of source takes at its peak.
std::size_t GalleryWorkingBytes(const std::string& source, const GalleryPictureSettings& settings);

}  // namespace kivra
