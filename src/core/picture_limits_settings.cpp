// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <exception>

#include "core/picture_limits.h"
#include "core/xml_ini_file.h"

namespace kivra {

namespace {
// Reads the picture limits from the settings file and keeps each default whose key is missing or
// not positive. If opening or reading the settings throws, every limit falls back to its default.
constexpr const char* LimitsSection = "PictureLimits";
}

PictureLimits ReadPictureLimits(const TXmlIniFile& settings) {
  PictureLimits limits = DefaultPictureLimits();
  const int pixels = settings.ReadInteger(LimitsSection, "MaxPixels", 0);
  if (pixels > 0) limits.maxPixels = pixels;
  const int megabytes = settings.ReadInteger(LimitsSection, "MaxMegabytes", 0);
  // Megabytes become bytes by a shift of 20: 512 gives 536870912.
  if (megabytes > 0) limits.maxBytes = std::int64_t{megabytes} << 20;
  return limits;
}

PictureLimits SettingsPictureLimits() {
  try {
    return ReadPictureLimits(*OpenSettings());
  } catch (const std::exception&) {
    return DefaultPictureLimits();  // an unreadable settings file changes no limit
  }
}

}  // namespace kivra
