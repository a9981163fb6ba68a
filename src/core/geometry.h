// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pure geometry helpers that size thumbnails, cells and resized pictures.

namespace kivra {

struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TRect&) const = default;
};

struct TSize {
  int width = 0, height = 0;
  bool operator==(const TSize&) const = default;
};

// Fits the longer side of a picture into the box and centres it in r.
void FitRect(TRect& r, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);
// The picture fitted into the box (enlarged when smaller), at 0,0.
TRect FitSize(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight);
void CentreRect(const TRect& outer, TRect& inner);
void ShiftRect(TRect& r, int dx, int dy);

struct CellGeometry {
  int topOffset = 0;
  int cellHeight = 0;
  int cellWidth = 0;
  int spacing = 0;
};
struct PageGrid {  // the profile fields the cell geometry needs
  int width = 0, height = 0, rows = 0, columns = 0, space = 0;
};
// Rows or columns of 0 are refused by the callers.
CellGeometry PageCellGeometry(const PageGrid& page, int titleTextHeight, int captionHeight);

TSize ScaleByPercent(double percent, int width, int height);
TSize ScaleToLongestSide(int length, int width, int height);

// What the resize choices of the batch job and the gallery may ask for.
inline constexpr int MinScalePercent = 5;
inline constexpr int MinLongestSide = 16;
inline constexpr int MaxLongestSide = 16384;
inline constexpr int DefaultLongestSide = 1024;

// Round to nearest, halves to even.
int RoundHalfEven(double value);

}  // namespace kivra
