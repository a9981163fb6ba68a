// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/decode_damage.h"
#include "core/resampler.h"
#include "image_fixtures.h"
#include "test_support.h"

namespace kivra {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(KIVRA_TEST_PICTURES) + "/" + name;
}

// The orientation fixtures show, upright, a 64 x 48 picture of four quarters.
constexpr int QuarterWidth = 32;
constexpr int QuarterHeight = 24;
struct Quarter {
  int x, y;  // centre, counted from the top left
  RGBQUAD colour;
};
const Quarter Quarters[] = {{16, 12, {0, 0, 255, 0}},     // red
                            {48, 12, {0, 255, 0, 0}},     // green
                            {16, 36, {255, 0, 0, 0}},     // blue
                            {48, 36, {0, 255, 255, 0}}};  // yellow

void ExpectUprightQuarters(FIBITMAP* dib) {
  ASSERT_NE(dib, nullptr);
  ASSERT_EQ(FreeImage_GetWidth(dib), 2u * QuarterWidth);
  ASSERT_EQ(FreeImage_GetHeight(dib), 2u * QuarterHeight);
  for (const auto& quarter : Quarters) {
    RGBQUAD pixel{};
    FreeImage_GetPixelColor(dib, quarter.x, 2 * QuarterHeight - 1 - quarter.y, &pixel);
    SCOPED_TRACE(testing::Message() << "quarter at " << quarter.x << "," << quarter.y);
    EXPECT_NEAR(pixel.rgbRed, quarter.colour.rgbRed, 32);
    EXPECT_NEAR(pixel.rgbGreen, quarter.colour.rgbGreen, 32);
    EXPECT_NEAR(pixel.rgbBlue, quarter.colour.rgbBlue, 32);
  }
}

// A raw Exif block (as the JPEG loader keeps it) holding only IFD0's Orientation.
std::vector<BYTE> ExifBlock(int orientation, bool bigEndian) {
  std::vector<BYTE> block = {'E', 'x', 'i', 'f', 0, 0};
  auto put16 = [&](int v) {
    if (bigEndian)
      block.insert(block.end(), {BYTE(v >> 8), BYTE(v & 0xFF)});
    else
      block.insert(block.end(), {BYTE(v & 0xFF), BYTE(v >> 8)});
  };
  auto put32 = [&](int v) {
    if (bigEndian) {
      put16(v >> 16);
      put16(v & 0xFFFF);
    } else {
      put16(v & 0xFFFF);
      put16(v >> 16);
    }
  };
  block.insert(block.end(), bigEndian ? std::initializer_list<BYTE>{'M', 'M'}
                                      : std::initializer_list<BYTE>{'I', 'I'});
  put16(42);
  put32(8);
  put16(1);  // one entry
  put16(0x0112);
  put16(3);
  put32(1);
  put16(orientation);
  put16(0);
  put32(0);  // no next directory
  return block;
}

void AttachExifBlock(FIBITMAP* dib, const std::vector<BYTE>& block) {
  FITAG* tag = FreeImage_CreateTag();
  FreeImage_SetTagKey(tag, "ExifRaw");
  FreeImage_SetTagLength(tag, DWORD(block.size()));
  FreeImage_SetTagCount(tag, DWORD(block.size()));
  FreeImage_SetTagType(tag, FIDT_BYTE);
  FreeImage_SetTagValue(tag, block.data());
  FreeImage_SetMetadata(FIMD_EXIF_RAW, dib, "ExifRaw", tag);
  FreeImage_DeleteTag(tag);
}

class PictureLoaderTest : public test::TempDirTest {};

