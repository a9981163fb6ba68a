// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_layout.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <climits>

#include "thumbpages/page_colors.h"

namespace kivra {
namespace {

// Default profile: 1024 x 768, 5 rows, 7 columns, space 7, at line height 16. The right limit is
// 1024 - 7 and the bottom band starts at 768 - 18; cells step across by 143 (width 136 plus gap 7)
// from 14, and down by 145 (thumb height 122 plus a line of 16 plus 7) from the top band at 18.
TEST(PageLayoutTest, DefaultProfileAtNinetySixDpi) {
  EXPECT_EQ(LineHeightForDpi(96), 16);
  EXPECT_EQ(TitleFontPixelSizeForDpi(96), 11);
  const ThumbPageLayout l = ComputeLayout({1024, 768, 5, 7, 7}, 16);
  EXPECT_EQ(l.margin, 7);
  EXPECT_EQ(l.gap, 7);
  EXPECT_EQ(l.topBand, 18);
  EXPECT_EQ(l.rightLimit, 1017);
  EXPECT_EQ(l.bottomBandTop, 750);
  EXPECT_EQ(l.cellWidth, 136);
  EXPECT_EQ(l.thumbHeight, 122);
  const int lefts[] = {14, 157, 300, 443, 586, 729, 872};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(l.CellLeft(c), lefts[c]);
  const int tops[] = {18, 163, 308, 453, 598};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(l.CellTop(r), tops[r]);
}

TEST(PageLayoutTest, GridBelowOneFallsBackButTheMarginStays) {
  const ThumbPageLayout zero = ComputeLayout({1024, 768, 0, 0, 0}, 16);
  // A grid of zero falls back to 5 rows by 6 columns with a gap of 2, while the margin keeps the
  // given space of 0.
  EXPECT_EQ(zero.rowCount, 5);
  EXPECT_EQ(zero.colCount, 6);
  EXPECT_EQ(zero.gap, 2);
  EXPECT_EQ(zero.margin, 0);
  EXPECT_EQ(zero.CellLeft(0), 0);
  // round((1024 - 3 * 6) / 6) = round(167.67); round((768 - 36 - 15) / 5) - 16 = 143 - 16
  EXPECT_EQ(zero.cellWidth, 168);
  EXPECT_EQ(zero.thumbHeight, 127);

  const ThumbPageLayout negative = ComputeLayout({800, 600, -2, -1, -4}, 16);
  EXPECT_EQ(negative.rowCount, 5);
  EXPECT_EQ(negative.colCount, 6);
  EXPECT_EQ(negative.gap, 2);
  // A negative space stays the margin, so the right limit lies past the page: 800 - (-4) = 804.
  EXPECT_EQ(negative.margin, -4);
  EXPECT_EQ(negative.rightLimit, 804);

  // Halves round to even: (990 - 3 * 4) / 4 = 244.5 gives 244.
  EXPECT_EQ(ComputeLayout({990, 600, 1, 4, 0}, 16).cellWidth, 244);
}

TEST(PageLayoutTest, ExtremeSizesAndSpacesKeepTheirSigns) {
  // A hand-edited profile may hold any 32-bit number; the layout must not wrap around.
  const ThumbPageLayout narrow = ComputeLayout({INT_MIN, 768, 5, 7, 7}, 16);
  EXPECT_LT(narrow.rightLimit, 0);
  EXPECT_LT(narrow.cellWidth, 0);
  const ThumbPageLayout flat = ComputeLayout({1024, INT_MIN, 5, 7, 7}, 16);
  EXPECT_LT(flat.bottomBandTop, 0);
  EXPECT_LT(flat.thumbHeight, 0);
  const ThumbPageLayout wide = ComputeLayout({1024, 768, 5, 7, INT_MIN}, 16);
  EXPECT_GT(wide.rightLimit, 1024);
  EXPECT_LT(wide.CellLeft(0), 0);
  // With every value at INT_MAX the width and bottom band must still be positive, so the
  // arithmetic does not wrap.
  const ThumbPageLayout huge = ComputeLayout({INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 16);
  EXPECT_GT(huge.width, 0);
  EXPECT_GT(huge.bottomBandTop, 0);
}

TEST(PageColorsTest, ContrastThresholdAndSystemColours) {
  // Colours keep red in the low byte; the weighted sum 2r + 5g + b of 1024 gives black and of 1016
  // white, so 0x0000FF (red, 510) gets white and 0x00FF00 (green, 1275) black.
  EXPECT_EQ(ContrastColor(0x808080), 0x000000u);  // 2r + 5g + b = 1024
  EXPECT_EQ(ContrastColor(0x7F7F7F), 0xFFFFFFu);  // 1016
  EXPECT_EQ(ContrastColor(0x0000FF), 0xFFFFFFu);  // pure red
  EXPECT_EQ(ContrastColor(0x00FF00), 0x000000u);  // pure green
  EXPECT_EQ(ContrastColor(0x000000), 0xFFFFFFu);
  EXPECT_EQ(ContrastColor(0xFFFFFF), 0x000000u);

  // A non-negative value is a plain colour and comes back unchanged.
  EXPECT_EQ(ResolveColor(0x123456), 0x123456u);
  const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
  // Packed the way ResolveColor returns colours, red in the low byte.
  const std::uint32_t faceRef = face.red() | (face.green() << 8) | (face.blue() << 16);
  // The bit patterns 0xFF00000F and 0x8000000F both name index 15 and give the palette's active
  // button colour; index 0xFF has no entry and gives 0.
  EXPECT_EQ(ResolveColor(-16777201), faceRef);  // system colour 15, the button face
  EXPECT_EQ(ResolveColor(static_cast<std::int32_t>(0x8000000F)), faceRef);
  EXPECT_EQ(ResolveColor(static_cast<std::int32_t>(0x800000FF)), 0u);  // no such index
}

}  // namespace
}  // namespace kivra
