// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exif_orientation.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "core/fi_bitmap.h"

namespace kivra {

namespace {

// The Orientation tag, 274 in decimal.
constexpr std::uint16_t OrientationTagId = 0x0112;
constexpr std::uint16_t TiffShortType = 3;
// An Exif block starts with these six bytes; the TIFF structure follows them.
constexpr char ExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr const char* OrientationKey = "Orientation";
constexpr const char* ExifRawKey = "ExifRaw";

// Copies n bytes at offset into out; false when they lie beyond the data.
using ByteReader = std::function<bool(std::uint64_t offset, std::uint8_t* out, std::size_t n)>;

// Where the Orientation value sits and how it is encoded, so that MarkUpright can overwrite it in
// place.
struct OrientationEntry {
  std::uint64_t valueOffset = 0;  // from the start of the TIFF structure
  bool bigEndian = false;
  int value = 0;
};

// Byte order comes from the TIFF header: 'MM' is big-endian, 'II' little-endian.
std::uint16_t Get16(const std::uint8_t* p, bool bigEndian) {
  return bigEndian ? static_cast<std::uint16_t>(p[0] << 8 | p[1])
                   : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
}

std::uint32_t Get32(const std::uint8_t* p, bool bigEndian) {
  return bigEndian ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                      std::uint32_t{p[2]} << 8 | p[3])
                   : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                      std::uint32_t{p[1]} << 8 | p[0]);
}

// Writes the two bytes in the same order that Get16 reads them.
void Put16(std::uint8_t* p, std::uint16_t value, bool bigEndian) {
  p[bigEndian ? 0 : 1] = static_cast<std::uint8_t>(value >> 8);
  p[bigEndian ? 1 : 0] = static_cast<std::uint8_t>(value & 0xFF);
}

// Walks the first directory of a classic TIFF structure for the Orientation entry.
bool FindOrientation(const ByteReader& read, OrientationEntry& entry) {
  // The header is the byte order (2 bytes), the number 42 (2 bytes) and the first directory's
  // offset (4 bytes).
  std::uint8_t header[8];
  if (!read(0, header, sizeof header)) return false;
  bool bigEndian = false;
  if (header[0] == 'M' && header[1] == 'M')
    bigEndian = true;
  else if (header[0] != 'I' || header[1] != 'I')
    return false;
  if (Get16(header + 2, bigEndian) != 42) return false;
  // Offsets count from the start of the TIFF structure, the same base the reader uses.
  const std::uint64_t directory = Get32(header + 4, bigEndian);
  std::uint8_t countBytes[2];
  if (!read(directory, countBytes, sizeof countBytes)) return false;
  const int count = Get16(countBytes, bigEndian);
  for (int i = 0; i < count; ++i) {
    // A directory is a 2-byte count followed by 12-byte entries; for example entry 3 starts at
    // directory + 2 + 36.
    const std::uint64_t at = directory + 2 + 12 * std::uint64_t(i);
    std::uint8_t field[12];
    if (!read(at, field, sizeof field)) return false;
    if (Get16(field, bigEndian) != OrientationTagId) continue;
    // An Orientation entry that is not exactly one SHORT counts as damaged, and the search stops
    // there.
    if (Get16(field + 2, bigEndian) != TiffShortType || Get32(field + 4, bigEndian) != 1)
      return false;
    // A single SHORT sits in the first two bytes of the entry's 4-byte value field, 8 bytes into
    // the entry.
    entry = {at + 8, bigEndian, Get16(field + 8, bigEndian)};
    return true;
  }
  return false;
}

ByteReader MemoryReader(std::span<const std::uint8_t> data) {
  return [data](std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    // Compares n against the bytes left rather than computing offset + n, which could wrap.
    if (offset > data.size() || n > data.size() - offset) return false;
    std::memcpy(out, data.data() + offset, n);
    return true;
  };
}

using TagPtr = std::unique_ptr<FITAG, decltype(&FreeImage_DeleteTag)>;

// Stores a copy of the tag with a new value of the same length.
void ReplaceTagValue(FREE_IMAGE_MDMODEL model, FIBITMAP* dib, const char* key, FITAG* tag,
                     const void* value) {
  // The clone keeps the tag's length, so value must hold that many bytes.
  TagPtr copy(FreeImage_CloneTag(tag), &FreeImage_DeleteTag);
  if (copy && FreeImage_SetTagValue(copy.get(), value))
    FreeImage_SetMetadata(model, dib, key, copy.get());
}

