// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG 2000 for pictures too small for the library's writer: that writer
// always asks for six resolution levels, which need 32 pixels on each side.
// Here the levels are as many as the size allows; everything else is coded
// as the library's writer codes it.

#include <FreeImage.h>

#include <optional>
#include <string>

namespace kivra {

// Whether format is J2K or JP2 and the picture is too small for the library's
// writer, or JP2 and the picture carries a colour profile, which that writer
// leaves out.
bool NeedsOwnJpeg2000Writer(FREE_IMAGE_FORMAT format, FIBITMAP* dib);

// The J2K codestream or JP2 file of dib, which holds 8-bit grey levels or
// 24 or 32-bit colour; nothing for other pictures or when coding fails. A
// JP2 file keeps the picture's colour profile.
// flags as the library's writer takes them: 0 for a 16:1 rate, else the
// rate in the low 10 bits (1 keeps every pixel).
std::optional<std::string> EncodeJpeg2000(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags);

}  // namespace kivra
