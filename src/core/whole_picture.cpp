// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/whole_picture.h"

#include <FreeImage.h>

#include <cstdint>
#include <cstring>
#include <fstream>

namespace kivra {

namespace {

constexpr std::size_t NoEnd = std::string_view::npos;

unsigned ByteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

unsigned BigEndian16(std::string_view bytes, std::size_t at) {
  return ByteAt(bytes, at) << 8 | ByteAt(bytes, at + 1);
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  return std::uint32_t(BigEndian16(bytes, at)) << 16 | BigEndian16(bytes, at + 2);
}

// The entropy-coded data of a scan runs to the first marker that is neither a
// stuffed zero nor a restart; NoEnd when the file ends first.
std::size_t EndOfScan(std::string_view bytes, std::size_t at) {
  while (at < bytes.size()) {
    const void* mark = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
    if (!mark) return NoEnd;
    at = std::size_t(static_cast<const char*>(mark) - bytes.data());
    if (at + 1 >= bytes.size()) return NoEnd;
    const unsigned next = ByteAt(bytes, at + 1);
    if (next == 0xFF) {
      ++at;  // fill before a marker
    } else if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
      at += 2;
    } else {
      return at;
    }
  }
  return NoEnd;
}

bool IsFrameMarker(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments follow each other without a gap from the start of image to its
// end; each scan's data ends at the next marker. Bytes between segments, a
// second start of image or a scan before any frame are left to the decoder.
bool JpegRunsToItsEnd(std::string_view bytes) {
  if (bytes.size() < 4 || BigEndian16(bytes, 0) != 0xFFD8) return false;
  bool framed = false, scanned = false;
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (ByteAt(bytes, at) != 0xFF) return false;
    const unsigned marker = ByteAt(bytes, at + 1);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0xD9) return scanned;
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    if (marker == 0xD8 || marker == 0x00 || at + 2 > bytes.size()) return false;
    const std::size_t length = BigEndian16(bytes, at);
    if (length < 2 || length > bytes.size() - at) return false;
    at += length;
    if (IsFrameMarker(marker)) framed = true;
    if (marker == 0xDA) {
      if (!framed) return false;
      at = EndOfScan(bytes, at);
      if (at == NoEnd) return false;
      scanned = true;
    }
  }
  return false;
}

// Chunks of stated length follow the signature up to the end chunk, the
// header first and some picture data before the end.
bool PngRunsToItsEnd(std::string_view bytes) {
  constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.substr(0, Signature.size()) != Signature) return false;
  bool pixels = false;
  std::size_t at = Signature.size();
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = BigEndian32(bytes, at);
    if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12) return false;
    const std::string_view type = bytes.substr(at + 4, 4);
    if (at == Signature.size() && type != "IHDR") return false;
    if (type == "IDAT") pixels = true;
    if (type == "IEND") return pixels;
    at += 12 + length;
  }
  return false;
}

// Beyond this a file is left to the decoder, which reads it piece by piece.
constexpr std::streamoff LargestWalkedFile = 256 << 20;

// Read rather than mapped: a file cut short by another program while it is
// walked would end a mapped read with a bus error.
bool FileRunsToItsEnd(const std::string& path, int format) {
  if (format != FIF_JPEG && format != FIF_PNG) return false;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = file ? std::streamoff(file.tellg()) : -1;
  if (size <= 0 || size > LargestWalkedFile) return false;
  std::string bytes(std::size_t(size), '\0');
  file.seekg(0);
  file.read(bytes.data(), size);
  return file.gcount() == size && RunsToItsEnd(bytes, format);
}

}  // namespace

bool RunsToItsEnd(std::string_view bytes, int format) {
  if (format == FIF_JPEG) return JpegRunsToItsEnd(bytes);
  if (format == FIF_PNG) return PngRunsToItsEnd(bytes);
  return false;
}

FinalSize WholenessCheckSize() {
  return [](int, int) { return TSize{1, 1}; };
}

bool CopyableAsStored(const std::string& path, int format) {
  if (FileRunsToItsEnd(path, format)) return true;
  // A JPEG's smallest decode still reads every scan to its end, and says so
  // when one is cut off.
  const Picture picture = LoadPicture(path, WholenessCheckSize(), format);
  return picture.bitmap && !picture.damaged;
}

}  // namespace kivra