TEST_F(PictureLoaderTest, AllEightOrientationsLoadUprightWithTheUprightStoredSize) {
  for (const char* extension : {"jpg", "tif"}) {
    for (int n = 1; n <= 8; ++n) {
      const std::string path = Fixture("orientation-" + std::to_string(n) + "." + extension);
      SCOPED_TRACE(path);
      const PictureInfo info = ReadPictureInfo(path);
      EXPECT_EQ(static_cast<int>(info.orientation), n);
      EXPECT_EQ(info.width, 64);
      EXPECT_EQ(info.height, 48);

      const Picture picture = LoadPicture(path);
      EXPECT_EQ(static_cast<int>(picture.info.orientation), n);
      EXPECT_EQ(picture.info.width, 64);
      EXPECT_EQ(picture.info.height, 48);
      ExpectUprightQuarters(picture.bitmap.get());
      EXPECT_EQ(ExifOrientation(picture.bitmap.get()), Orientation::TopLeft);
    }
  }
}

TEST_F(PictureLoaderTest, WebPWithExifOrientationLoadsUpright) {
  // The library's own WebP writer keeps the Exif block, turned pixels and all.
  FiBitmap stored(FreeImage_Load(FIF_JPEG, Fixture("orientation-6.jpg").c_str(), 0));
  ASSERT_TRUE(stored);
  const std::string path = Path("turned.webp");
  ASSERT_TRUE(FreeImage_Save(FIF_WEBP, stored.get(), path.c_str(), WEBP_LOSSLESS));

  const Picture picture = LoadPicture(path);
  EXPECT_EQ(picture.info.format, FIF_WEBP);
  EXPECT_EQ(picture.info.orientation, Orientation::RightTop);
  ExpectUprightQuarters(picture.bitmap.get());
}

// A viewer that honours the tag must not turn a written copy again: loading
// the copy through the same orientation-aware path shows it upright.
TEST_F(PictureLoaderTest, WrittenCopiesCarryNoTurn) {
  const std::pair<FREE_IMAGE_FORMAT, const char*> savers[] = {
      {FIF_JPEG, "jpg"}, {FIF_WEBP, "webp"}, {FIF_PNG, "png"}, {FIF_TIFF, "tif"}};
  for (int n : {3, 6, 8}) {
    Picture picture = LoadPicture(Fixture("orientation-" + std::to_string(n) + ".jpg"));
    ASSERT_TRUE(picture.bitmap);
    // Derived bitmaps carry the metadata along, as the jobs' conversions do.
    FiBitmap converted(FreeImage_ConvertTo32Bits(picture.bitmap.get()));
    FiBitmap copy(FreeImage_ConvertTo24Bits(converted.get()));
    for (const auto& [format, extension] : savers) {
      const std::string path = Path("copy-" + std::to_string(n) + "." + extension);
      SCOPED_TRACE(path);
      ASSERT_TRUE(FreeImage_Save(format, copy.get(), path.c_str(), 0));
      FiBitmap written(FreeImage_Load(format, path.c_str(), 0));
      EXPECT_EQ(ExifOrientation(written.get()), Orientation::TopLeft);
      const Picture reloaded = LoadPicture(path);
      ExpectUprightQuarters(reloaded.bitmap.get());
    }
  }
}

TEST(MarkUprightTest, RewritesOnlyTheOrientationOfTheRawBlock) {
  for (bool bigEndian : {false, true}) {
    FiBitmap dib(FreeImage_Allocate(4, 4, 24));
    const std::vector<BYTE> block = ExifBlock(8, bigEndian);
    AttachExifBlock(dib.get(), block);
    MarkUpright(dib.get());

    FITAG* raw = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_RAW, dib.get(), "ExifRaw", &raw));
    ASSERT_EQ(FreeImage_GetTagLength(raw), block.size());
    std::vector<BYTE> expected = ExifBlock(1, bigEndian);
    EXPECT_EQ(std::memcmp(FreeImage_GetTagValue(raw), expected.data(), expected.size()), 0);
  }
  MarkUpright(nullptr);  // nothing to do, no crash
}

