// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pictures with exact pixels for the image layer's tests.

#include <FreeImage.h>

#include <QColor>
#include <algorithm>
#include <array>
#include <string>

#include "core/fi_bitmap.h"
#include "core/picture_psnr.h"

namespace kivra::test {

// A 4 x 3 picture whose pixels differ left to right and top to bottom, even
// with only two colours, so that flips and shifts show.
inline constexpr int PatternWidth = 4;
inline constexpr int PatternHeight = 3;
inline constexpr int Pattern[PatternHeight][PatternWidth] = {
    {0, 1, 2, 3}, {4, 5, 0, 0}, {1, 1, 3, 2}};
inline const std::array<QRgb, 6> PatternColours = {qRgb(255, 0, 0),    qRgb(0, 255, 0),
                                                   qRgb(0, 0, 255),    qRgb(16, 32, 48),
                                                   qRgb(200, 100, 50), qRgb(1, 2, 3)};

// Colour of the pattern's pixel (x, y), counted from the top, at the given depth.
inline QRgb PatternColour(int bpp, int x, int y) {
  int colours = bpp <= 8 ? std::min(6, 1 << bpp) : 6;
  return PatternColours[Pattern[y][x] % colours];
}

inline RGBQUAD Quad(QRgb colour, BYTE alpha = 0xFF) {
  RGBQUAD quad{};
  quad.rgbRed = static_cast<BYTE>(qRed(colour));
  quad.rgbGreen = static_cast<BYTE>(qGreen(colour));
  quad.rgbBlue = static_cast<BYTE>(qBlue(colour));
  quad.rgbReserved = alpha;
  return quad;
}

// The pattern as a 1, 4, 8 (palette), 24 or 32-bit bitmap.
inline FiBitmap MakePatternBitmap(int bpp) {
  FiBitmap dib(FreeImage_Allocate(PatternWidth, PatternHeight, bpp));
  if (bpp <= 8) {
    RGBQUAD* palette = FreeImage_GetPalette(dib.get());
    for (int i = 0; i < std::min(6, 1 << bpp); ++i) palette[i] = Quad(PatternColours[i]);
  }
  for (int y = 0; y < PatternHeight; ++y) {
    for (int x = 0; x < PatternWidth; ++x) {
      unsigned row = PatternHeight - 1 - y;  // the library counts rows from the bottom
      if (bpp <= 8) {
        BYTE index = static_cast<BYTE>(Pattern[y][x] % std::min(6, 1 << bpp));
        FreeImage_SetPixelIndex(dib.get(), x, row, &index);
      } else {
        // Half-transparent pixels must still be drawn as they are.
        RGBQUAD quad = Quad(PatternColour(bpp, x, y), x == 0 ? 0x80 : 0xFF);
        FreeImage_SetPixelColor(dib.get(), x, row, &quad);
      }
    }
  }
  return dib;
}

// A solid picture with one distinct pixel at its top-left corner.
inline FiBitmap MakeCornerBitmap(int width, int height, QRgb fill, QRgb corner) {
  FiBitmap dib(FreeImage_Allocate(width, height, 24));
  RGBQUAD quad = Quad(fill);
  FreeImage_FillBackground(dib.get(), &quad, 0);
  RGBQUAD cornerQuad = Quad(corner);
  FreeImage_SetPixelColor(dib.get(), 0, height - 1, &cornerQuad);
  return dib;
}

inline bool SaveBitmap(const FiBitmap& dib, FREE_IMAGE_FORMAT fif, const std::string& path) {
  return FreeImage_Save(fif, dib.get(), path.c_str(), 0) != FALSE;
}

// Whether the model is there at all, with or without tags. The library's
// own walk is the only way to tell; on a model that is there but empty it
// reads past the model's end, which is exactly the state the tests forbid.
inline bool HasMetadataModel(FIBITMAP* dib, FREE_IMAGE_MDMODEL model) {
  FITAG* tag = nullptr;
  FIMETADATA* walk = FreeImage_FindFirstMetadata(model, dib, &tag);
  FreeImage_FindCloseMetadata(walk);
  return walk != nullptr;
}

}  // namespace kivra::test
