// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_layout.h"

#include <algorithm>

namespace kivra {

namespace {

// A hand-edited profile may hold any 32-bit size or space. No page that can
// be made comes near this, and within it every sum and difference of the
// layout stays inside an int.
constexpr int LayoutLengthLimit = 1 << 28;

int ClampLength(int value) { return std::clamp(value, -LayoutLengthLimit, LayoutLengthLimit); }

}  // namespace

int LineHeightForDpi(int dotsPerInch) { return RoundHalfEven(16.0 * dotsPerInch / 96.0); }

// The title font is 8 points high.
int TitleFontPixelSizeForDpi(int dotsPerInch) { return RoundHalfEven(8.0 * dotsPerInch / 72.0); }

ThumbGrid GridWithFallbacks(int rows, int cols, int space) {
  return {rows >= 1 ? rows : 5, cols >= 1 ? cols : 6, space >= 1 ? space : 2};
}

long long ThumbPageLayout::CellLeft(int column) const {
  return 2LL * margin + static_cast<long long>(column) * (cellWidth + gap);
}

long long ThumbPageLayout::CellTop(int row) const {
  return topBand + static_cast<long long>(row) * (thumbHeight + gap + lineHeight);
}

ThumbPageLayout ComputeLayout(const PageGrid& page, int lineHeight) {
  const int width = ClampLength(page.width), height = ClampLength(page.height);
  const int space = ClampLength(page.space);
  const ThumbGrid grid = GridWithFallbacks(page.rows, page.columns, space);
  ThumbPageLayout l;
  l.width = width;
  l.height = height;
  l.rowCount = grid.rowCount;
  l.colCount = grid.colCount;
  l.gap = grid.gap;
  l.lineHeight = lineHeight;
  l.margin = space;
  l.rightLimit = width - l.margin;
  l.topBand = lineHeight + 2;
  l.bottomBandTop = height - l.topBand;
  // In doubles: a hand-edited profile may hold sizes whose products overflow.
  const double c = l.colCount, r = l.rowCount, g = l.gap;
  l.cellWidth = RoundHalfEven((double(l.rightLimit) - l.margin - (g + 1) * c) / c);
  l.thumbHeight =
      RoundHalfEven((double(l.bottomBandTop) - l.topBand - (g + 1) * r) / r) - lineHeight;
  return l;
}

}  // namespace kivra