TEST(ReadTiffOrientationTagTest, DamagedStructuresGiveNone) {
  const std::vector<BYTE> good = ExifBlock(6, false);
  const std::span<const std::uint8_t> tiff(good.data() + 6, good.size() - 6);
  EXPECT_EQ(ReadTiffOrientationTag(tiff), 6);
  EXPECT_EQ(ReadTiffOrientationTag(std::span<const std::uint8_t>(ExifBlock(3, true)).subspan(6)),
            3);

  EXPECT_EQ(ReadTiffOrientationTag({}), 0);
  EXPECT_EQ(ReadTiffOrientationTag(tiff.first(7)), 0);   // header cut short
  EXPECT_EQ(ReadTiffOrientationTag(tiff.first(20)), 0);  // entry cut short
  std::vector<BYTE> copy(tiff.begin(), tiff.end());
  copy[0] = 'X';  // no byte order
  EXPECT_EQ(ReadTiffOrientationTag(copy), 0);
  copy = {tiff.begin(), tiff.end()};
  copy[4] = 0xF0;  // directory far beyond the end
  EXPECT_EQ(ReadTiffOrientationTag(copy), 0);
  copy = {tiff.begin(), tiff.end()};
  copy[8] = 0xFF;  // more entries than there are bytes, none of them Orientation
  copy[9] = 0xFF;
  copy[10] = 0x00;  // tag 0x0100
  EXPECT_EQ(ReadTiffOrientationTag(copy), 0);
  copy = {tiff.begin(), tiff.end()};
  copy[12] = 4;  // Orientation stored as a LONG
  EXPECT_EQ(ReadTiffOrientationTag(copy), 0);
}

TEST(JpegReductionTest, LargestReductionThatStillCoversTheFinalSize) {
  struct Case {
    TSize stored, final;
    int reduction;
  };
  const Case cases[] = {
      {{6000, 4000}, {136, 91}, 8},
      {{3264, 2184}, {136, 91}, 8},  // exactly 24 times: 1/8 leaves the filter 3
      {{3263, 2000}, {136, 83}, 4},  // one pixel short of that
      {{1087, 700}, {136, 88}, 2},   // 1/4 would leave the filter less than 2
      {{543, 400}, {136, 100}, 1},
      {{8000, 1000}, {136, 17}, 8},  // a panorama: the short side has room to spare
      {{1000, 8000}, {64, 122}, 4},  // ...but here it decides
      {{4096, 2732}, {1024, 683}, 2},
      {{4095, 2730}, {1024, 683}, 1},
      {{640, 480}, {1024, 768}, 1},  // enlarged
      {{7, 7}, {1, 1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.width << "x" << c.stored.height << " -> "
                                    << c.final.width << "x" << c.final.height);
    EXPECT_EQ(JpegReduction(c.stored, c.final), c.reduction);
  }
}

TEST_F(PictureLoaderTest, ShrinkOnLoadNeverGoesBelowTheFinalSize) {
  struct Case {
    const char* photo;
    int width, height;  // stored
    FinalSize final;
    int reduction;
  };
  const Case cases[] = {
      {"photo-seeding.jpg", 2401, 1351, FitIntoBox(136, 122), 4},
      {"photo-friends.jpg", 1601, 2405, FitIntoBox(136, 122), 4},
      {"photo-sunset.jpg", 2400, 1600, FitIntoBox(136, 122), 4},
      {"photo-seeding.jpg", 2401, 1351, FitIntoBox(80, 60), 8},
      {"photo-seeding.jpg", 2401, 1351, LongestSide(560), 2},
      {"photo-friends.jpg", 1601, 2405, LongestSide(560), 2},
      {"photo-friends.jpg", 1601, 2405, LongestSide(1024), 1},
      {"photo-sunset.jpg", 2400, 1600, LongestSide(100), 4},
      {"photo-sunset.jpg", 2400, 1600, ByPercent(25), 2},
      {"photo-sunset.jpg", 2400, 1600, ByPercent(30), 1},
      {"photo-friends.jpg", 1601, 2405, FitIntoBox(2000, 3000), 1},  // enlarged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.photo);
    const TSize final = c.final(c.width, c.height);
    SCOPED_TRACE(testing::Message() << "final " << final.width << "x" << final.height);
    const Picture picture = LoadPicture(Fixture(c.photo), c.final);
    ASSERT_TRUE(picture.bitmap);
    EXPECT_EQ(picture.info.width, c.width);
    EXPECT_EQ(picture.info.height, c.height);
    EXPECT_EQ(picture.reduction, c.reduction);
    const int width = int(FreeImage_GetWidth(picture.bitmap.get()));
    const int height = int(FreeImage_GetHeight(picture.bitmap.get()));
    EXPECT_GE(width, std::min(final.width, c.width));
    EXPECT_GE(height, std::min(final.height, c.height));
    // The reduced size rounded to the nearest whole pixel.
    EXPECT_EQ(width, (c.width + c.reduction / 2) / c.reduction);
    EXPECT_EQ(height, (c.height + c.reduction / 2) / c.reduction);
    // Its note of the full size must not reach a saved file.
    EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_COMMENTS, picture.bitmap.get()), 0u);
  }
}

