// SPDX-License-Identifier: GPL-3.0-or-later
// The resolution a picture gets when it is made larger.

#include "core/enlarged_resolution.h"

#include <gtest/gtest.h>

#include "core/fi_bitmap.h"

namespace kivra {
namespace {

TEST(EnlargedResolutionTest, WrapsInUnsigned32BitArithmetic) {
  EXPECT_EQ(EnlargedResolution(2835, 1024, 640), 9072u);
  // 5000000 x 1024 passes 2^32 and wraps before the division.
  EXPECT_EQ(EnlargedResolution(5000000, 1024, 640), 2578226u);
}

struct RaiseCase {
  const char* label;
  TSize stored, made;
  unsigned x, y;  // dots per metre after, from 1000 x 2000
};

TEST(EnlargedResolutionTest, OnlyAnAxisThatGrewIsRaised) {
  const RaiseCase cases[] = {
      {"both grow", {100, 50}, {150, 75}, 3000, 6000},
      {"only the width grows", {100, 3}, {110, 3}, 2200, 2000},
      {"smaller", {100, 50}, {50, 25}, 1000, 2000},
      {"same size", {100, 50}, {100, 50}, 1000, 2000},
      {"no stored size", {0, 0}, {10, 10}, 1000, 2000},
  };
  for (const RaiseCase& c : cases) {
    SCOPED_TRACE(c.label);
    FiBitmap scaled(FreeImage_Allocate(4, 4, 24));
    FreeImage_SetDotsPerMeterX(scaled.get(), 1000);
    FreeImage_SetDotsPerMeterY(scaled.get(), 2000);
    RaiseEnlargedResolution(scaled.get(), c.stored, c.made);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(scaled.get()), c.x);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(scaled.get()), c.y);
  }
}

}  // namespace
}  // namespace kivra
