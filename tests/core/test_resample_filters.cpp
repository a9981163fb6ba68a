// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/resample_filters.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>

namespace kivra {
namespace {

// The loop reads one name per index from 0 to ResampleFilterCount - 1 against the six entries of
// expected, so it relies on the count being six.
TEST(ResampleFiltersTest, NamesInStoredOrder) {
  const char* expected[] = {"Box 1st order B-SpLine", "Bilinear Resampling",
                            "Bicubic Resampling",     "Mitchell and Netravali's two-param cubic",
                            "Catmull-Rom Spline",     "Lanczos-windowed sinc filter"};
  for (int i = 0; i < ResampleFilterCount; ++i)
    EXPECT_EQ(std::string(ResampleFilterNames[i]), expected[i]) << i;
}

TEST(ResampleFiltersTest, MapsIndexToLibraryFilterAndClamps) {
  // Indices outside 0..5 are clamped rather than refused: -1 gives the first filter, FILTER_BOX,
  // and both 6 and 1000 give the last, FILTER_LANCZOS3.
  const std::pair<int, int> cases[] = {
      {0, FILTER_BOX},     {1, FILTER_BILINEAR},   {2, FILTER_BICUBIC},
      {3, FILTER_BSPLINE}, {4, FILTER_CATMULLROM}, {5, FILTER_LANCZOS3},
      {-1, FILTER_BOX},    {6, FILTER_LANCZOS3},   {1000, FILTER_LANCZOS3}};
  for (const auto& [index, filter] : cases)
    EXPECT_EQ(ResampleFilterForIndex(index), filter) << index;
  // The library's own numbers: index 1 and 2 cross over.
  EXPECT_EQ(ResampleFilterForIndex(1), 2);
  EXPECT_EQ(ResampleFilterForIndex(2), 1);
}

}  // namespace
}  // namespace kivra
