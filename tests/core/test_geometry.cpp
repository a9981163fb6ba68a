// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace kivra {
namespace {

struct FitSizeCase {
  int boxWidth, boxHeight, pictureWidth, pictureHeight, width, height;
};

TEST(FitSizeTest, FitsAndRoundsHalfToEven) {
  const FitSizeCase cases[] = {
      {100, 80, 400, 300, 100, 75},  // landscape
      {100, 80, 300, 400, 60, 80},   // portrait
      {100, 80, 50, 50, 80, 80},     // square, enlarged
      {100, 80, 1000, 100, 100, 10},
      {100, 50, 400, 300, 67, 50},  // too tall after fitting the width
      {50, 100, 300, 400, 50, 67},  // too wide after fitting the height
      {100, 100, 400, 10, 100, 2},  // 2.5 rounds to 2
      {100, 100, 400, 14, 100, 4},  // 3.5 rounds to 4
      {100, 80, 10, 8, 100, 80},    // small picture enlarged to the box
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " in "
                                      << c.boxWidth << "x" << c.boxHeight);
    EXPECT_EQ(FitSize(c.boxWidth, c.boxHeight, c.pictureWidth, c.pictureHeight),
              (TRect{0, 0, c.width, c.height}));
  }
}

struct FitRectCase {
  TRect box;
  int pictureWidth, pictureHeight;
  TRect expected;
};

TEST(FitRectTest, FitsTheLongerSideAndCentres) {
  const FitRectCase cases[] = {
      {{0, 0, 100, 80}, 400, 300, {0, 2, 100, 77}},
      {{0, 0, 100, 80}, 50, 50, {10, 0, 90, 80}},
      {{0, 0, 100, 80}, 300, 400, {20, 0, 80, 80}},
      {{10, 20, 110, 100}, 400, 300, {10, 22, 110, 97}},  // centred in the rectangle itself
      // A wide picture in a flat box keeps the box's width and overhangs;
      // (20 - 37) / 2 truncates toward zero.
      {{0, 0, 50, 20}, 200, 150, {0, -8, 50, 29}},
      {{0, 0, 100, 80}, 0, 50, {49, 0, 50, 80}},  // a zero width counts as 1
      {{0, 0, 100, 80}, -5, 0, {10, 0, 90, 80}},  // both count as 1: square
      // 60000 x 40000 overflows 32 bits on the way.
      {{0, 0, 60000, 60000}, 60000, 40000, {0, 10000, 60000, 50000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pictureWidth << "x" << c.pictureHeight);
    TRect r = c.box;
    FitRect(r, c.pictureWidth, c.pictureHeight, c.box.Width(), c.box.Height());
    EXPECT_EQ(r, c.expected);
  }
}

TEST(CentreRectTest, CentresRelativeToTheOuterOriginThenShifts) {
  TRect inner{0, 0, 61, 30};
  CentreRect({200, 300, 300, 380}, inner);
  EXPECT_EQ(inner, (TRect{19, 25, 80, 55}));
  ShiftRect(inner, 10, -20);
  EXPECT_EQ(inner, (TRect{29, 5, 90, 35}));

  TRect larger{0, 0, 15, 13};  // bigger than the outer: offsets truncate toward zero
  CentreRect({0, 0, 10, 10}, larger);
  EXPECT_EQ(larger, (TRect{-2, -1, 13, 12}));
}

TEST(PageCellGeometryTest, DividesThePageIntoCells) {
  CellGeometry cell = PageCellGeometry({800, 600, 3, 4, 10}, 16, 16);
  EXPECT_EQ(cell.topOffset, 18);
  EXPECT_EQ(cell.cellHeight, 154);  // (600 - 18 - 30 * 4) / 3
  EXPECT_EQ(cell.cellWidth, 187);   // (800 - 50) / 4
  EXPECT_EQ(cell.spacing, 10);

  EXPECT_EQ(PageCellGeometry({800, 50, 2, 4, 10}, 16, 16).cellHeight, -29);  // -58 / 2

  // No rows or columns must not divide by zero; the grid counts as one cell.
  CellGeometry empty = PageCellGeometry({800, 600, 0, 0, 10}, 16, 16);
  EXPECT_EQ(empty.cellHeight, 522);
  EXPECT_EQ(empty.cellWidth, 780);

  // The largest grid and space a profile keeps, and the smallest page size:
  // far too small, never wrapped around to a positive size.
  const CellGeometry crowded = PageCellGeometry({800, 600, 65535, 65535, 65535}, 16, 16);
  EXPECT_LT(crowded.cellWidth, 0);
  EXPECT_LT(crowded.cellHeight, 0);
  EXPECT_LT(PageCellGeometry({INT_MIN, INT_MIN, 5, 7, 7}, 16, 16).cellWidth, 0);
  EXPECT_LT(PageCellGeometry({INT_MIN, INT_MIN, 5, 7, 7}, 16, 16).cellHeight, 0);
}

struct ScaleCase {
  double factor;
  int width, height, newWidth, newHeight;
};

TEST(ScaleByPercentTest, KeepsTheAspectAndRoundsHalfToEven) {
  const ScaleCase cases[] = {
      {50, 640, 480, 320, 240},   {50, 480, 640, 240, 320},
      {200, 640, 480, 1280, 960}, {50, 3, 3, 2, 2},  // 1.5 rounds to 2
      {50, 5, 5, 2, 2},                              // 2.5 rounds to 2
      {33, 100, 50, 33, 16},                         // 16.5 rounds to 16
      {150, 3, 1, 4, 2},                             // 4.5 and 1.5
      {0, 640, 480, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.factor << "% of " << c.width << "x" << c.height);
    EXPECT_EQ(ScaleByPercent(c.factor, c.width, c.height), (TSize{c.newWidth, c.newHeight}));
  }
}

TEST(ScaleToLongestSideTest, LongerSideBecomesTheLength) {
  const ScaleCase cases[] = {
      {800, 1600, 1200, 800, 600},
      {800, 1200, 1600, 600, 800},
      {800, 500, 500, 800, 800},
      {100, 3, 2, 100, 67},
      {3, 4, 2, 3, 2},  // 1.5 rounds to 2
      {5, 4, 2, 5, 2},  // 2.5 rounds to 2
      {5, 2, 4, 2, 5},
      // 50000 x 60000 overflows 32 bits.
      {60000, 70000, 50000, 60000, 42857},
      {60000, 50000, 70000, 42857, 60000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.factor << " for " << c.width << "x" << c.height);
    EXPECT_EQ(ScaleToLongestSide(static_cast<int>(c.factor), c.width, c.height),
              (TSize{c.newWidth, c.newHeight}));
  }
}

TEST(RoundHalfEvenTest, HalvesGoToEven) {
  const std::pair<double, int> cases[] = {
      {0.5, 0},  {1.5, 2},    {2.5, 2},        {-0.5, 0},        {-1.5, -2}, {2.49, 2},
      {2.51, 3}, {-2.51, -3}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {NAN, 0},   {INFINITY, INT_MAX},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

}  // namespace
}  // namespace kivra
