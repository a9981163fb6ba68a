// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loads pictures upright and, where the decoder can, already reduced toward
// the size the caller will rescale them to. Layouts keep computing with the
// stored size; only the pixels come smaller.

#include <functional>
#include <string>

#include "core/exif_orientation.h"
#include "core/fi_bitmap.h"
#include "core/geometry.h"
#include "core/image_formats.h"

namespace kivra {

struct PictureInfo {
  int format = FormatUnknown;
  // The stored size, turned upright: what FitSize, ScaleToLongestSide and the
  // resolution rule compute with, however small the pixels were decoded.
  int width = 0;
  int height = 0;
  Orientation orientation = Orientation::TopLeft;  // as the file states it
  bool Valid() const { return format != FormatUnknown && width > 0 && height > 0; }
};

// The size a caller will rescale a picture of the given stored (upright) size to.
using FinalSize = std::function<TSize(int storedWidth, int storedHeight)>;
FinalSize FitIntoBox(int boxWidth, int boxHeight);  // FitSize
FinalSize LongestSide(int length);                  // ScaleToLongestSide
FinalSize ByPercent(double percent);                // ScaleByPercent

struct Picture {
  // Upright pixels, at least the final size on both axes (or the stored size
  // when that is smaller). Empty when the file could not be loaded.
  FiBitmap bitmap;
  PictureInfo info;
  int reduction = 1;  // how much the decoder shrank it: 1, 2, 4 or 8
  // The decoder said that part of the file was missing or unreadable: the
  // pixels it could not read are made up (a cut-off JPEG comes grey below).
  bool damaged = false;
};

// The format from the content when none is given. Reads only the header where
// the library can, else loads the whole picture.
PictureInfo ReadPictureInfo(const std::string& path, int format = FormatUnknown);

// Without a final size the picture is decoded whole.
Picture LoadPicture(const std::string& path, const FinalSize& finalSize = {},
                    int format = FormatUnknown);

// One page of an icon file as stored (not turned), and how many pages the
// file has; empty when the page cannot be read or is beyond the limits.
struct IconPage {
  FiBitmap bitmap;
  int pageCount = 0;
};
IconPage LoadIconPage(const std::string& path, int page);

// The JPEG reduction (8, 4, 2, else 1) for a final size: the largest that
// still leaves the resample filter a reduction of at least 3 (for 1/8) or 2
// (for 1/4 and 1/2) on both axes, so the pixels never come smaller than the
// final size and the chosen filter still shapes the result.
int JpegReduction(TSize stored, TSize final);

}  // namespace kivra
