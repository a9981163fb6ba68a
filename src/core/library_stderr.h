// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decoders that libheif loads (libde265, dav1d) print their notes on
// stderr and offer no way to catch them. Once caught, whatever a library
// prints on the C library's stderr or on std::cerr goes, line by line, to
// the library message handler (core/library_messages.h), named "decoder";
// the program's own messages go to ProgramStderr().

#include <cstdio>

namespace kivra {

// Puts a stream that hands its lines to the library message handler in
// stderr's place. Called once, before any helper thread runs.
void CatchLibraryStderr();

// Where the program's own messages go: stderr itself until
// CatchLibraryStderr, then a stream of its own on descriptor 2.
FILE* ProgramStderr();

}  // namespace kivra
