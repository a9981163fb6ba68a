// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/escaped_text.h"

#include <cstdio>

#include "core/utf8_sequence.h"

namespace kivra {

namespace {

// Characters that steer the terminal, or hide or reorder the text around them.
bool IsControl(char32_t c) {
  // C0 below 0x20, DEL and C1 from 0x7F to 0x9F, then the bidirectional marks, embeddings,
  // overrides and isolates.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char Letters[] = "abtnvfr";  // \a (7) to \r (13)
  // Bytes 7 to 13 get a letter; e.g. 10 gives index 3, 'n', so "\n".
  if (byte >= 7 && byte <= 13) {
    out += '\\';
    out += Letters[byte - 7];
    return;
  }
  char octal[5];
  // Every other byte becomes three octal digits, e.g. 27 gives "\033"; five chars hold the
  // backslash, three digits and the terminator.
  std::snprintf(octal, sizeof octal, "\\%03o", byte);
  out += octal;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, i, c);
    // A length of 0 means the bytes are not UTF-8: that single byte is escaped and decoding
    // resumes at the next one.
    if (length == 0) {
      AppendEscaped(out, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    if (c == '\\') {
      out += "\\\\";
    } else if (IsControl(c)) {
      // A multi-byte control character such as U+202E has each of its UTF-8 bytes escaped
      // separately.
      for (std::size_t k = 0; k < length; ++k)
        AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace kivra
