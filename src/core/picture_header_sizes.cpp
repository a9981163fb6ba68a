// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_header_sizes.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace kivra {

namespace {

// The start of the file: every header read here lies within it.
constexpr std::size_t HeadBytes = 64 * 1024;

using Bytes = std::string;

Bytes ReadHead(const std::string& path, std::size_t offset = 0, std::size_t count = HeadBytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file || !file.seekg(std::streamoff(offset))) return {};
  Bytes bytes(count, '\0');
  file.read(bytes.data(), std::streamsize(count));
  bytes.resize(std::size_t(file.gcount()));
  return bytes;
}

std::uint32_t At(const Bytes& b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
bool Has(const Bytes& b, std::size_t offset, std::size_t count) {
  return offset <= b.size() && count <= b.size() - offset;
}
std::optional<std::uint32_t> Le16(const Bytes& b, std::size_t i) {
  if (!Has(b, i, 2)) return {};
  return At(b, i) | At(b, i + 1) << 8;
}
std::optional<std::uint32_t> Be16(const Bytes& b, std::size_t i) {
  if (!Has(b, i, 2)) return {};
  return At(b, i) << 8 | At(b, i + 1);
}
std::optional<std::uint32_t> Le32(const Bytes& b, std::size_t i) {
  if (!Has(b, i, 4)) return {};
  return At(b, i) | At(b, i + 1) << 8 | At(b, i + 2) << 16 | At(b, i + 3) << 24;
}
std::optional<std::uint32_t> Be32(const Bytes& b, std::size_t i) {
  if (!Has(b, i, 4)) return {};
  return At(b, i) << 24 | At(b, i + 1) << 16 | At(b, i + 2) << 8 | At(b, i + 3);
}

// Sizes beyond an int count as the largest int: they are refused all the same.
int Length(std::int64_t value) {
  return int(std::clamp<std::int64_t>(value < 0 ? -value : value, 0, INT32_MAX));
}
std::optional<TSize> SizeOf(std::optional<std::uint32_t> width,
                            std::optional<std::uint32_t> height) {
  if (!width || !height) return {};
  return TSize{Length(*width), Length(*height)};
}
TSize Larger(TSize a, TSize b) {
  return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

// The logical screen and the first frame, which the loader allocates.
std::optional<TSize> GifSize(const Bytes& b) {
  std::optional<TSize> screen = SizeOf(Le16(b, 6), Le16(b, 8));
  if (!screen || !Has(b, 10, 1)) return screen;
  std::size_t i = 13;
  if (At(b, 10) & 0x80) i += 3u << ((At(b, 10) & 7) + 1);
  while (Has(b, i, 1)) {
    if (At(b, i) == 0x2C) {
      const std::optional<TSize> frame = SizeOf(Le16(b, i + 5), Le16(b, i + 7));
      return frame ? Larger(*screen, *frame) : screen;
    }
    if (At(b, i) != 0x21) break;
    i += 2;  // extension introducer and label, then sub-blocks up to an empty one
    while (Has(b, i, 1) && At(b, i) != 0) i += At(b, i) + 1;
    ++i;
  }
  return screen;
}

// Multi-byte integers of seven bits each, high bit set on all but the last.
std::optional<std::uint32_t> WbmpInteger(const Bytes& b, std::size_t& i) {
  std::uint64_t value = 0;
  for (int n = 0; n < 5 && Has(b, i, 1); ++n) {
    const std::uint32_t byte = At(b, i++);
    value = value << 7 | (byte & 0x7F);
    if (!(byte & 0x80)) return std::uint32_t(std::min<std::uint64_t>(value, UINT32_MAX));
  }
  return {};
}

std::optional<TSize> WbmpSize(const Bytes& b) {
  std::size_t i = 0;
  if (!WbmpInteger(b, i)) return {};  // type
  if (!Has(b, i, 1)) return {};
  // Extension headers follow while the fixed header's high bit is set.
  for (bool more = At(b, i++) & 0x80; more && Has(b, i, 1);) more = At(b, i++) & 0x80;
  const auto width = WbmpInteger(b, i);
  return SizeOf(width, WbmpInteger(b, i));
}

// "#define name_width 16" and "#define name_height 16" lines.
std::optional<std::int64_t> XbmDefine(const Bytes& b, const char* suffix) {
  const std::size_t suffixLength = std::strlen(suffix);
  for (std::size_t at = b.find("#define"); at != Bytes::npos; at = b.find("#define", at + 1)) {
    std::size_t i = at + 7;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t')) ++i;
    const std::size_t name = i;
    while (i < b.size() && !std::isspace(static_cast<unsigned char>(b[i]))) ++i;
    if (i - name < suffixLength || b.compare(i - suffixLength, suffixLength, suffix) != 0) continue;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t')) ++i;
    std::int64_t value = 0;
    const std::size_t digits = i;
    for (; i < b.size() && std::isdigit(static_cast<unsigned char>(b[i])) && i - digits < 12; ++i)
      value = value * 10 + (b[i] - '0');
    if (i > digits) return value;
  }
  return {};
}

std::optional<TSize> XbmSize(const Bytes& b) {
  const auto width = XbmDefine(b, "width"), height = XbmDefine(b, "height");
  if (!width || !height) return {};
  return TSize{Length(*width), Length(*height)};
}

// The first chunk of the given name in an IFF or PNG-style chunk list.
std::size_t FindTag(const Bytes& b, const char* tag, std::size_t from) {
  const std::size_t at = b.find(tag, from);
  return at == Bytes::npos ? b.size() : at;
}

std::optional<TSize> J2kSize(const Bytes& b, std::size_t siz) {
  const auto right = Be32(b, siz + 6), bottom = Be32(b, siz + 10);
  const auto left = Be32(b, siz + 14), top = Be32(b, siz + 18);
  if (!right || !bottom || !left || !top) return {};
  return TSize{Length(std::int64_t(*right) - *left), Length(std::int64_t(*bottom) - *top)};
}

std::optional<TSize> PictSize(const Bytes& b) {
  // A 512-byte header, the picture size, then the frame: top, left, bottom, right.
  const auto top = Be16(b, 514), left = Be16(b, 516), bottom = Be16(b, 518), right = Be16(b, 520);
  if (!top || !left || !bottom || !right) return {};
  return TSize{Length(std::int16_t(*right) - std::int16_t(*left)),
               Length(std::int16_t(*bottom) - std::int16_t(*top))};
}

bool IsBitmapDepth(std::uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<TSize> IconPage(const std::string& path, std::uint32_t offset) {
  const Bytes b = ReadHead(path, offset, 32);
  if (b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0) return SizeOf(Be32(b, 16), Be32(b, 20));
  // A bitmap page: its height counts the colour rows and the mask rows.
  const auto width = Le32(b, 4), height = Le32(b, 8), bitCount = Le16(b, 14);
  if (!width || !height || !bitCount) return {};
  // The library makes room for a known depth but reads the rows at the declared
  // one, and a negative extent as a huge one: both overrun the bitmap.
  if (std::int32_t(*width) <= 0 || std::int32_t(*height) <= 0) return {};
  if (!IsBitmapDepth(*bitCount)) return {};
  return TSize{Length(std::int32_t(*width)), Length(std::int32_t(*height) / 2)};
}

}  // namespace

std::optional<TSize> SniffedPictureSize(const std::string& path, int format) {
  const Bytes b = ReadHead(path);
  switch (format) {
    case FIF_GIF:
      return GifSize(b);
    case FIF_WBMP:
      return WbmpSize(b);
    case FIF_XBM:
      return XbmSize(b);
    case FIF_DDS:
      return SizeOf(Le32(b, 16), Le32(b, 12));
    case FIF_SGI:
      return SizeOf(Be16(b, 6), Be16(b, 8));
    case FIF_IFF:
      return SizeOf(Be16(b, FindTag(b, "BMHD", 12) + 8), Be16(b, FindTag(b, "BMHD", 12) + 10));
    case FIF_MNG:
      return SizeOf(Be32(b, 16), Be32(b, 20));
    case FIF_J2K:
      return J2kSize(b, FindTag(b, "\xFF\x51", 0));
    case FIF_JP2:
      return SizeOf(Be32(b, FindTag(b, "ihdr", 0) + 8), Be32(b, FindTag(b, "ihdr", 0) + 4));
    case FIF_PICT:
      return PictSize(b);
    case FIF_KOALA:
      return TSize{320, 200};
    case FIF_PSD:
      return SizeOf(Be32(b, 18), Be32(b, 14));
    default:
      return {};
  }
}

std::optional<int> PsdBytesPerPixel(const std::string& path) {
  const Bytes b = ReadHead(path, 0, 26);
  const auto channels = Be16(b, 12), depth = Be16(b, 22);
  if (!channels || !depth || b.compare(0, 4, "8BPS") != 0) return {};
  constexpr std::uint32_t MaxChannels = 56;
  if (*channels == 0 || *channels > MaxChannels) return 0;
  if (*depth != 1 && *depth != 8 && *depth != 16 && *depth != 32) return 0;
  return int(*channels * std::max<std::uint32_t>(*depth / 8, 1));
}

std::vector<std::optional<TSize>> IconPageSizes(const std::string& path) {
  const Bytes b = ReadHead(path, 0, 6 + 16 * 65535);
  std::vector<std::optional<TSize>> pages;
  const auto count = Le16(b, 4);
  if (!count) return pages;
  for (std::uint32_t page = 0; page < *count; ++page) {
    const auto offset = Le32(b, 6 + 16 * page + 12);
    pages.push_back(offset ? IconPage(path, *offset) : std::nullopt);
  }
  return pages;
}

}  // namespace kivra