// Dropping the decoder's size notes once left an empty comments model, which
// the PNG and GIF writers walk past its end: a crash or a refused save.
TEST_F(PictureLoaderTest, LoadedPhotosCarryNoEmptyMetadataModelAndSaveAsPngAndGif) {
  const std::pair<const char*, FinalSize> loads[] = {{"orientation-1.jpg", {}},
                                                     {"photo-sunset.jpg", LongestSide(200)}};
  for (const auto& [photo, final] : loads) {
    const Picture picture = LoadPicture(Fixture(photo), final);
    ASSERT_TRUE(picture.bitmap);
    SCOPED_TRACE(testing::Message() << "reduction " << picture.reduction);
    for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model) {
      const auto md = static_cast<FREE_IMAGE_MDMODEL>(model);
      EXPECT_TRUE(FreeImage_GetMetadataCount(md, picture.bitmap.get()) > 0 ||
                  !test::HasMetadataModel(picture.bitmap.get(), md))
          << "empty model " << model;
    }
    FiBitmap palette(FreeImage_ColorQuantize(picture.bitmap.get(), FIQ_WUQUANT));
    for (const auto& [fif, dib] :
         {std::pair{FIF_PNG, picture.bitmap.get()}, std::pair{FIF_GIF, palette.get()}}) {
      FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0);
      EXPECT_TRUE(FreeImage_SaveToMemory(fif, dib, memory, 0));
      FreeImage_SeekMemory(memory, 0, SEEK_SET);
      FiBitmap back(FreeImage_LoadFromMemory(fif, memory, 0));
      FreeImage_CloseMemory(memory);
      ASSERT_TRUE(back);
      EXPECT_EQ(FreeImage_GetWidth(back.get()), FreeImage_GetWidth(picture.bitmap.get()));
    }
  }
}

TEST_F(PictureLoaderTest, ShrinkOnLoadOfATurnedPhotoUsesTheUprightSize) {
  // A portrait photograph stored on its side with orientation 6, as cameras write it.
  FiBitmap upright(FreeImage_Load(FIF_JPEG, Fixture("photo-friends.jpg").c_str(), 0));
  FiBitmap onSide(FreeImage_Rotate(upright.get(), 90, nullptr));
  AttachExifBlock(onSide.get(), ExifBlock(6, true));
  const std::string path = Path("on-side.jpg");
  ASSERT_TRUE(FreeImage_Save(FIF_JPEG, onSide.get(), path.c_str(), 95));

  const PictureInfo info = ReadPictureInfo(path);
  EXPECT_EQ(info.orientation, Orientation::RightTop);
  EXPECT_EQ(info.width, 1601);
  EXPECT_EQ(info.height, 2405);

  // 1601 x 2405 fitted into 136 x 122 is 81 x 122.
  const Picture picture = LoadPicture(path, FitIntoBox(136, 122));
  ASSERT_TRUE(picture.bitmap);
  EXPECT_EQ(picture.info.width, 1601);
  EXPECT_EQ(picture.info.height, 2405);
  EXPECT_EQ(picture.reduction, 4);
  EXPECT_EQ(FreeImage_GetWidth(picture.bitmap.get()), 400u);   // 1601 / 4, rounded
  EXPECT_EQ(FreeImage_GetHeight(picture.bitmap.get()), 601u);  // 2405 / 4, rounded

  // Upright: the thumbnail matches the one made from the upright photograph.
  const FiBitmap expected = Rescale(upright.get(), 81, 122, FILTER_BILINEAR);
  const FiBitmap thumbnail = Rescale(picture.bitmap.get(), 81, 122, FILTER_BILINEAR);
  EXPECT_GE(Psnr(expected.get(), thumbnail.get()), 30.0);
}

