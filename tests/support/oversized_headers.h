// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tiny files whose headers claim enormous pictures, as a stranger may hand
// them to us. None holds the pixels it claims.

#include <zlib.h>

#include <cstdint>
#include <string>

namespace kivra::test {

namespace oversized {

inline std::string Le16(std::uint32_t v) { return {char(v), char(v >> 8)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v) + Le16(v >> 16); }
inline std::string Be32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
  return Be32(std::uint32_t(data.size())) + body + Be32(std::uint32_t(crc));
}

}  // namespace oversized

// 58 bytes: a 1-pixel-wide BMP claiming a height of -2147483647 (top-down).
inline std::string OversizedBmp() {
  using namespace oversized;
  return "BM" + Le32(58) + Le32(0) + Le32(54) + Le32(40) + Le32(1) + Le32(0x80000001u) + Le16(1) +
         Le16(24) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
         std::string(4, '\0');
}

// 138 bytes: a grey TIFF claiming 100000 x 100000 pixels in one strip of 16 bytes.
inline std::string OversizedTiff() {
  using namespace oversized;
  const auto entry = [](int tag, int type, std::uint32_t value) {
    return Le16(tag) + Le16(type) + Le32(1) + (type == 3 ? Le16(value) + Le16(0) : Le32(value));
  };
  return "II" + Le16(42) + Le32(8) + Le16(9) + entry(256, 4, 100000) + entry(257, 4, 100000) +
         entry(258, 3, 8) + entry(259, 3, 1) + entry(262, 3, 1) + entry(273, 4, 122) +
         entry(277, 3, 1) + entry(278, 4, 100000) + entry(279, 4, 16) + Le32(0) +
         std::string(16, '\0');
}

// A PNG claiming 65535 x 65535 RGB pixels, with one empty row of data.
inline std::string OversizedPng() {
  using namespace oversized;
  const std::string header = Be32(65535) + Be32(65535) + std::string{8, 2, 0, 0, 0};
  const std::string row("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);  // zlib of one zero byte
  return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + PngChunk("IDAT", row) +
         PngChunk("IEND", "");
}

// A GIF whose screen and first frame claim 65535 x 65535 pixels.
inline std::string OversizedGif() {
  using namespace oversized;
  return "GIF89a" + Le16(65535) + Le16(65535) + std::string(3, '\0') + "\x2C" + Le32(0) +
         Le16(65535) + Le16(65535) + std::string{0, 8, 1, 0, 0} + "\x3B";
}

// An icon of one page, that page the oversized PNG.
inline std::string IconWithOversizedPage() {
  using namespace oversized;
  const std::string png = OversizedPng();
  return Le16(0) + Le16(1) + Le16(1) + std::string(4, '\0') + Le16(1) + Le16(32) +
         Le32(std::uint32_t(png.size())) + Le32(22) + png;
}

}  // namespace kivra::test
