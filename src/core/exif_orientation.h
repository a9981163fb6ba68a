// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// EXIF orientation: reading it where the library leaves it unread, turning a
// picture upright, and marking a turned picture upright so that a saved copy
// is not turned a second time by the viewer.

#include <FreeImage.h>

#include <cstdint>
#include <span>
#include <string>

namespace kivra {

// The values of the EXIF / TIFF Orientation tag (274): where row 0 and column 0 lie.
enum class Orientation : int {
  TopLeft = 1,  // upright
  TopRight = 2,
  BottomRight = 3,
  BottomLeft = 4,
  LeftTop = 5,
  RightTop = 6,
  RightBottom = 7,
  LeftBottom = 8,
};

// Values outside 1..8 count as upright.
Orientation OrientationFromTag(int value);
// 5..8 store the picture on its side: width and height swap when turned upright.
bool SwapsSides(Orientation orientation);

// The Orientation tag of the first directory of a TIFF structure (a TIFF file
// or the body of an Exif block), read through a bounds-checked reader.
// Returns 0 when there is none or the structure is damaged.
int ReadTiffOrientationTag(std::span<const std::uint8_t> tiff);
// The same, straight from a TIFF file (its first directory may sit anywhere).
int ReadTiffFileOrientation(const std::string& path);

// The orientation the bitmap's decoded Exif tags carry (TopLeft when none).
Orientation ExifOrientation(FIBITMAP* dib);

// Turns the bitmap so that it shows upright; may replace it. False when the
// library could not turn it (the bitmap is then left as it was).
bool ApplyOrientation(FIBITMAP*& dib, Orientation orientation);

// Sets Orientation to 1 in the decoded Exif tags and in the raw Exif block the
// JPEG and WebP savers write back, leaving every other tag as it was.
void MarkUpright(FIBITMAP* dib);

}  // namespace kivra
