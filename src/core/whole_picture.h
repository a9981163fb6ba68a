// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a picture's bytes are all there, told without decoding it where the
// format allows. A byte copy stands for a converted picture: it may only be
// made of a picture that a decode would take, and a cut-off file is the
// damage a copy meets most. Walking a JPEG's markers to its end costs a
// fraction of decoding it.

#include <string>
#include <string_view>

#include "core/picture_loader.h"

namespace kivra {

// True when the bytes run, segment by segment (JPEG) or chunk by chunk (PNG),
// to the mark that ends the picture. False for a file that ends before it,
// for what the walk does not know, and for every other format: then only a
// decode can tell.
bool RunsToItsEnd(std::string_view bytes, int format);

// Whether the picture at path may be copied byte for byte in place of being
// converted: its bytes run to their end, or else the decoder reads it
// without failing and without saying that pixels were lost.
bool CopyableAsStored(const std::string& path, int format);

// The final size CopyableAsStored decodes at when it has to decode: the
// smallest the decoder delivers, for the pipeline's memory estimate.
FinalSize WholenessCheckSize();

}  // namespace kivra
