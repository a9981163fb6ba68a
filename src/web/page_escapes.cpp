// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_escapes.h"

#include <cstdio>

#include "core/utf8_sequence.h"

namespace kivra {

namespace {

constexpr const char* ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The Char production of XML 1.0.
bool XmlAllows(char32_t c) {
  // Tab, line feed and carriage return pass here even though EncodedInAddress encodes them, so
  // EscapeHtml keeps them in page text.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

const char* HtmlEntity(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      return nullptr;
  }
}

// Bytes an address carries only percent-encoded: those that end or cut a
// path, and every character a browser or an XML parser would drop or change.
bool EncodedInAddress(char32_t c) {
  // XmlAllows accepts tab, line feed and carriage return, so the test below 0x20 is what encodes
  // them in addresses. Blanks and commas are left as they are here.
  return c == '%' || c == '#' || c == '?' || c == '\\' || c < 0x20 || c == 0x7F || !XmlAllows(c);
}

void AppendPercentEncoded(std::string& out, const std::string& text, std::size_t i,
                          std::size_t length) {
  // Each byte of the sequence is encoded separately, so "é" (bytes C3 A9) becomes "%C3%A9".
  for (std::size_t k = i; k < i + length; ++k) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(text[k]));
    out += hex;
  }
}

}  // namespace

std::string EscapeHtml(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text, i, code);
    // A length of 0 is a byte that does not start valid UTF-8. The step below advances one byte
    // for it, so each such byte gives one U+FFFD. A multi-byte sequence starts with a byte of 0x80
    // or more, so only ASCII characters can get an entity.
    if (length == 0 || !XmlAllows(code)) {
      result += ReplacementCharacter;
    } else if (const char* entity = HtmlEntity(text[i])) {
      result += entity;
    } else {
      result.append(text, i, length);
    }
    i += length == 0 ? 1 : length;
  }
  return result;
}

std::string EscapeAddress(const std::string& fileName) {
  std::string address;
  address.reserve(fileName.size());
  for (std::size_t i = 0; i < fileName.size();) {
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(fileName, i, code);
    if (length == 0)
      AppendPercentEncoded(address, fileName, i, 1);
    else if (EncodedInAddress(code))
      AppendPercentEncoded(address, fileName, i, length);
    else
      address.append(fileName, i, length);
    i += length == 0 ? 1 : length;
  }
  // The percent-encoded part is plain ASCII, so this pass only turns & into an entity (e.g.
  // "a&b.jpg" into "a&amp;b.jpg"). It also turns < and >, which stay unencoded here, into
  // entities.
  return EscapeHtml(address);
}

}  // namespace kivra
