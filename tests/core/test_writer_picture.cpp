// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/writer_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/image_formats.h"
#include "core/standard_bitmap.h"

namespace kivra {
namespace {

FiBitmap Filled(int width, int height, int bpp) {
  FiBitmap dib(FreeImage_Allocate(width, height, bpp));
  RGBQUAD colour{40, 120, 200, 255};
  FreeImage_FillBackground(dib.get(), &colour, 0);
  return dib;
}

// Writers that store a depth as another format, or refuse depths, get the
// depth of their format; the others keep the picture's own where they take it.
TEST(PictureForWriterTest, EachFormatGetsTheDepthItStores) {
  struct Case {
    int format;
    int bpp;      // of the picture given
    int written;  // of the picture the writer gets
  };
  const Case cases[] = {
      {FIF_PBM, 32, 1},    {FIF_PBMRAW, 24, 1}, {FIF_WBMP, 8, 1},   {FIF_PPM, 32, 24},
      {FIF_PPMRAW, 4, 24}, {FIF_PGM, 32, 8},    {FIF_GIF, 4, 8},    {FIF_BMP, 32, 24},
      {FIF_PNG, 4, 4},     {FIF_TIFF, 32, 32},  {FIF_TARGA, 4, 32}, {FIF_WEBP, 32, 32},
      {FIF_WEBP, 24, 24},  {FIF_WEBP, 8, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " from " << c.bpp << " bits");
    const FiBitmap picture = Filled(20, 10, c.bpp);
    FiBitmap converted;
    FIBITMAP* written = PictureForWriter(c.format, picture.get(), converted);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(int(FreeImage_GetBPP(written)), c.written);
    EXPECT_EQ(FreeImage_GetWidth(written), 20u);
  }
}

// A picture of every shade, with alpha from 1 to 255 (where alpha is 0 the
// lossless writer may change the colour nobody sees).
FiBitmap Shaded(int width, int height) {
  FiBitmap dib(FreeImage_Allocate(width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                  FI_RGBA_BLUE_MASK));
  for (int y = 0; y < height; ++y) {
    BYTE* pixel = FreeImage_GetScanLine(dib.get(), y);
    for (int x = 0; x < width; ++x, pixel += 4) {
      pixel[FI_RGBA_RED] = BYTE(x * 7 + y);
      pixel[FI_RGBA_GREEN] = BYTE(y * 5);
      pixel[FI_RGBA_BLUE] = BYTE((x ^ y) * 3);
      pixel[FI_RGBA_ALPHA] = BYTE(1 + (x + y) % 255);
    }
  }
  return dib;
}

FiBitmap Decoded(const EncodedPicture& encoded, FREE_IMAGE_FORMAT format) {
  std::string bytes(encoded.Bytes());
  FIMEMORY* memory =
      FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), DWORD(bytes.size()));
  FiBitmap dib(FreeImage_LoadFromMemory(format, memory, 0));
  FreeImage_CloseMemory(memory);
  return dib;
}

bool SamePixels(FIBITMAP* a, FIBITMAP* b) {
  const unsigned rowBytes = FreeImage_GetLine(a);
  if (FreeImage_GetBPP(a) != FreeImage_GetBPP(b) ||
      FreeImage_GetHeight(a) != FreeImage_GetHeight(b) || rowBytes != FreeImage_GetLine(b))
    return false;
  for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
    if (std::memcmp(FreeImage_GetScanLine(a, y), FreeImage_GetScanLine(b, y), rowBytes) != 0)
      return false;
  return true;
}

// The quality setting: JPEG's own, WebP's lossy one, and lossless WebP at 100.
TEST(QualitySaveFlagsTest, WebPIsLosslessAtTheBestQuality) {
  EXPECT_EQ(QualitySaveFlags(FIF_JPEG, 80), 80);
  EXPECT_EQ(QualitySaveFlags(FIF_WEBP, 80), 80);
  EXPECT_EQ(QualitySaveFlags(FIF_WEBP, 0), 0);
  EXPECT_EQ(QualitySaveFlags(FIF_WEBP, 100), WEBP_LOSSLESS);
  EXPECT_EQ(QualitySaveFlags(FIF_PNG, 80), 0);
  // The library's WebP saver frees a palette picture twice: it never gets one.
  EXPECT_FALSE(EncodedPicture::Encode(FIF_WEBP, Filled(20, 10, 8).get(), 0));

  const FiBitmap picture = Shaded(40, 30);
  for (int bpp : {32, 24}) {
    SCOPED_TRACE(bpp);
    FiBitmap given(bpp == 32 ? FreeImage_Clone(picture.get())
                             : FreeImage_ConvertTo24Bits(picture.get()));
    FiBitmap converted;
    FIBITMAP* written = PictureForWriter(FIF_WEBP, given.get(), converted);
    const EncodedPicture lossless =
        EncodedPicture::Encode(FIF_WEBP, written, QualitySaveFlags(FIF_WEBP, 100));
    ASSERT_TRUE(lossless);
    const FiBitmap exact = Decoded(lossless, FIF_WEBP);
    ASSERT_TRUE(exact);
    EXPECT_TRUE(SamePixels(exact.get(), given.get()));

    const EncodedPicture lossy =
        EncodedPicture::Encode(FIF_WEBP, written, QualitySaveFlags(FIF_WEBP, 60));
    ASSERT_TRUE(lossy);
    const FiBitmap near = Decoded(lossy, FIF_WEBP);
    ASSERT_TRUE(near);
    EXPECT_EQ(FreeImage_GetWidth(near.get()), 40u);
    EXPECT_EQ(FreeImage_GetBPP(near.get()), unsigned(bpp));
    EXPECT_FALSE(SamePixels(near.get(), given.get()));
  }
}

