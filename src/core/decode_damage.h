// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a decoder said the file it decoded is damaged. FreeImage's JPEG
// codec hands back a picture of a cut-off or corrupt file with the missing
// part filled grey and only says so in a message; the message comes on the
// thread that decodes, so a watch set up on that thread hears its own decode
// and no other.

#include <string>

namespace kivra {

// Hears the damage reports of the decodes this thread makes while it lives.
// Watches nest: a damage an inner watch heard counts for the outer one too.
class DecodeDamageWatch {
 public:
  DecodeDamageWatch();
  ~DecodeDamageWatch();
  DecodeDamageWatch(const DecodeDamageWatch&) = delete;
  DecodeDamageWatch& operator=(const DecodeDamageWatch&) = delete;

  bool Damaged() const { return damaged_; }

 private:
  friend void NoteDecoderMessage(int format, const std::string& text);

  DecodeDamageWatch* outer_;
  bool damaged_ = false;
};

// Whether FreeImage's message for format says that pixels were lost.
bool SaysPixelsWereLost(int format, const std::string& text);

// Every FreeImage message, on the thread it came on; marks that thread's watch.
void NoteDecoderMessage(int format, const std::string& text);

}  // namespace kivra
