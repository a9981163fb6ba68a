// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/resampler.h"

#include <gtest/gtest.h>

#include <string>

#include "image_fixtures.h"

namespace kivra {
namespace {

constexpr FREE_IMAGE_FILTER Filters[] = {FILTER_BOX,     FILTER_BILINEAR,   FILTER_BICUBIC,
                                         FILTER_BSPLINE, FILTER_CATMULLROM, FILTER_LANCZOS3};

FiBitmap Photo(const char* name, int bpp) {
  const std::string path = std::string(KIVRA_TEST_PICTURES) + "/" + name;
  FiBitmap photo(FreeImage_Load(FIF_JPEG, path.c_str(), 0));
  if (!photo || bpp == 24) return photo;
  return FiBitmap(bpp == 8 ? FreeImage_ConvertToGreyscale(photo.get())
                           : FreeImage_ConvertTo32Bits(photo.get()));
}

// Every filter at every depth the jobs hand over gives, on photographs, the
// picture the image library's own rescale gives, to well within what the eye
// tells apart: shrunk to a thumbnail, to a copy, unevenly, and (a piece of
// one) enlarged.
TEST(ResamplerTest, PhotographsComeOutAsTheLibraryRescalesThem) {
  const struct {
    const char* photo;
    int width, height;
    bool piece;
  } cases[] = {{"photo-sunset.jpg", 136, 91, false},
               {"photo-seeding.jpg", 1024, 576, false},
               {"photo-friends.jpg", 700, 300, false},
               {"photo-friends.jpg", 1, 3, false},
               {"photo-sunset.jpg", 1001, 737, true}};
  for (const int bpp : {8, 24, 32}) {
    for (const auto& c : cases) {
      FiBitmap photo = Photo(c.photo, bpp);
      ASSERT_TRUE(photo);
      if (c.piece) photo.reset(FreeImage_Copy(photo.get(), 1000, 600, 1400, 900));
      FreeImage_SetDotsPerMeterX(photo.get(), 5905);
      for (const FREE_IMAGE_FILTER filter : Filters) {
        SCOPED_TRACE(testing::Message() << c.photo << " at " << bpp << " bits to " << c.width
                                        << " x " << c.height << ", filter " << filter);
        const FiBitmap expected(FreeImage_Rescale(photo.get(), c.width, c.height, filter));
        const FiBitmap scaled = Rescale(photo.get(), c.width, c.height, filter);
        ASSERT_TRUE(scaled);
        ASSERT_EQ(FreeImage_GetWidth(scaled.get()), unsigned(c.width));
        ASSERT_EQ(FreeImage_GetHeight(scaled.get()), unsigned(c.height));
        ASSERT_EQ(FreeImage_GetBPP(scaled.get()), unsigned(bpp));
        EXPECT_EQ(FreeImage_GetColorType(scaled.get()), FreeImage_GetColorType(expected.get()));
        EXPECT_EQ(FreeImage_GetDotsPerMeterX(scaled.get()), 5905u);
        EXPECT_GE(Psnr(expected.get(), scaled.get()), 45.0);
      }
    }
  }
}

// The weights of each pixel sum to one, also where the kernel is cut at the
// edges and where its negative lobes lie: a flat picture stays flat, and its
// alpha channel keeps its own level.
TEST(ResamplerTest, AFlatPictureStaysFlatAtEverySize) {
  FiBitmap flat(FreeImage_Allocate(37, 23, 32));
  const RGBQUAD colour{17, 130, 251, 90};
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x)
      FreeImage_SetPixelColor(flat.get(), x, y, const_cast<RGBQUAD*>(&colour));
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {5, 3}, {36, 22}, {37, 23}, {38, 24}, {200, 7}};
  for (const FREE_IMAGE_FILTER filter : Filters) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message()
                   << "filter " << filter << " to " << size.width << " x " << size.height);
      const FiBitmap scaled = Rescale(flat.get(), size.width, size.height, filter);
      ASSERT_TRUE(scaled);
      for (int y = 0; y < size.height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(scaled.get(), y);
        for (int x = 0; x < size.width * 4; x += 4) {
          ASSERT_EQ(line[x + FI_RGBA_BLUE], colour.rgbBlue) << x / 4 << "," << y;
          ASSERT_EQ(line[x + FI_RGBA_GREEN], colour.rgbGreen) << x / 4 << "," << y;
          ASSERT_EQ(line[x + FI_RGBA_RED], colour.rgbRed) << x / 4 << "," << y;
          ASSERT_EQ(line[x + FI_RGBA_ALPHA], colour.rgbReserved) << x / 4 << "," << y;
        }
      }
    }
  }
}

// Pictures of other kinds (palettes, 16 bits per channel) are rescaled as
// the library does it; no size at all gives nothing.
TEST(ResamplerTest, OtherKindsGoToTheLibraryAndNoSizeGivesNothing) {
  const FiBitmap palette = test::MakePatternBitmap(8);
  const FiBitmap wide(FreeImage_ConvertToType(Photo("photo-sunset.jpg", 24).get(), FIT_RGB16));
  for (FIBITMAP* image : {palette.get(), wide.get()}) {
    ASSERT_NE(image, nullptr);
    const FiBitmap expected(FreeImage_Rescale(image, 9, 5, FILTER_BICUBIC));
    const FiBitmap scaled = Rescale(image, 9, 5, FILTER_BICUBIC);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(FreeImage_GetImageType(scaled.get()), FreeImage_GetImageType(expected.get()));
    EXPECT_EQ(FreeImage_GetBPP(scaled.get()), FreeImage_GetBPP(expected.get()));
    EXPECT_EQ(Psnr(expected.get(), scaled.get()), 99.0);
  }
  const FiBitmap photo = Photo("photo-sunset.jpg", 24);
  EXPECT_FALSE(Rescale(photo.get(), 0, 10, FILTER_BOX));
  EXPECT_FALSE(Rescale(photo.get(), 10, -1, FILTER_BOX));
  EXPECT_FALSE(Rescale(nullptr, 10, 10, FILTER_BOX));
}

}  // namespace
}  // namespace kivra