// The JPEG 2000 writers take 8 bits only as grey levels: a palette is
// widened, with its transparency where it has some, and any size is written.
TEST(PictureForWriterTest, Jpeg2000WritersGetNoPalette) {
  struct Case {
    bool grey, transparent;
    int written;
  };
  for (const int format : {FIF_J2K, FIF_JP2}) {
    for (const Case c : {Case{true, false, 8}, Case{false, false, 24}, Case{false, true, 32}}) {
      for (const int side : {16, 40}) {
        SCOPED_TRACE(testing::Message()
                     << "format " << format << ", " << c.written << " bits, side " << side);
        FiBitmap picture = Filled(side, side, 8);
        if (!c.grey) FreeImage_GetPalette(picture.get())[0].rgbRed = 200;
        if (c.transparent) {
          BYTE table[1] = {0};
          FreeImage_SetTransparencyTable(picture.get(), table, 1);
        }
        FiBitmap converted;
        FIBITMAP* written = PictureForWriter(format, picture.get(), converted);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(int(FreeImage_GetBPP(written)), c.written);
        EXPECT_TRUE(EncodedPicture::Encode(FREE_IMAGE_FORMAT(format), written, 0));
      }
    }
  }
}

// The icon writer takes squares of 16 to 256 pixels: a picture is fitted
// into the largest that its longer side allows, on transparency.
TEST(PictureForWriterTest, IconsAreSquaresTheWriterTakes) {
  struct Case {
    int width, height, side;
  };
  for (const Case& c : {Case{600, 400, 256}, Case{100, 40, 100}, Case{8, 5, 16}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(IconSide(c.width, c.height), c.side);
    const FiBitmap picture = Filled(c.width, c.height, 24);
    FiBitmap converted;
    FIBITMAP* icon = PictureForWriter(FIF_ICO, picture.get(), converted);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(int(FreeImage_GetWidth(icon)), c.side);
    EXPECT_EQ(int(FreeImage_GetHeight(icon)), c.side);
    RGBQUAD corner{}, centre{};
    FreeImage_GetPixelColor(icon, 0, 0, &corner);
    FreeImage_GetPixelColor(icon, c.side / 2, c.side / 2, &centre);
    EXPECT_EQ(corner.rgbReserved, 0);  // transparent margin
    EXPECT_EQ(centre.rgbReserved, 255);
    EXPECT_NEAR(centre.rgbRed, 200, 2);
    FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0);
    EXPECT_TRUE(FreeImage_SaveToMemory(FIF_ICO, icon, memory, 0));
    FreeImage_CloseMemory(memory);
  }
}

// 16-bit grey keeps its levels (the upper byte), floating point colour within
// 0..1 its values; neither is stretched to the picture's own range.
TEST(AsStandardBitmapTest, OtherPixelTypesKeepTheirLevels) {
  FiBitmap grey(FreeImage_AllocateT(FIT_UINT16, 4, 1, 16));
  auto* levels = reinterpret_cast<WORD*>(FreeImage_GetScanLine(grey.get(), 0));
  for (int x = 0; x < 4; ++x) levels[x] = WORD(0x4000 + 0x1000 * x);
  FiBitmap holder;
  FIBITMAP* plain = AsStandardBitmap(grey.get(), holder);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(FreeImage_GetImageType(plain), FIT_BITMAP);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(FreeImage_GetScanLine(plain, 0)[x], 0x40 + 0x10 * x);

  FiBitmap colour(FreeImage_AllocateT(FIT_RGBF, 2, 1, 96));
  auto* pixels = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(colour.get(), 0));
  pixels[0] = {0.5f, 0.25f, 0.0f};
  pixels[1] = {1.0f, 0.75f, 0.1f};
  FiBitmap colourHolder;
  plain = AsStandardBitmap(colour.get(), colourHolder);
  ASSERT_NE(plain, nullptr);
  RGBQUAD first{};
  FreeImage_GetPixelColor(plain, 0, 0, &first);
  EXPECT_EQ(first.rgbRed, 128);
  EXPECT_EQ(first.rgbGreen, 64);
  EXPECT_EQ(first.rgbBlue, 0);

  // Values beyond white are tone mapped rather than cut off.
  pixels[1] = {40.0f, 3.0f, 0.1f};
  FiBitmap mappedHolder;
  EXPECT_NE(AsStandardBitmap(colour.get(), mappedHolder), nullptr);
}

}  // namespace
}  // namespace kivra
