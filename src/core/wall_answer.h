// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the decoder helper hands back through its shared memory: a fixed
// header, then the palette, the transparency table, the colour profile, the
// metadata tags, the library's messages and the pixel rows. The parent reads
// it only after the helper has ended, and trusts none of it: every count is
// checked against the block and the picture limits before anything is built.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fi_bitmap.h"
#include "core/picture_limits.h"

namespace kivra {

enum class WallStatus : std::int32_t {
  Decoded = 0,    // a picture (or its header) follows
  NotLoaded = 1,  // the library gave no picture
  Refused = 2,    // its header claims more than the picture limits allow
};

// How many bytes the block must offer for an answer under those limits.
std::size_t WallAnswerCapacity(const PictureLimits& limits);

// Writes the answer into the block behind fd (already sized by the parent)
// through small mappings, so that the helper never maps a second copy of a
// large picture; without pixels the parent rebuilds only the header. False
// when it does not fit.
bool WriteWallAnswer(int fd, std::size_t capacity, WallStatus status, FIBITMAP* dib, int pageCount,
                     bool withPixels, const std::vector<std::string>& messages);

struct WallReading {
  WallStatus status = WallStatus::NotLoaded;
  FiBitmap bitmap;  // header only when the helper sent no pixels
  int pageCount = 0;
  std::vector<std::string> messages;
  bool wellFormed = false;
};

// Rebuilds the picture from the answer in block (size bytes).
WallReading ReadWallAnswer(const std::uint8_t* block, std::size_t size,
                           const PictureLimits& limits);

}  // namespace kivra
