// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/jpeg_exif_guard.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

namespace kivra {

namespace {

constexpr std::uint16_t ExifDirectoryTag = 0x8769;
constexpr std::uint16_t GpsDirectoryTag = 0x8825;
constexpr std::uint16_t InteroperabilityDirectoryTag = 0xA005;
constexpr std::uint8_t ExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint8_t StartOfImage = 0xD8;
constexpr std::uint8_t StartOfScan = 0xDA;
constexpr std::uint8_t EndOfImage = 0xD9;
constexpr std::uint8_t App1 = 0xE1;

std::uint32_t Get(const std::uint8_t* p, int bytes, bool bigEndian) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= std::uint32_t{p[bigEndian ? i : bytes - 1 - i]} << (8 * (bytes - 1 - i));
  return value;
}

// A JPEG segment: marker and where its payload lies in the file.
struct Segment {
  std::uint8_t marker = 0;
  std::streamoff start = 0;  // of the marker
  std::uint16_t payloadLength = 0;
};

// The next marker as the decoder finds it: bytes other than 0xFF are skipped,
// fill bytes swallowed and a stuffed 0xFF 0x00 passed over. Leaves the file
// after the marker; the marker's own 0xFF is one byte before.
std::optional<std::uint8_t> NextMarker(std::ifstream& file) {
  for (int c = file.get(); c != EOF; c = file.get()) {
    if (c != 0xFF) continue;
    do c = file.get();
    while (c == 0xFF);
    if (c == EOF) break;
    if (c != 0) return std::uint8_t(c);
  }
  return std::nullopt;
}

bool TakesNoLength(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);  // TEM, RSTn
}

// The segments before the scan data; false when the file is not a JPEG.
bool ReadSegments(std::ifstream& file, std::vector<Segment>& segments) {
  std::uint8_t head[2];
  if (!file.read(reinterpret_cast<char*>(head), 2) || head[0] != 0xFF || head[1] != StartOfImage)
    return false;
  while (const std::optional<std::uint8_t> marker = NextMarker(file)) {
    if (*marker == StartOfScan || *marker == EndOfImage || *marker == StartOfImage) break;
    if (TakesNoLength(*marker)) continue;
    const std::streamoff start = static_cast<std::streamoff>(file.tellg()) - 2;
    if (!file.read(reinterpret_cast<char*>(head), 2)) break;
    const std::uint16_t length = static_cast<std::uint16_t>(Get(head, 2, true));
    if (length < 2) break;
    segments.push_back({*marker, start, static_cast<std::uint16_t>(length - 2)});
    file.seekg(start + 2 + length);
  }
  return true;
}

bool IsDamagedExif(std::ifstream& file, const Segment& segment) {
  if (segment.marker != App1 || segment.payloadLength < sizeof ExifSignature) return false;
  std::vector<std::uint8_t> payload(segment.payloadLength);
  file.clear();
  file.seekg(segment.start + 4);
  if (!file.read(reinterpret_cast<char*>(payload.data()), std::streamsize(payload.size())))
    return false;  // cut short: the library stops at the end of the file itself
  if (std::memcmp(payload.data(), ExifSignature, sizeof ExifSignature) != 0) return false;
  return !ExifDirectoriesFit(std::span(payload).subspan(sizeof ExifSignature));
}

}  // namespace

bool ExifDirectoriesFit(std::span<const std::uint8_t> tiff) {
  if (tiff.size() < 8) return false;
  const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
  if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I')) return false;
  std::vector<std::uint64_t> pending{Get(&tiff[4], 4, bigEndian)};
  std::set<std::uint64_t> visited;
  bool first = true;
  while (!pending.empty()) {
    const std::uint64_t directory = pending.back();
    pending.pop_back();
    if (!visited.insert(directory).second) continue;
    if (directory + 2 > tiff.size()) return false;
    const std::uint64_t count = Get(&tiff[directory], 2, bigEndian);
    const std::uint64_t next = directory + 2 + 12 * count;
    if (next + 4 > tiff.size()) return false;
    for (std::uint64_t entry = directory + 2; entry < next; entry += 12) {
      const std::uint32_t tag = Get(&tiff[entry], 2, bigEndian);
      if (tag == ExifDirectoryTag || tag == GpsDirectoryTag || tag == InteroperabilityDirectoryTag)
        pending.push_back(Get(&tiff[entry + 8], 4, bigEndian));
    }
    // Only the first directory is followed by another (the thumbnail's).
    if (const std::uint32_t following = Get(&tiff[next], 4, bigEndian); first && following)
      pending.push_back(following);
    first = false;
  }
  return true;
}

std::vector<std::uint8_t> JpegWithoutDamagedExif(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<Segment> segments;
  if (!file || !ReadSegments(file, segments)) return {};
  std::vector<Segment> damaged;
  for (const Segment& segment : segments)
    if (IsDamagedExif(file, segment)) damaged.push_back(segment);
  if (damaged.empty()) return {};
  file.clear();
  file.seekg(0);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  // From the last to the first, so that the earlier offsets stay right.
  for (auto s = damaged.rbegin(); s != damaged.rend(); ++s)
    bytes.erase(bytes.begin() + s->start, bytes.begin() + s->start + 4 + s->payloadLength);
  return bytes;
}

namespace {
std::atomic<WalledLoad> walledLoad{nullptr};
}

void SetWalledLoad(WalledLoad load) { walledLoad = load; }

FiBitmap LoadGuarded(int format, const std::string& path, int flags) {
  if (const WalledLoad load = walledLoad.load()) {
    FiBitmap loaded;
    if (load(format, path, flags, loaded)) return loaded;
  }
  if (format == FIF_JPEG) {
    std::vector<std::uint8_t> repaired = JpegWithoutDamagedExif(path);
    if (!repaired.empty()) {
      std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)> memory(
          FreeImage_OpenMemory(repaired.data(), DWORD(repaired.size())), &FreeImage_CloseMemory);
      return FiBitmap(FreeImage_LoadFromMemory(FIF_JPEG, memory.get(), flags));
    }
  }
  return FiBitmap(FreeImage_Load(FREE_IMAGE_FORMAT(format), path.c_str(), flags));
}

}  // namespace kivra
