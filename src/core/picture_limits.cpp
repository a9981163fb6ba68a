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
#include "core/xml_ini_file.h"

namespace kivra {

namespace {

constexpr const char* LimitsSection = "PictureLimits";
constexpr std::int64_t DefaultMaxSide = 40000;
constexpr int WorkingBytesPerPixel = 4;

std::int64_t MachineMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0)
    return std::int64_t{4} << 30;  // a guess, if the system won't say
  return std::int64_t{pages} * pageSize;
}

int BytesPerPixel(FIBITMAP* header) {
  return std::max<int>(WorkingBytesPerPixel, int(FreeImage_GetBPP(header) + 7) / 8);
}

}  // namespace

PictureLimits DefaultPictureLimits() {
  return {DefaultMaxSide * DefaultMaxSide, MachineMemory() / 4};
}

PictureLimits ReadPictureLimits(const TXmlIniFile& settings) {
  PictureLimits limits = DefaultPictureLimits();
  const int pixels = settings.ReadInteger(LimitsSection, "MaxPixels", 0);
  if (pixels > 0) limits.maxPixels = pixels;
  const int megabytes = settings.ReadInteger(LimitsSection, "MaxMegabytes", 0);
  if (megabytes > 0) limits.maxBytes = std::int64_t{megabytes} << 20;
  return limits;
}

namespace {

std::mutex activeMutex;
std::optional<PictureLimits> active;

PictureLimits SettingsPictureLimits() {
  try {
    return ReadPictureLimits(*OpenSettings());
  } catch (const std::exception&) {
    return DefaultPictureLimits();  // an unreadable settings file changes no limit
  }
}

}  // namespace

PictureLimits ActivePictureLimits() {
  std::lock_guard lock(activeMutex);
  if (!active) active = SettingsPictureLimits();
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
  int bytesPerPixel = WorkingBytesPerPixel;
};

std::optional<DeclaredSize> ReadDeclaredSize(const std::string& path, int format) {
  if (FreeImage_FIFSupportsNoPixels(FREE_IMAGE_FORMAT(format))) {
    FiBitmap header = LoadGuarded(format, path, FIF_LOAD_NOPIXELS);
    if (!header) return {};
    return DeclaredSize{{int(std::min<unsigned>(FreeImage_GetWidth(header.get()), INT32_MAX)),
                         int(std::min<unsigned>(FreeImage_GetHeight(header.get()), INT32_MAX))},
                        BytesPerPixel(header.get())};
  }
  // The library reads 32-bit colour at most from these formats.
  if (const std::optional<TSize> size = SniffedPictureSize(path, format))
    return DeclaredSize{*size};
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
  return WithinPictureLimits(size.width, size.height, WorkingBytesPerPixel);
}

}  // namespace kivra
