// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The library's Exif reader trusts the entry counts of the directories it
// walks and reads far beyond the Exif block of a damaged one, which ends the
// program. A JPEG whose Exif directories do not fit their block is therefore
// handed to the library without that block: the picture still loads, only
// its damaged tags are lost.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/fi_bitmap.h"

namespace kivra {

// True when every directory the library walks in an Exif TIFF structure
// (the first, the one after it, Exif, GPS and interoperability) lies whole
// within it, each with its entries and the offset of the next one.
bool ExifDirectoriesFit(std::span<const std::uint8_t> tiff);

// The bytes of a JPEG file without the Exif segments whose directories do not
// fit; empty when the file has none such (or cannot be read).
std::vector<std::uint8_t> JpegWithoutDamagedExif(const std::string& path);

// The picture at path as FreeImage_Load gives it (flags as there), a JPEG
// with damaged Exif directories read without them, a format of the library's
// own codecs behind the decoder wall. Every read of a file
// the user names goes through here, the header-only reads too.
FiBitmap LoadGuarded(int format, const std::string& path, int flags);

// Where LoadGuarded hands the formats of the library's own codecs (the
// decoder wall): true when it took the load. Set by the image library's start,
// so that the decoder helper, which does the loads itself, links none of it.
using WalledLoad = bool (*)(int format, const std::string& path, int flags, FiBitmap& loaded);
void SetWalledLoad(WalledLoad load);

}  // namespace kivra
