// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --verbose (-v): the image libraries' own messages on stderr. It belongs to
// every command, so it may stand before or after the command's name.

namespace kivra::cli {

// Each message of FreeImage or libtiff as one line on stderr, led by the
// library's name ("libtiff: TIFFFieldWithTag: ..."), escaped like the rows.
void PrintLibraryMessages();

}  // namespace kivra::cli