// On success the old bitmap is unloaded and dib points to the turned one; on failure dib is
// untouched, and the 24-bit copy is freed by FiBitmap.
bool Turn(FIBITMAP*& dib, double angle) {
  FIBITMAP* turned = FreeImage_Rotate(dib, angle, nullptr);
  if (!turned) {
    // Depths the library does not turn (4 bits, for one) go through 24 bits.
    FiBitmap wide(FreeImage_ConvertTo24Bits(dib));
    if (wide) turned = FreeImage_Rotate(wide.get(), angle, nullptr);
  }
  if (!turned) return false;
  FreeImage_Unload(dib);
  dib = turned;
  return true;
}

}  // namespace

Orientation OrientationFromTag(int value) {
  // For example 0 or 9 becomes TopLeft.
  return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::TopLeft;
}

// LeftTop through LeftBottom (5..8) are the transposed orientations.
bool SwapsSides(Orientation orientation) { return static_cast<int>(orientation) >= 5; }

int ReadTiffOrientationTag(std::span<const std::uint8_t> tiff) {
  OrientationEntry entry;
  return FindOrientation(MemoryReader(tiff), entry) ? entry.value : 0;
}

int ReadTiffFileOrientation(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return 0;
  ByteReader read = [&file](std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    // Clears the end-of-file and fail bits left by an earlier short read, which would otherwise
    // make seekg and read do nothing.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    // A short read yields false, so the caller returns 0.
    return file.gcount() == static_cast<std::streamsize>(n);
  };
  OrientationEntry entry;
  return FindOrientation(read, entry) ? entry.value : 0;
}

Orientation ExifOrientation(FIBITMAP* dib) {
  FITAG* tag = nullptr;
  // Anything other than a SHORT tag with at least one value counts as upright.
  if (!dib || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, dib, OrientationKey, &tag) || !tag ||
      FreeImage_GetTagType(tag) != FIDT_SHORT || FreeImage_GetTagCount(tag) < 1)
    return Orientation::TopLeft;
  return OrientationFromTag(*static_cast<const WORD*>(FreeImage_GetTagValue(tag)));
}

bool ApplyOrientation(FIBITMAP*& dib, Orientation orientation) {
  if (!dib) return false;
  // The library turns counter-clockwise for positive angles.
  switch (orientation) {
    case Orientation::TopLeft:
      return true;
    case Orientation::TopRight:
      return FreeImage_FlipHorizontal(dib);
    case Orientation::BottomRight:
      return Turn(dib, 180);
    case Orientation::BottomLeft:
      return FreeImage_FlipVertical(dib);
    case Orientation::LeftTop:  // transposed
      return Turn(dib, 90) && FreeImage_FlipVertical(dib);
    case Orientation::RightTop:
      return Turn(dib, -90);
    case Orientation::RightBottom:  // transposed across the other diagonal
      return Turn(dib, -90) && FreeImage_FlipVertical(dib);
    case Orientation::LeftBottom:
      return Turn(dib, 90);
  }
  return false;
}

void MarkUpright(FIBITMAP* dib) {
  if (!dib) return;
  // The tag is rewritten only when it is not already upright.
  if (ExifOrientation(dib) != Orientation::TopLeft) {
    FITAG* tag = nullptr;
    FreeImage_GetMetadata(FIMD_EXIF_MAIN, dib, OrientationKey, &tag);
    const WORD upright = 1;
    ReplaceTagValue(FIMD_EXIF_MAIN, dib, OrientationKey, tag, &upright);
  }

  // The savers write the raw block as it was read, so its own tag must change too.
  FITAG* raw = nullptr;
  if (!FreeImage_GetMetadata(FIMD_EXIF_RAW, dib, ExifRawKey, &raw) || !raw) return;
  const auto* bytes = static_cast<const std::uint8_t*>(FreeImage_GetTagValue(raw));
  const std::size_t length = FreeImage_GetTagLength(raw);
  // The block must hold more than the signature and must start with it before the TIFF structure
  // is searched.
  if (!bytes || length <= sizeof ExifSignature ||
      std::memcmp(bytes, ExifSignature, sizeof ExifSignature) != 0)
    return;
  // The tag's bytes belong to the library and are const, so a copy is edited and then stored back.
  std::vector<std::uint8_t> block(bytes, bytes + length);
  const auto tiff = std::span<std::uint8_t>(block).subspan(sizeof ExifSignature);
  OrientationEntry entry;
  // Nothing to change when the raw block has no Orientation entry or already says 1.
  if (!FindOrientation(MemoryReader(tiff), entry) || entry.value == 1) return;
  // The entry's offset counts from the TIFF structure, so it is applied to tiff and not to block.
  Put16(tiff.data() + entry.valueOffset, 1, entry.bigEndian);
  ReplaceTagValue(FIMD_EXIF_RAW, dib, ExifRawKey, raw, block.data());
}

}  // namespace kivra
