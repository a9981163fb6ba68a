// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/jpeg2000_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/picture_psnr.h"
#include "test_support.h"

namespace kivra {
namespace {

class Jpeg2000WriterTest : public test::TempDirTest {};

// Smooth ramps that run another way in each channel, so that swapped
// channels or upside-down rows show as large errors. 8 bits are grey levels.
FiBitmap Ramps(int width, int height, int bpp) {
  FiBitmap dib(FreeImage_Allocate(width, height, bpp));
  const int bytes = bpp / 8;
  for (int y = 0; y < height; ++y) {
    BYTE* line = FreeImage_GetScanLine(dib.get(), height - 1 - y);  // rows from the top
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = line + x * bytes;
      const auto across = BYTE(40 + 180 * x / std::max(width - 1, 1));
      const auto down = BYTE(30 + 200 * y / std::max(height - 1, 1));
      if (bytes == 1) {
        pixel[0] = BYTE((across + down) / 2);
        continue;
      }
      pixel[FI_RGBA_RED] = across;
      pixel[FI_RGBA_GREEN] = down;
      pixel[FI_RGBA_BLUE] = 90;
      if (bytes == 4) pixel[FI_RGBA_ALPHA] = BYTE(255 - down / 2);
    }
  }
  return dib;
}

// Pictures smaller than 32 pixels on a side, which the library's writer
// refuses, are written in both containers at every depth a job hands the
// writer and read back by the library at their size: at rate 1 exactly as
// they were. At the default 16:1 rate the headers take most of what a tiny
// picture may have, so little more than its colours is left.
TEST_F(Jpeg2000WriterTest, SmallPicturesAreWrittenAndReadBack) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1, 1}, {16, 16}, {31, 40}, {7, 300}, {300, 2}};
  for (const FREE_IMAGE_FORMAT format : {FIF_J2K, FIF_JP2}) {
    for (const Size size : sizes) {
      for (const int bpp : {8, 24, 32}) {
        const FiBitmap picture = Ramps(size.width, size.height, bpp);
        for (const int flags : {0, 1}) {
          SCOPED_TRACE(testing::Message()
                       << (format == FIF_J2K ? "j2k " : "jp2 ") << size.width << "x" << size.height
                       << " " << bpp << " bits, flags " << flags);
          const EncodedPicture encoded = EncodedPicture::Encode(format, picture.get(), flags);
          ASSERT_TRUE(encoded);
          const std::string path = Path("small");
          ASSERT_EQ(encoded.WriteTo(path, ExistingFile::Replace), 0);
          const FiBitmap back(FreeImage_Load(format, path.c_str(), 0));
          ASSERT_TRUE(back);
          EXPECT_EQ(int(FreeImage_GetWidth(back.get())), size.width);
          EXPECT_EQ(int(FreeImage_GetHeight(back.get())), size.height);
          ASSERT_EQ(int(FreeImage_GetBPP(back.get())), bpp);
          if (flags == 1)
            EXPECT_EQ(Psnr(picture.get(), back.get()), 99.0);
          else
            EXPECT_GT(Psnr(picture.get(), back.get()), 10);
          // The same picture always makes the same bytes.
          EXPECT_EQ(EncodedPicture::Encode(format, picture.get(), flags).Bytes(), encoded.Bytes());
        }
      }
    }
  }
}

// Pictures the library's writer takes stay with it; a palette it refuses
// is refused here too.
TEST(Jpeg2000WriterChoiceTest, OnlySmallJpeg2000PicturesAreOurs) {
  const FiBitmap small = Ramps(31, 300, 24);
  const FiBitmap large = Ramps(32, 32, 24);
  EXPECT_TRUE(NeedsOwnJpeg2000Writer(FIF_J2K, small.get()));
  EXPECT_TRUE(NeedsOwnJpeg2000Writer(FIF_JP2, small.get()));
  EXPECT_FALSE(NeedsOwnJpeg2000Writer(FIF_J2K, large.get()));
  EXPECT_FALSE(NeedsOwnJpeg2000Writer(FIF_PNG, small.get()));

  FiBitmap palette(FreeImage_Allocate(4, 4, 8));
  FreeImage_GetPalette(palette.get())[0].rgbRed = 200;
  EXPECT_FALSE(EncodeJpeg2000(FIF_J2K, palette.get(), 0));
}

}  // namespace
}  // namespace kivra