// The thumbnails made from the reduced decode stay close to those made from
// the whole picture, for the filters and sizes the jobs use.
TEST_F(PictureLoaderTest, ThumbnailsFromTheReducedDecodeMatchTheFullDecode) {
  struct Case {
    const char* what;
    FinalSize final;
    FREE_IMAGE_FILTER filter;
  };
  const Case cases[] = {
      {"thumb page cell, bilinear", FitIntoBox(136, 122), FILTER_BILINEAR},
      {"thumb page cell, bicubic", FitIntoBox(136, 122), FILTER_BICUBIC},
      {"thumb page cell, Lanczos", FitIntoBox(136, 122), FILTER_LANCZOS3},
      {"small cell, bicubic", FitIntoBox(80, 60), FILTER_BICUBIC},
      {"small cell, Lanczos", FitIntoBox(80, 60), FILTER_LANCZOS3},
      {"gallery thumbnail", LongestSide(100), FILTER_LANCZOS3},
      {"batch resize", LongestSide(560), FILTER_BICUBIC},
      {"batch resize, Catmull-Rom", LongestSide(560), FILTER_CATMULLROM},
  };
  for (const char* photo : {"photo-seeding.jpg", "photo-sunset.jpg", "photo-friends.jpg"}) {
    const Picture full = LoadPicture(Fixture(photo));
    ASSERT_TRUE(full.bitmap);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << photo << ", " << c.what);
      const Picture reduced = LoadPicture(Fixture(photo), c.final);
      ASSERT_TRUE(reduced.bitmap);
      EXPECT_GT(reduced.reduction, 1);
      const TSize size = c.final(full.info.width, full.info.height);
      const FiBitmap expected = Rescale(full.bitmap.get(), size.width, size.height, c.filter);
      const FiBitmap thumbnail = Rescale(reduced.bitmap.get(), size.width, size.height, c.filter);
      EXPECT_GE(Psnr(expected.get(), thumbnail.get()), 38.0);
    }
  }
}

