// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decode_damage.h"

#include <FreeImage.h>

#include <string_view>

namespace kivra {

namespace {

thread_local DecodeDamageWatch* currentWatch = nullptr;

// libjpeg's warnings for data it did not get or could not read, and then
// made up: a cut-off file, a cut-off or garbled scan, a lost restart marker.
// Its other warnings leave every pixel as stored (bytes skipped between
// segments, a bad ICC marker, an odd JFIF version); many cameras' pictures
// carry those, so they do not count.
constexpr std::string_view LostPixelsWarnings[] = {
    "Premature end of JPEG file",          "Corrupt JPEG data: premature end of data segment",
    "Corrupt JPEG data: bad Huffman code", "Corrupt JPEG data: bad arithmetic code",
    "Corrupt JPEG data: found marker 0x",  // ... instead of RSTn
};

}  // namespace

DecodeDamageWatch::DecodeDamageWatch() : outer_(currentWatch) { currentWatch = this; }

DecodeDamageWatch::~DecodeDamageWatch() {
  currentWatch = outer_;
  if (outer_ && damaged_) outer_->damaged_ = true;
}

bool SaysPixelsWereLost(int format, const std::string& text) {
  if (format != FIF_JPEG) return false;
  for (std::string_view warning : LostPixelsWarnings)
    if (std::string_view(text).substr(0, warning.size()) == warning) return true;
  return false;
}

void NoteDecoderMessage(int format, const std::string& text) {
  if (currentWatch && SaysPixelsWereLost(format, text)) currentWatch->damaged_ = true;
}

}  // namespace kivra
