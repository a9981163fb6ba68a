// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout numbers of a thumb page: bands, margins, cell sizes and cell
// positions, computed from the page size, the grid and the line height.

#include "core/geometry.h"

namespace kivra {

// Line height L and title font pixel size at a surface resolution (16 and 11 at 96 dpi).
int LineHeightForDpi(int dotsPerInch);
int TitleFontPixelSizeForDpi(int dotsPerInch);

// Rows, columns and gap of a grid; values below 1 fall back to 5, 6 and 2.
struct ThumbGrid {
  int rowCount = 0;
  int colCount = 0;
  int gap = 0;
};
ThumbGrid GridWithFallbacks(int rows, int cols, int space);

struct ThumbPageLayout {
  int width = 0;          // W
  int height = 0;         // H
  int rowCount = 0;       // R
  int colCount = 0;       // C
  int gap = 0;            // G
  int margin = 0;         // M, the stored space without fallback
  int lineHeight = 0;     // L
  int topBand = 0;        // T = L + 2
  int rightLimit = 0;     // XR = W - M
  int bottomBandTop = 0;  // YB = H - T
  int cellWidth = 0;      // CW
  int thumbHeight = 0;    // TH, the picture area of a cell; the caption line lies below

  // Left edge of a column and top edge of a row, both counted from 0.
  long long CellLeft(int column) const;
  long long CellTop(int row) const;

  bool operator==(const ThumbPageLayout&) const = default;
};

// page.rows, page.columns and page.space as stored in the profile.
ThumbPageLayout ComputeLayout(const PageGrid& page, int lineHeight);

}  // namespace kivra
