// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8_sequence.h"

namespace kivra {

std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint) {
  // Bytes are read as unsigned so leads of 0x80 and above compare correctly; i must be below
  // text.size().
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    // Leads above F4 would give code points beyond 0x10FFFF.
    length = 4, codePoint = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text gives 0.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    // Each continuation byte must be 10xxxxxx and adds six bits. Example: C3 A9 gives (3 << 6) |
    // 0x29 = 0xE9, length 2.
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  // Example: E0 80 80 decodes to 0, below 0x800, and ED A0 80 to 0xD800, a surrogate; both give 0.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace kivra
