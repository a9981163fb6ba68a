// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The turned photographs of tests/core/data/pictures: orientation-N.jpg shows,
// once turned as its EXIF orientation N says, a 64 x 48 picture of four
// quarters, red and green above, blue and yellow below. Jobs that decode
// pictures must write them that way up.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "test_pictures.h"

namespace kivra::test {

inline std::string TurnedFixture(const std::string& name) {
  return (std::filesystem::path(KIVRA_TEST_PICTURES_DIR) / name).string();
}

// Checks the centre of each quarter of the picture (any size).
inline void ExpectUprightQuarters(FIBITMAP* dib) {
  ASSERT_NE(dib, nullptr);
  const int width = static_cast<int>(FreeImage_GetWidth(dib));
  const int height = static_cast<int>(FreeImage_GetHeight(dib));
  const struct {
    int x, y;  // counted from the top left
    int red, green, blue;
  } quarters[] = {{width / 4, height / 4, 255, 0, 0},
                  {3 * width / 4, height / 4, 0, 255, 0},
                  {width / 4, 3 * height / 4, 0, 0, 255},
                  {3 * width / 4, 3 * height / 4, 255, 255, 0}};
  for (const auto& q : quarters) {
    RGBQUAD pixel{};
    FreeImage_GetPixelColor(dib, q.x, height - 1 - q.y, &pixel);
    SCOPED_TRACE(testing::Message() << "quarter around " << q.x << "," << q.y);
    EXPECT_NEAR(pixel.rgbRed, q.red, 48);
    EXPECT_NEAR(pixel.rgbGreen, q.green, 48);
    EXPECT_NEAR(pixel.rgbBlue, q.blue, 48);
  }
}

// The smallest part of a picture that holds every strongly coloured pixel:
// where a thumbnail of the quarters stands on a page of grey tones.
inline FIBITMAP* ColouredPart(FIBITMAP* page) {
  const int width = static_cast<int>(FreeImage_GetWidth(page));
  const int height = static_cast<int>(FreeImage_GetHeight(page));
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      RGBQUAD p{};
      FreeImage_GetPixelColor(page, x, height - 1 - y, &p);
      const int high = std::max({p.rgbRed, p.rgbGreen, p.rgbBlue});
      const int low = std::min({p.rgbRed, p.rgbGreen, p.rgbBlue});
      if (high - low < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  return right < 0 ? nullptr : FreeImage_Copy(page, left, top, right + 1, bottom + 1);
}

}  // namespace kivra::test
