// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How large a picture, a page or a rescaled copy may be before the program
// refuses to make it. A few bytes of header can claim billions of pixels; the
// library would try to allocate them all, and a typing slip in a profile
// would do the same.

#include <cstdint>
#include <optional>
#include <string>

#include "core/geometry.h"

namespace kivra {

class TXmlIniFile;

struct PictureLimits {
  std::int64_t maxPixels = 0;  // width x height
  std::int64_t maxBytes = 0;   // the memory one such picture may take
};

// 40000 x 40000 pixels, and a quarter of the machine's memory.
PictureLimits DefaultPictureLimits();
// Section "PictureLimits", keys "MaxPixels" and "MaxMegabytes"; a missing,
// unreadable or non-positive value keeps its default.
PictureLimits ReadPictureLimits(const TXmlIniFile& settings);
// ReadPictureLimits of the settings file, the defaults when it cannot be read.
PictureLimits SettingsPictureLimits();
// Where ActivePictureLimits reads them (the image library's start makes it the
// settings file; the decoder helper, which reads no settings, is told them).
void SetPictureLimitsSource(PictureLimits (*source)());
// Read from their source once per process (the defaults without one), unless set before.
PictureLimits ActivePictureLimits();
// Replaces them for the rest of the process (tests ask for small ones).
void SetActivePictureLimits(const PictureLimits& limits);

// Whether a picture of that size, at that many bytes per pixel, may be made.
bool WithinPictureLimits(std::int64_t width, std::int64_t height, int bytesPerPixel,
                         const PictureLimits& limits = ActivePictureLimits());

// The size the file's header declares, as stored, read without decoding the
// pixels; none when it cannot be told.
std::optional<TSize> DeclaredPictureSize(const std::string& path, int format);

// Whether the picture in the file may be decoded: its header is read first
// (without the pixels where the library can, else by our own reading of it).
// A pixel counts what the decoder holds for it (every channel at its depth)
// and the jobs' 32-bit working copy beside it; a header that declares more
// channels than its format allows is refused whatever its size.
bool MayDecodePicture(const std::string& path, int format);

// The same for page `page` of an icon file, which the library decodes when the page is locked;
// not a page whose own header lies beyond the file.
bool MayDecodeIconPage(const std::string& path, int page);

}  // namespace kivra