TEST_F(PictureLoaderTest, SizeReadsFallBackToAFullLoadAndRefuseWhatIsNoPicture) {
  FiBitmap dib(FreeImage_Allocate(30, 20, 24));
  FiBitmap palette(FreeImage_ColorQuantize(dib.get(), FIQ_WUQUANT));
  // GIF has no header-only read in the library: its size comes from a full load.
  const std::pair<FREE_IMAGE_FORMAT, const char*> formats[] = {
      {FIF_BMP, "bmp"}, {FIF_PNG, "png"}, {FIF_TARGA, "tga"}, {FIF_GIF, "gif"}};
  for (const auto& [format, extension] : formats) {
    const std::string path = Path(std::string("plain.") + extension);
    FIBITMAP* source = format == FIF_GIF ? palette.get() : dib.get();
    ASSERT_TRUE(FreeImage_Save(format, source, path.c_str(), 0));
    SCOPED_TRACE(path);
    const PictureInfo info = ReadPictureInfo(path);
    EXPECT_TRUE(info.Valid());
    EXPECT_EQ(info.format, format);
    EXPECT_EQ(info.width, 30);
    EXPECT_EQ(info.height, 20);
  }

  test::WriteFileBytes(Path("not-a-picture.jpg"), "just text");
  std::filesystem::create_directory(Path("folder.jpg"));
  for (const std::string& path :
       {Path("missing.jpg"), Path("not-a-picture.jpg"), Path("folder.jpg")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(ReadPictureInfo(path).Valid());
    EXPECT_FALSE(LoadPicture(path, FitIntoBox(136, 122)).bitmap);
  }

  // A JPEG cut off after its header: its size is known, its pixels are not all there.
  const std::string whole = test::ReadFileBytes(Fixture("photo-sunset.jpg"));
  test::WriteFileBytes(Path("cut.jpg"), whole.substr(0, 2000));
  const PictureInfo cut = ReadPictureInfo(Path("cut.jpg"));
  EXPECT_EQ(cut.width, 2400);
  EXPECT_EQ(cut.height, 1600);
  LoadPicture(Path("cut.jpg"), FitIntoBox(136, 122));  // whatever it gives, it returns
}

// The JPEG decoder hands back a cut-off file with its missing part grey and
// says so only in a message: the picture must come marked, whatever the cut
// and whether the decoder reduces or not.
TEST_F(PictureLoaderTest, CutOffJpegsComeMarkedDamaged) {
  const std::string whole = test::ReadFileBytes(Fixture("photo-friends.jpg"));
  const Picture intact = LoadPicture(Fixture("photo-friends.jpg"), FitIntoBox(136, 122));
  ASSERT_TRUE(intact.bitmap);
  EXPECT_FALSE(intact.damaged);
  for (const int percent : {5, 25, 50, 75, 99}) {
    const std::string path = Path("cut-" + std::to_string(percent) + ".jpg");
    test::WriteFileBytes(path, whole.substr(0, whole.size() * percent / 100));
    for (const FinalSize& final : {FinalSize{}, FitIntoBox(136, 122)}) {
      SCOPED_TRACE(testing::Message() << percent << " %, " << (final ? "reduced" : "whole"));
      const Picture picture = LoadPicture(path, final);
      ASSERT_TRUE(picture.bitmap);
      EXPECT_TRUE(picture.damaged);
    }
  }
  const Picture fixture = LoadPicture(Fixture("photo-cut.jpg"));
  ASSERT_TRUE(fixture.bitmap);
  EXPECT_TRUE(fixture.damaged);
}

// Helper threads decode at once: each decode hears only its own decoder.
TEST_F(PictureLoaderTest, DamageIsTheMarkOfEachDecodeOnItsOwnThread) {
  constexpr int Threads = 4, Each = 12;
  std::vector<int> wrong(Threads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < Each; ++i) {
        const bool cut = (i + t) % 2 == 0;
        const Picture picture = LoadPicture(Fixture(cut ? "photo-cut.jpg" : "orientation-6.jpg"));
        if (!picture.bitmap || picture.damaged != cut) ++wrong[t];
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(Threads, 0));
}

TEST(DecodeDamageTest, OnlyWarningsOfLostPixelsCount) {
  struct Case {
    int format;
    const char* text;
    bool lost;
  };
  const Case cases[] = {
      {FIF_JPEG, "Premature end of JPEG file", true},
      {FIF_JPEG, "Corrupt JPEG data: premature end of data segment", true},
      {FIF_JPEG, "Corrupt JPEG data: bad Huffman code", true},
      {FIF_JPEG, "Corrupt JPEG data: bad arithmetic code", true},
      {FIF_JPEG, "Corrupt JPEG data: found marker 0xd9 instead of RST3", true},
      // Bytes skipped between segments, as many cameras leave them: every pixel is there.
      {FIF_JPEG, "Corrupt JPEG data: 2 extraneous bytes before marker 0xd9", false},
      {FIF_JPEG, "Corrupt JPEG data: bad ICC marker", false},
      {FIF_JPEG, "Warning: unknown JFIF revision number 3.01", false},
      {FIF_JPEG, "Not a JPEG file: starts with 0x68 0x69", false},  // refused anyway
      {FIF_PNG, "Premature end of JPEG file", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SaysPixelsWereLost(c.format, c.text), c.lost);
  }
}

}  // namespace
}  // namespace kivra
