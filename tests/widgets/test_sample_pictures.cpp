// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/sample_pictures.h"

#include <gtest/gtest.h>

namespace kivra {
namespace {

TEST(SamplePictures, BuiltInPicturesHaveTheirSizesIn24Bits) {
  const QImage batch = BatchSamplePicture();
  EXPECT_EQ(batch.size(), QSize(128, 128));
  EXPECT_EQ(batch.format(), QImage::Format_RGB888);
  const QImage resample = ResampleSamplePicture();
  EXPECT_EQ(resample.size(), QSize(259, 194));
  EXPECT_EQ(resample.format(), QImage::Format_RGB888);
  // Lopsided, so that a flip shows: the left and right halves differ.
  EXPECT_NE(batch.copy(0, 0, 64, 128), batch.copy(64, 0, 64, 128).mirrored(true, false));
}

}  // namespace
}  // namespace kivra
