// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Picture sizes read straight from the file header, for the formats whose
// library loaders cannot read a header without decoding the whole picture,
// and for the pages of an icon file, which the library decodes as it opens them.

#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"

namespace kivra {

// The largest size the file's header declares for what the library would
// decode first (a GIF's screen or first frame, whichever is larger; a PSD's
// size, which we read ourselves for its channels); none when
// the format is not one of these or the header cannot be read.
std::optional<TSize> SniffedPictureSize(const std::string& path, int format);

// What a PSD file's header declares the decoder will read per pixel: its
// channels times their bytes. Zero when it declares more channels than the
// format allows (56) or a depth it does not know; none when it cannot be read.
std::optional<int> PsdBytesPerPixel(const std::string& path);

// The size each page of an icon file declares, in page order; a page whose
// header cannot be read, or that the library would misread, counts as none.
std::vector<std::optional<TSize>> IconPageSizes(const std::string& path);

}  // namespace kivra
