// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures for thumb page tests: solid colours, whose positions can be read
// from pixels, and noise, whose JPEG size shows the quality.

#include <FreeImage.h>

#include <cstdint>
#include <string>

namespace kivra::test {

// rgb is 0xRRGGBB; the picture is saved in the format given (PNG by default).
inline void WriteSolidPicture(const std::string& path, int width, int height, std::uint32_t rgb,
                              FREE_IMAGE_FORMAT format = FIF_PNG) {
  FIBITMAP* dib = FreeImage_Allocate(width, height, 24);
  RGBQUAD colour{};
  colour.rgbRed = static_cast<BYTE>(rgb >> 16);
  colour.rgbGreen = static_cast<BYTE>(rgb >> 8);
  colour.rgbBlue = static_cast<BYTE>(rgb);
  FreeImage_FillBackground(dib, &colour);
  FreeImage_Save(format, dib, path.c_str(), 0);
  FreeImage_Unload(dib);
}

// The same noise for the same seed, saved as PNG.
inline void WriteNoisePicture(const std::string& path, int width, int height, unsigned seed) {
  FIBITMAP* dib = FreeImage_Allocate(width, height, 24);
  std::uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y) {
    BYTE* pixel = FreeImage_GetScanLine(dib, y);
    for (int x = 0; x < width * 3; ++x) {
      state = state * 1664525u + 1013904223u;
      pixel[x] = static_cast<BYTE>(state >> 24);
    }
  }
  FreeImage_Save(FIF_PNG, dib, path.c_str(), 0);
  FreeImage_Unload(dib);
}

}  // namespace kivra::test
