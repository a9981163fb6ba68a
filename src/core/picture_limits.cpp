// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_limits.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

#include "core/fi_bitmap.h"
#include "core/jpeg_exif_guard.h"
#include "core/picture_header_sizes.h"

namespace kivra {

namespace {

constexpr std::int64_t DefaultMaxSide = 40000;
constexpr int WorkingBytesPerPixel = 4;

std::int64_t MachineMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0)
    return std::int64_t{4} << 30;  // a guess, if the system won't say
  return std::int64_t{pages} * pageSize;
}

// The decoded picture and the jobs' 32-bit working copy of it live at once.
int BytesPerPixel(int decodedBytes) { return decodedBytes + WorkingBytesPerPixel; }

int DecodedBytesPerPixel(FIBITMAP* header) { return int(FreeImage_GetBPP(header) + 7) / 8; }

// For the formats sized by our own reading of the header: what the library's
// decoder gives at most.
int SniffedBytesPerPixel(int format) {
  switch (format) {
    case FIF_GIF:
    case FIF_WBMP:
    case FIF_XBM:
    case FIF_KOALA:
      return 1;
    case FIF_J2K:
    case FIF_JP2:
      return 8;  // 16 bits for each of four channels
    default:
      return 4;
  }
}

}  // namespace

PictureLimits DefaultPictureLimits() {
  return {DefaultMaxSide * DefaultMaxSide, MachineMemory() / 4};
}

namespace {

std::mutex activeMutex;
std::optional<PictureLimits> active;
PictureLimits (*limitsSource)() = nullptr;

}  // namespace

void SetPictureLimitsSource(PictureLimits (*source)()) {
  std::lock_guard lock(activeMutex);
  limitsSource = source;
}

PictureLimits ActivePictureLimits() {
  std::lock_guard lock(activeMutex);
  if (!active) active = limitsSource ? limitsSource() : DefaultPictureLimits();
  return *active;
}

void SetActivePictureLimits(const PictureLimits& limits) {
  std::lock_guard lock(activeMutex);
  active = limits;
}

bool WithinPictureLimits(std::int64_t width, std::int64_t height, int bytesPerPixel,
                         const PictureLimits& limits) {
  if (width <= 0 || height <= 0) return true;  // nothing to allocate
  if (width > limits.maxPixels / height) return false;
  return width * height <= limits.maxPixels &&
         width * height <= limits.maxBytes / std::max(bytesPerPixel, 1);
}

namespace {

struct DeclaredSize {
  TSize size;
  int bytesPerPixel = 0;
};

std::optional<DeclaredSize> ReadDeclaredSize(const std::string& path, int format) {
  // The library's header tells at most four of the channels its decoder reads.
  if (format == FIF_PSD) {
    const std::optional<TSize> size = SniffedPictureSize(path, format);
    const std::optional<int> bytes = PsdBytesPerPixel(path);
    if (!size || !bytes) return {};
    return DeclaredSize{*size, BytesPerPixel(*bytes)};
  }
  if (FreeImage_FIFSupportsNoPixels(FREE_IMAGE_FORMAT(format))) {
    FiBitmap header = LoadGuarded(format, path, FIF_LOAD_NOPIXELS);
    if (!header) return {};
    const int decoded = DecodedBytesPerPixel(header.get());
    return DeclaredSize{{int(std::min<unsigned>(FreeImage_GetWidth(header.get()), INT32_MAX)),
                         int(std::min<unsigned>(FreeImage_GetHeight(header.get()), INT32_MAX))},
                        BytesPerPixel(decoded)};
  }
  if (const std::optional<TSize> size = SniffedPictureSize(path, format))
    return DeclaredSize{*size, BytesPerPixel(SniffedBytesPerPixel(format))};
  return {};
}

}  // namespace

std::optional<TSize> DeclaredPictureSize(const std::string& path, int format) {
  if (format == FIF_ICO) {
    const std::vector<std::optional<TSize>> pages = IconPageSizes(path);
    return pages.empty() ? std::nullopt : pages.front();
  }
  const std::optional<DeclaredSize> declared = ReadDeclaredSize(path, format);
  return declared ? std::optional<TSize>(declared->size) : std::nullopt;
}

bool MayDecodePicture(const std::string& path, int format) {
  if (format == FIF_ICO) return MayDecodeIconPage(path, 0);
  // More channels than the format has: its decoder keeps tables for each.
  if (format == FIF_PSD && PsdBytesPerPixel(path) == 0) return false;
  const std::optional<DeclaredSize> declared = ReadDeclaredSize(path, format);
  // A header that cannot be read: the full load fails on its own.
  return !declared ||
         WithinPictureLimits(declared->size.width, declared->size.height, declared->bytesPerPixel);
}

bool MayDecodeIconPage(const std::string& path, int page) {
  const std::vector<std::optional<TSize>> pages = IconPageSizes(path);
  if (page < 0 || std::size_t(page) >= pages.size()) return true;
  // The library would take whatever lies past the file's end for the page's size.
  if (!pages[std::size_t(page)]) return false;
  const TSize size = *pages[std::size_t(page)];
  return WithinPictureLimits(size.width, size.height, BytesPerPixel(4));
}

}  // namespace kivra
