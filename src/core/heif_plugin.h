// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HEIF (HEIC) and AVIF pictures, read through libheif as two formats of the
// image library, so that every format test, list and load sees them like
// the library's own. The pictures come decoded upright (the files carry
// their own rotation and mirroring) at 24 bits, or 32 with alpha; an Exif
// block travels with them as a JPEG's does, its orientation set upright.

namespace kivra {

// Registers both formats with the started library, once per library start.
void RegisterHeifFormats();
// Pairs with RegisterHeifFormats, before the library stops.
void ReleaseHeifFormats();

// Their library format numbers; -1 before registration.
int HeifFormat();
int AvifFormat();

// Formats whose decoder applies the file's orientation itself.
bool DecodesUpright(int format);

}  // namespace kivra
