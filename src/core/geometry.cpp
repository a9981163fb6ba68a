// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace kivra {

namespace {

// Products of large picture sizes overflow 32 bits; the results fit again.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double floor = std::floor(value);
  double fraction = value - floor;
  double rounded = floor;
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
  // Infinities end up at the clamps below.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1;
  if (rounded <= INT_MIN) return INT_MIN;
  if (rounded >= INT_MAX) return INT_MAX;
  return static_cast<int>(rounded);
}

void FitRect(TRect& r, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
  // Zero or negative picture sides count as 1, and the values are widened to 64 bits, so the
  // products below neither divide by zero nor overflow. For example, a 400x300 picture in a
  // 200x200 box gives a width of 200 and a height of 200*300/400 = 150.
  const std::int64_t a = std::max(pictureWidth, 1);
  const std::int64_t b = std::max(pictureHeight, 1);
  int width, height;
  if (a == b) {
    width = height = std::min(boxWidth, boxHeight);
  } else if (b < a) {
    width = boxWidth;
    height = ClampToInt(boxWidth * b / a);
  } else {
    height = boxHeight;
    width = ClampToInt(boxHeight * a / b);
  }
  // The fitted size is centred within r's current size, with odd remainders truncated; r then
  // takes the fitted size.
  r.left = r.left + (r.right - r.left - width) / 2;
  r.top = r.top + (r.bottom - r.top - height) / 2;
  r.right = r.left + width;
  r.bottom = r.top + height;
}

TRect FitSize(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
  const double a = boxWidth, b = boxHeight, c = pictureWidth, d = pictureHeight;
  double w, h;
  if (d == c) {
    w = h = std::min(a, b);
  } else if (d < c) {
    w = a;
    h = d * w / c;
  } else {
    h = b;
    w = c * h / d;
  }
  // After sizing by the longer side, each side is checked against the box. Box 200x100 with
  // picture 400x300 first gives 200x150, then the height limit gives 133.3x100, rounded to
  // 133x100.
  if (b < h) {
    h = b;
    w = c * h / d;
  }
  if (a < w) {
    w = a;
    h = d * w / c;
  }
  return {0, 0, RoundHalfEven(w), RoundHalfEven(h)};
}

void CentreRect(const TRect& outer, TRect& inner) {
  // The offsets are relative to outer's top-left. Left and top are overwritten while right and
  // bottom grow, so inner keeps its size only when it started at 0,0, as FitSize returns it.
  const int dx = (outer.right - outer.left - (inner.right - inner.left)) / 2;
  const int dy = (outer.bottom - outer.top - (inner.bottom - inner.top)) / 2;
  inner.left = dx;
  inner.right += dx;
  inner.top = dy;
  inner.bottom += dy;
}

void ShiftRect(TRect& r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

CellGeometry PageCellGeometry(const PageGrid& page, int titleTextHeight, int captionHeight) {
  // A grid without rows or columns would divide by zero; count it as one.
  // In 64 bits: a hand-edited profile may hold sizes whose sums overflow.
  const std::int64_t rows = std::max(page.rows, 1);
  const std::int64_t columns = std::max(page.columns, 1);
  const std::int64_t space = page.space;
  CellGeometry cell;
  cell.topOffset = titleTextHeight + 2;
  // Example: height 1000, title 20 (offset 22), space 10, caption 16 and 3 rows give (1000 - 22 -
  // 30 * 4) / 3 = 286.
  cell.cellHeight = ClampToInt(
      (std::int64_t{page.height} - cell.topOffset - (space + 4 + captionHeight) * (rows + 1)) /
      rows);
  // Example: width 800, space 10 and 4 columns give (800 - 50) / 4 = 187, truncated.
  cell.cellWidth = ClampToInt((std::int64_t{page.width} - space * (columns + 1)) / columns);
  cell.spacing = page.space;
  return cell;
}

TSize ScaleByPercent(double percent, int width, int height) {
  const double w = width, h = height;
  double newWidth, newHeight;
  if (width == height) {
    newWidth = newHeight = w / 100 * percent;
  } else if (height < width) {
    newWidth = w / 100 * percent;
    newHeight = h * newWidth / w;
  } else {
    newHeight = h / 100 * percent;
    newWidth = w * newHeight / h;
  }
  return {RoundHalfEven(newWidth), RoundHalfEven(newHeight)};
}

TSize ScaleToLongestSide(int length, int width, int height) {
  const double w = width, h = height;
  double newWidth, newHeight;
  if (width == height) {
    newWidth = newHeight = length;
  } else if (height < width) {
    // The longer side becomes length exactly. 4000x3000 scaled to 1024 gives a height of
    // 3000*1024/4000 = 768 and a width of 1024; the 64-bit product keeps large sizes from
    // overflowing.
    newHeight = static_cast<double>(std::int64_t{height} * length) / w;
    newWidth = w * newHeight / h;
  } else {
    newWidth = static_cast<double>(std::int64_t{width} * length) / h;
    newHeight = h * newWidth / w;
  }
  return {RoundHalfEven(newWidth), RoundHalfEven(newHeight)};
}

}  // namespace kivra
