// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/fi_bitmap.h"
#include "core/picture_loader.h"
#include "core/standard_bitmap.h"

namespace kivra {

namespace {

// A 24-bit view of any bitmap: the bitmap itself when it already is one, else
// a converted copy owned by `holder`. Null when the library cannot convert it.
FIBITMAP* As24Bits(FIBITMAP* dib, FiBitmap& holder) {
  if (!dib || !FreeImage_HasPixels(dib)) return nullptr;
  if (FreeImage_GetImageType(dib) == FIT_BITMAP && FreeImage_GetBPP(dib) == 24) return dib;
  FiBitmap standard;
  FIBITMAP* plain = AsStandardBitmap(dib, standard);
  holder.reset(plain ? FreeImage_ConvertTo24Bits(plain) : nullptr);
  return holder.get();
}

// Copies a 24-bit bitmap onto an RGB888 surface with its top-left at (x, y).
void CopyRows(QImage& surface, FIBITMAP* dib24, int x, int y) {
  const int width = static_cast<int>(FreeImage_GetWidth(dib24));
  const int height = static_cast<int>(FreeImage_GetHeight(dib24));
  // 64-bit so that positions far off the surface cannot overflow.
  const std::int64_t left = x, top = y;
  const int firstColumn = static_cast<int>(std::clamp<std::int64_t>(-left, 0, width));
  const int lastColumn =
      static_cast<int>(std::clamp<std::int64_t>(surface.width() - left, 0, width));
  const int firstRow = static_cast<int>(std::clamp<std::int64_t>(-top, 0, height));
  const int lastRow = static_cast<int>(std::clamp<std::int64_t>(surface.height() - top, 0, height));
  if (firstColumn >= lastColumn || firstRow >= lastRow) return;
  for (int row = firstRow; row < lastRow; ++row) {
    // The library stores the bottom row first.
    const BYTE* source = FreeImage_GetScanLine(dib24, height - 1 - row) + 3 * firstColumn;
    uchar* target = surface.scanLine(y + row) + 3 * (x + firstColumn);
    for (int column = firstColumn; column < lastColumn; ++column) {
      target[0] = source[FI_RGBA_RED];
      target[1] = source[FI_RGBA_GREEN];
      target[2] = source[FI_RGBA_BLUE];
      source += 3;
      target += 3;
    }
  }
}

void Draw24(QImage& surface, FIBITMAP* dib24, int x, int y) {
  if (surface.format() == QImage::Format_RGB888) {
    CopyRows(surface, dib24, x, y);
    return;
  }
  QPainter painter(&surface);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(x, y, BitmapToImage(dib24));
}

}  // namespace

void TileBitmap(QImage& surface, const TRect& area, FIBITMAP* picture) {
  FiBitmap converted;
  FIBITMAP* dib24 = As24Bits(picture, converted);
  if (!dib24 || surface.isNull()) return;
  const int w = static_cast<int>(FreeImage_GetWidth(dib24));
  const int h = static_cast<int>(FreeImage_GetHeight(dib24));
  if (w <= 0 || h <= 0) return;
  // Tiles past the surface's edge would be clipped away entirely, so the walk
  // stops there even when the area reaches further.
  const int right = std::min(area.right, surface.width());
  const int bottom = std::min(area.bottom, surface.height());
  // Anchored at the surface's origin, not at the area's corner.
  std::int64_t x = 0, y = 0;
  while (y < bottom) {
    Draw24(surface, dib24, static_cast<int>(x), static_cast<int>(y));
    x += w;
    if (x >= right) {
      x = 0;
      y += h;
    }
  }
}

TileResult TileImage(QImage& surface, const TRect& area, const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return TileResult::Missing;
  if (!std::filesystem::is_regular_file(status)) return TileResult::NotLoadable;
  // Upright, as the thumb page job tiles it.
  const Picture picture = LoadPicture(path);
  if (!picture.bitmap) return TileResult::NotLoadable;
  TileBitmap(surface, area, picture.bitmap.get());
  return TileResult::Drawn;
}

void FillArea(QImage& surface, int x, int y, int width, int height, std::uint32_t colour) {
  if (surface.isNull() || width <= 0 || height <= 0) return;
  QPainter painter(&surface);
  painter.fillRect(QRect(x, y, width, height), QColor::fromRgb(ColorRefToRgb(colour)));
}

void DrawBitmap(QImage& surface, FIBITMAP* dib, int x, int y) {
  FiBitmap converted;
  FIBITMAP* dib24 = As24Bits(dib, converted);
  if (!dib24 || surface.isNull()) return;
  Draw24(surface, dib24, x, y);
}

FIBITMAP* SurfaceToBitmap(const QImage& surface) {
  if (surface.isNull()) return nullptr;
  const QImage rgb = surface.format() == QImage::Format_RGB888
                         ? surface
                         : surface.convertToFormat(QImage::Format_RGB888);
  const int width = rgb.width();
  const int height = rgb.height();
  FIBITMAP* dib = FreeImage_Allocate(width, height, 24);
  if (!dib) return nullptr;
  for (int row = 0; row < height; ++row) {
    const uchar* source = rgb.constScanLine(row);
    BYTE* target = FreeImage_GetScanLine(dib, height - 1 - row);
    for (int column = 0; column < width; ++column) {
      target[FI_RGBA_RED] = source[0];
      target[FI_RGBA_GREEN] = source[1];
      target[FI_RGBA_BLUE] = source[2];
      source += 3;
      target += 3;
    }
  }
  return dib;
}

QImage BitmapToImage(FIBITMAP* dib) {
  FiBitmap converted;
  FIBITMAP* dib24 = As24Bits(dib, converted);
  if (!dib24) return {};
  const int width = static_cast<int>(FreeImage_GetWidth(dib24));
  const int height = static_cast<int>(FreeImage_GetHeight(dib24));
  QImage image(width, height, QImage::Format_RGB888);
  if (image.isNull()) return {};
  CopyRows(image, dib24, 0, 0);
  return image;
}

}  // namespace kivra
