// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on the page surface (a 24-bit QImage) and moving pixels between
// the surface and FreeImage bitmaps.

#include <FreeImage.h>

#include <QImage>
#include <cstdint>
#include <string>

#include "core/geometry.h"

namespace kivra {

enum class TileResult { Drawn = 0, NotLoadable = 1, Missing = 2 };

// Tiles the picture from the surface's origin until the area's bottom.
TileResult TileImage(QImage& surface, const TRect& area, const std::string& path);
// Tiles an already decoded picture the same way.
void TileBitmap(QImage& surface, const TRect& area, FIBITMAP* picture);

// colour is 0x00BBGGRR.
void FillArea(QImage& surface, int x, int y, int width, int height, std::uint32_t colour);

// Draws the bitmap 1:1 with its top-left at (x, y), clipped, no smoothing.
void DrawBitmap(QImage& surface, FIBITMAP* dib, int x, int y);

// A new 24-bit FreeImage bitmap holding the surface's pixels.
FIBITMAP* SurfaceToBitmap(const QImage& surface);
// A new 24-bit RGB QImage holding the bitmap's pixels (for previews).
QImage BitmapToImage(FIBITMAP* dib);

// 0x00BBGGRR <-> QColor-friendly RGB.
inline std::uint32_t ColorRefToRgb(std::uint32_t c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace kivra
