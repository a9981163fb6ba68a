// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of a picture as its embedded ICC profile describes them, and
// their conversion to sRGB with Little CMS. Every profile is read once per
// distinct set of bytes; its transforms are built on first use and shared by
// every picture and thread that carries the same profile.

#include <FreeImage.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/fi_bitmap.h"

namespace kivra {

class ColourSpace;
// Null stands for sRGB: nothing to convert, no profile to keep.
using ColourSpaceRef = std::shared_ptr<const ColourSpace>;

// The space a profile describes; null when it describes sRGB (or sRGB's
// grey), when Little CMS cannot read it, or when it is of a kind pictures do
// not carry (a device link, Lab, ...).
ColourSpaceRef ColourSpaceOfProfile(std::span<const std::uint8_t> profile);

// The space of a decoded picture: the profile the library attached, or for
// a PNG file (whose iCCP chunk the library's reader leaves out) the file's
// own. Null for sRGB and for a profile that does not fit the pixels (a grey
// profile on colour pixels).
ColourSpaceRef PictureColourSpace(FIBITMAP* dib, const std::string& path, int format);

// Whether pixels of dib's kind can carry the space's profile: RGB profiles
// go with colour pixels, grey ones with grey levels.
bool SpaceFitsPixels(const ColourSpace& space, FIBITMAP* dib);

// The profile's bytes, for a writer to embed.
std::span<const std::uint8_t> ProfileBytes(const ColourSpace& space);
bool IsCmykSpace(const ColourSpace& space);

// Converts the pixels in place from space to sRGB and drops the embedded
// profile. Takes grey, palette, 24- and 32-bit bitmaps and 16 bits per
// channel; anything else stays as it is (false).
bool ConvertToSrgb(FIBITMAP* dib, const ColourSpace& space);
// The same for a space that may be sRGB already (null: nothing happens).
void MakeSrgb(FIBITMAP* dib, const ColourSpaceRef& space);

// The CMYK space of a picture's (or a header's) attached profile; null for
// any other profile.
ColourSpaceRef CmykSpaceOf(FIBITMAP* dib);

// A 32-bit CMYK picture (the JPEG reader's CMYK pixels) as 24-bit sRGB
// through its CMYK profile, resolution and metadata kept; the picture itself
// when it has other pixels (a JPEG whose profile is CMYK but whose pixels are
// not), empty when the transform cannot be made.
FiBitmap CmykToSrgb(FiBitmap cmyk, const ColourSpace& space);

// Embeds the space's profile, replacing any the picture has.
void EmbedProfile(FIBITMAP* dib, const ColourSpace& space);

// Whether the library's writer for format stores an embedded profile.
bool StoresColourProfile(int format);

// The RGB profile for a HEIF nclx box's colour primaries and transfer
// characteristics (ITU-T H.273 code points), the HDR curves PQ and HLG mapped
// to SDR light; empty when they describe sRGB or are not understood (the
// picture is then shown as sRGB, as before).
std::vector<std::uint8_t> ProfileForNclx(int primaries, int transfer);

}  // namespace kivra
