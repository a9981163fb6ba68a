// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/encoded_picture.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/fi_bitmap.h"
#include "core/image_formats.h"
#include "core/metadata.h"
#include "test_support.h"

namespace kivra {
namespace {

class EncodedPictureTest : public test::TempDirTest {};

// A 24-bit gradient with a text tag, so that savers that write metadata do.
FiBitmap Gradient(int width, int height) {
  FiBitmap dib(FreeImage_Allocate(width, height, 24));
  for (int y = 0; y < height; ++y) {
    BYTE* line = FreeImage_GetScanLine(dib.get(), y);
    for (int x = 0; x < width * 3; ++x) line[x] = static_cast<BYTE>(x * 5 + y * 11);
  }
  FreeImage_SetDotsPerMeterX(dib.get(), 3780);
  FreeImage_SetDotsPerMeterY(dib.get(), 2835);
  return dib;
}

// Written later from memory, every format comes out byte for byte as the
// library's own saver writes it straight into the file.
TEST_F(EncodedPictureTest, WrittenBytesAreThoseOfTheLibrarysSaver) {
  const FiBitmap picture = Gradient(37, 33);
  int compared = 0;
  for (const TExportFormat& format : ExportFormats()) {
    const auto fif = static_cast<FREE_IMAGE_FORMAT>(format.id);
    // The JPEG-XR encoder copies overlapping memory and the PSD saver leaks,
    // which the sanitizer build stops at; those are the library's, not ours.
    if (!FreeImage_FIFSupportsExportBPP(fif, 24) || fif == FIF_JXR || fif == FIF_PSD) continue;
    SCOPED_TRACE(format.Extension());
    const int flags = fif == FIF_JPEG ? 85 : 0;
    const std::string direct = Path("direct." + format.Extension());
    const std::string later = Path("later." + format.Extension());
    const bool saved = FreeImage_Save(fif, picture.get(), direct.c_str(), flags);
    const EncodedPicture encoded = EncodedPicture::Encode(fif, picture.get(), flags);
    // A saver that refuses the picture (an icon of 37 x 33) refuses it in memory too.
    ASSERT_EQ(bool(encoded), saved);
    if (!saved) continue;
    ASSERT_EQ(encoded.WriteTo(later, ExistingFile::Replace), 0);
    EXPECT_EQ(test::ReadFileBytes(later), test::ReadFileBytes(direct));
    ++compared;
  }
  EXPECT_GE(compared, 8);
}

TEST_F(EncodedPictureTest, RefusedPicturesAndUnwritablePathsFail) {
  // The JPEG saver takes no 16-bit pictures.
  const FiBitmap wide(FreeImage_AllocateT(FIT_UINT16, 8, 8));
  EXPECT_FALSE(EncodedPicture::Encode(FIF_JPEG, wide.get(), 0));
  EXPECT_FALSE(EncodedPicture::Encode(FIF_JPEG, nullptr, 0));
  EXPECT_NE(EncodedPicture().WriteTo(Path("empty.jpg"), ExistingFile::Replace), 0);
  EXPECT_FALSE(std::filesystem::exists(Path("empty.jpg")));

  const FiBitmap picture = Gradient(8, 8);
  const EncodedPicture encoded = EncodedPicture::Encode(FIF_PNG, picture.get(), 0);
  EXPECT_EQ(encoded.WriteTo(Path("no/such/folder/a.png"), ExistingFile::Replace), ENOENT);
  // A file already there is replaced whole.
  test::WriteFileBytes(Path("a.png"), std::string(100000, 'x'));
  ASSERT_EQ(encoded.WriteTo(Path("a.png"), ExistingFile::Replace), 0);
  FiBitmap back(FreeImage_Load(FIF_PNG, Path("a.png").c_str(), 0));
  ASSERT_TRUE(back);
  EXPECT_EQ(FreeImage_GetWidth(back.get()), 8u);
  EXPECT_LT(std::filesystem::file_size(Path("a.png")), 100000u);
}

// Leaves freed heap blocks full of a pattern, as a busy job leaves them.
void SoilTheHeap(std::size_t size) {
  std::vector<std::unique_ptr<char[]>> blocks;
  for (std::size_t length = 64; length <= size * 2; length *= 2) {
    blocks.emplace_back(new char[length]);
    std::memset(blocks.back().get(), 0xA5, length);
  }
}

// libtiff skips a byte to align a directory; in memory that byte was
// whatever the heap held, and a TIFF written twice differed in it.
TEST_F(EncodedPictureTest, APictureEncodesToTheSameBytesEveryTime) {
  // Sizes large enough for the library's JPEG 2000 writers; compressed data of odd and
  // even lengths.
  for (const auto& [width, height] : {std::pair{73, 45}, {74, 45}, {75, 47}, {101, 33}}) {
    const FiBitmap picture = Gradient(width, height);
    for (const TExportFormat& format : ExportFormats()) {
      const auto fif = static_cast<FREE_IMAGE_FORMAT>(format.id);
      // The PSD saver leaks, which the sanitizer build stops at.
      if (!FreeImage_FIFSupportsExportBPP(fif, 24) || fif == FIF_ICO || fif == FIF_PSD) continue;
      SCOPED_TRACE(testing::Message() << format.Extension() << " " << width << "x" << height);
      const EncodedPicture first = EncodedPicture::Encode(fif, picture.get(), 0);
      ASSERT_TRUE(first);
      for (int round = 0; round < 3; ++round) {
        SoilTheHeap(first.Bytes().size());
        const EncodedPicture again = EncodedPicture::Encode(fif, picture.get(), 0);
        // Compared whole: the bytes would flood the report.
        ASSERT_TRUE(again.Bytes() == first.Bytes());
      }
    }
  }
}

// The XPM saver keeps its colour names in one static buffer: pictures saved
// on several threads at once came out with each other's colours.
TEST_F(EncodedPictureTest, PicturesEncodedOnSeveralThreadsAreThoseEncodedAlone) {
  constexpr int Pictures = 6;
  std::vector<FiBitmap> pictures;
  std::vector<std::string> alone;
  for (int i = 0; i < Pictures; ++i) {
    pictures.push_back(Gradient(90 + 7 * i, 60 + 3 * i));
    alone.emplace_back(EncodedPicture::Encode(FIF_XPM, pictures.back().get(), 0).Bytes());
    ASSERT_FALSE(alone.back().empty());
  }
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> together(Pictures);
    {
      std::vector<std::jthread> threads;
      for (int i = 0; i < Pictures; ++i)
        threads.emplace_back([&, i] {
          together[i] = EncodedPicture::Encode(FIF_XPM, pictures[i].get(), 0).Bytes();
        });
    }
    for (int i = 0; i < Pictures; ++i) ASSERT_TRUE(together[i] == alone[i]) << "picture " << i;
  }
}

// Where a TIFF holds an IPTC block, each of its data sets lies whole within
// it: the library's writer used to hand libtiff a quarter of the block.
TEST_F(EncodedPictureTest, TiffHoldsNoIptcBlockCutShort) {
  FiBitmap picture = Gradient(16, 12);
  SetTextTag(picture.get(), FIMD_IPTC, "ObjectName", "a page of thumbnails");
  SetTextTag(picture.get(), FIMD_IPTC, "Writer/Editor", "made by a program with a long name");
  const std::string file = Path("page.tif");
  ASSERT_EQ(EncodedPicture::Encode(FIF_TIFF, picture.get(), 0).WriteTo(file, ExistingFile::Replace),
            0);
  std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(file.c_str(), "r"), &TIFFClose);
  ASSERT_NE(tiff, nullptr);
  uint32_t count = 0;
  const unsigned char* block = nullptr;
  if (!TIFFGetField(tiff.get(), TIFFTAG_RICHTIFFIPTC, &count, &block)) return;
  for (uint32_t at = 0; at + 5 <= count && block[at] == 0x1c;) {
    const uint32_t length = uint32_t(block[at + 3]) << 8 | block[at + 4];
    ASSERT_LE(at + 5 + length, count) << "data set at " << at;
    at += 5 + length;
  }
}

}  // namespace
}  // namespace kivra
