// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include "core/decoder_wall.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/exif_orientation.h"
#include "core/image_formats.h"
#include "core/metadata.h"
#include "core/picture_loader.h"
#include "core/wall_answer.h"
#include "test_support.h"

namespace kivra {
namespace {

std::string Corpus(const std::string& name) { return std::string(KIVRA_FUZZ_CORPUS) + "/" + name; }

// Sums the tags of each metadata model whose enum value lies from FIMD_COMMENTS to FIMD_EXIF_RAW.
// Only the totals are compared, not the tags themselves.
std::size_t TagCount(FIBITMAP* dib) {
  std::size_t count = 0;
  for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model)
    count += FreeImage_GetMetadataCount(FREE_IMAGE_MDMODEL(model), dib);
  return count;
}

// Checks a bitmap from the wall against one decoded in this process: header fields, tag count,
// profile size and palette, and with withPixels the raw bits. Passing false also requires that the
// bitmap has no pixels, as Info mode returns it.
void ExpectSamePicture(FIBITMAP* expected, FIBITMAP* actual, bool withPixels) {
  ASSERT_TRUE(expected && actual);
  EXPECT_EQ(FreeImage_GetImageType(actual), FreeImage_GetImageType(expected));
  EXPECT_EQ(FreeImage_GetWidth(actual), FreeImage_GetWidth(expected));
  EXPECT_EQ(FreeImage_GetHeight(actual), FreeImage_GetHeight(expected));
  EXPECT_EQ(FreeImage_GetBPP(actual), FreeImage_GetBPP(expected));
  EXPECT_EQ(FreeImage_GetColorsUsed(actual), FreeImage_GetColorsUsed(expected));
  EXPECT_EQ(FreeImage_GetTransparencyCount(actual), FreeImage_GetTransparencyCount(expected));
  // Without pixels the library cannot look at the alpha channel.
  if (withPixels) EXPECT_EQ(FreeImage_IsTransparent(actual), FreeImage_IsTransparent(expected));
  EXPECT_EQ(FreeImage_GetDotsPerMeterX(actual), FreeImage_GetDotsPerMeterX(expected));
  EXPECT_EQ(TagCount(actual), TagCount(expected));
  EXPECT_EQ(FreeImage_GetICCProfile(actual)->size, FreeImage_GetICCProfile(expected)->size);
  EXPECT_EQ(bool(FreeImage_HasPixels(actual)), withPixels);
  if (FreeImage_GetPalette(expected))
    EXPECT_EQ(std::memcmp(FreeImage_GetPalette(actual), FreeImage_GetPalette(expected),
                          FreeImage_GetColorsUsed(expected) * sizeof(RGBQUAD)),
              0);
  // The compare spans the expected pitch times the height, so any padding at the end of each row
  // is compared too. Equal width and bits per pixel, checked above, give both bitmaps the same
  // pitch.
  if (withPixels)
    EXPECT_EQ(
        std::memcmp(FreeImage_GetBits(actual), FreeImage_GetBits(expected),
                    std::size_t(FreeImage_GetPitch(expected)) * FreeImage_GetHeight(expected)),
        0);
}

// The first list must go through the helper, the second is decoded in this process. Any walled
// decode also needs the helper program's path to be known.
TEST(DecoderWallTest, TheLibrarysOwnCodecsAreWalledTheWellKeptLibrariesAreNot) {
  for (const int format : {FIF_BMP, FIF_ICO, FIF_GIF, FIF_TARGA, FIF_PSD, FIF_PICT, FIF_RAS,
                           FIF_XBM, FIF_XPM, FIF_PCX, FIF_PPM, FIF_LBM, FIF_EXR, FIF_DDS})
    EXPECT_TRUE(DecodesBehindWall(format)) << format;
  for (const int format : {FIF_JPEG, FIF_PNG, FIF_TIFF, FIF_WEBP, FIF_JP2, FIF_RAW})
    EXPECT_FALSE(DecodesBehindWall(format)) << format;
  EXPECT_FALSE(WallHelperPath().empty());
}

// Each file goes through the wall twice. Picture mode must give the same pixels as FreeImage_Load
// here, and Info mode the same header with no pixels.
TEST(DecoderWallTest, WalledPicturesComeBackAsTheLibraryDecodesThem) {
  for (const char* name : {"rgb.bmp", "rgb.ppm", "rgb.tga", "two-frames.gif", "two-sizes.ico"}) {
    SCOPED_TRACE(name);
    const std::string path = Corpus(name);
    const int format = ReadableImageFormat(path);
    FiBitmap here(FreeImage_Load(FREE_IMAGE_FORMAT(format), path.c_str(), 0));
    WallAnswer walled = DecodeBehindWall(path, {format, 0, WallMode::Picture});
    EXPECT_EQ(walled.outcome, WallOutcome::Decoded);
    ExpectSamePicture(here.get(), walled.bitmap.get(), true);
    WallAnswer info = DecodeBehindWall(path, {format, 0, WallMode::Info});
    EXPECT_EQ(info.outcome, WallOutcome::Decoded);
    ExpectSamePicture(here.get(), info.bitmap.get(), false);
  }
}

// Index 1 is the second of two icons. Index 2 lies past the end, so no bitmap comes back, yet the
// count of 2 is still reported.
TEST(DecoderWallTest, IconPagesComeOneByOneWithTheirCount) {
  const std::string path = Corpus("two-sizes.ico");
  WallAnswer second = DecodeBehindWall(path, {FIF_ICO, 0, WallMode::IconPage, 1});
  EXPECT_EQ(second.outcome, WallOutcome::Decoded);
  EXPECT_EQ(second.pageCount, 2);
  ASSERT_TRUE(second.bitmap);
  WallAnswer beyond = DecodeBehindWall(path, {FIF_ICO, 0, WallMode::IconPage, 2});
  EXPECT_FALSE(beyond.bitmap);
  EXPECT_EQ(beyond.pageCount, 2);
}

class DecoderWallFilesTest : public test::TempDirTest {};

TEST_F(DecoderWallFilesTest, UnreadableAndOversizedPicturesGiveNoPicture) {
  const std::string damaged = Path("damaged.bmp");
  // The two BMP signature bytes followed by 60 bytes of 0x7f. Whatever the outcome, the wall must
  // give no bitmap. A missing file counts as NotLoaded rather than as a failed decode.
  test::WriteFileBytes(damaged, std::string("BM") + std::string(60, '\x7f'));
  EXPECT_FALSE(DecodeBehindWall(damaged, {FIF_BMP, 0, WallMode::Picture}).bitmap);
  EXPECT_EQ(DecodeBehindWall(Path("missing.bmp"), {FIF_BMP, 0, WallMode::Picture}).outcome,
            WallOutcome::NotLoaded);

  const PictureLimits before = ActivePictureLimits();
  // A 40-pixel cap is below the file's 48 pixels, so the wall refuses it. The earlier limits are
  // put back before the checks, so later tests do not run under this cap.
  SetActivePictureLimits({40, 1000});  // it has 8 x 6 pixels
  const WallAnswer big = DecodeBehindWall(Corpus("rgb.bmp"), {FIF_BMP, 0, WallMode::Picture});
  SetActivePictureLimits(before);
  EXPECT_FALSE(big.bitmap);
  EXPECT_EQ(big.outcome, WallOutcome::Refused);
}

// The colour management reads the profile from the rebuilt picture.
TEST_F(DecoderWallFilesTest, AColourProfileComesBackWithThePicture) {
  FiBitmap rgb(FreeImage_Allocate(5, 3, 24));
  std::vector<std::uint8_t> profile(400);
  // Byte i holds i * 7 modulo 256, a pattern rather than one repeated byte, so bytes out of place
  // show in the compare below.
  for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = std::uint8_t(i * 7);
  FreeImage_CreateICCProfile(rgb.get(), profile.data(), long(profile.size()));
  const std::string path = Path("tagged.psd");
  {
#ifdef __SANITIZE_ADDRESS__
    // The library's PSD writer leaks a small block of its own.
    __lsan::ScopedDisabler libraryLeak;
#endif
    ASSERT_TRUE(FreeImage_Save(FIF_PSD, rgb.get(), path.c_str(), 0));
  }
  FiBitmap here(FreeImage_Load(FIF_PSD, path.c_str(), 0));
  // Loading here first proves that the PSD file itself holds all 400 bytes. A profile missing from
  // the wall's answer can then only come from the wall.
  ASSERT_EQ(FreeImage_GetICCProfile(here.get())->size, long(profile.size()));
  WallAnswer walled = DecodeBehindWall(path, {FIF_PSD, 0, WallMode::Picture});
  ASSERT_TRUE(walled.bitmap);
  const FIICCPROFILE* back = FreeImage_GetICCProfile(walled.bitmap.get());
  ASSERT_EQ(back->size, long(profile.size()));
  EXPECT_EQ(std::memcmp(back->data, profile.data(), profile.size()), 0);
}

TEST_F(DecoderWallFilesTest, AStoppedJobKillsItsHelper) {
  // Zeros named as a picture the library's reader loops on.
  const std::string path = Path("zeros.pict");
  test::WriteFileBytes(path, std::string(18, '\0'));
  std::atomic<bool> stop{false};
  WallOutcome outcome = WallOutcome::Decoded;
  std::thread decoding([&] {
    WallStopScope scope(stop);
    outcome = DecodeBehindWall(path, {FIF_PICT, 0, WallMode::Picture}).outcome;
  });
  // The flag may be set before the helper even starts. WallStopScope makes the decode on that
  // thread watch the flag; without it the looping reader would never return.
  stop = true;
  decoding.join();
  EXPECT_EQ(outcome, WallOutcome::Stopped);
}

// The crafted files that once crashed the program, hung it or took gigabytes,
// through the loader's every door, under limits that do not hang on the
// machine's memory (the default quarter of it lets a 30000 x 30000 BMP pass
// on 24 GB, and a helper then decodes its black pixels).
TEST(DecoderWallRegressionsTest, EachEndsWithoutAPictureOrAsAPictureWithinTheLimits) {
  const PictureLimits before = ActivePictureLimits();
  // The default pixel cap, with the second limit set to 4 << 30 instead of the default.
  const PictureLimits limits{DefaultPictureLimits().maxPixels, std::int64_t{4} << 30};
  SetActivePictureLimits(limits);
  for (const auto& entry : std::filesystem::directory_iterator(KIVRA_PICTURE_REGRESSIONS)) {
    const std::string path = entry.path().string();
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    // Every file goes through every entry point: header reading, a load scaled to a longest side
    // of 32, and the first icon page. Only the scaled load's result is checked; the others must
    // simply return.
    ReadPictureInfo(path);
    const Picture picture = LoadPicture(path, LongestSide(32));
    if (picture.bitmap)
      EXPECT_TRUE(WithinPictureLimits(picture.info.width, picture.info.height, 4, limits));
    // Those that claim a huge size or loop for ever give nothing.
    if (name.find("squared") != std::string::npos || name.find("zero") != std::string::npos ||
        name.find("65283") != std::string::npos)
      EXPECT_FALSE(picture.bitmap);
    LoadIconPage(path, 0);
  }
  SetActivePictureLimits(before);
}

// The parent's side of the answer, through a block as the helper writes it.
class WallAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory file takes the place of the block the helper writes its answer into. Block reads
    // all capacity_ bytes back from offset 0.
    fd_ = int(memfd_create("test-answer", MFD_CLOEXEC));
    ASSERT_GE(fd_, 0);
    ASSERT_EQ(ftruncate(fd_, off_t(capacity_)), 0);
  }
  void TearDown() override { close(fd_); }
  std::vector<std::uint8_t> Block() {
    std::vector<std::uint8_t> bytes(capacity_);
    EXPECT_EQ(pread(fd_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    return bytes;
  }

  // limits_ is declared before capacity_ so that it is initialised first. WallAnswerCapacity sizes
  // the block from these limits.
  PictureLimits limits_{1 << 20, 16 << 20};
  std::size_t capacity_ = WallAnswerCapacity(limits_);
  int fd_ = -1;
};

TEST_F(WallAnswerTest, PaletteProfileAndTagsTravelWithThePixels) {
  // An 8-bit picture with a full 256-entry palette, a three-entry transparency table, a 600-byte
  // profile, an EXIF orientation tag, a comment and a resolution. Every part the answer carries is
  // therefore set to something other than the default.
  FiBitmap dib(FreeImage_Allocate(7, 5, 8));
  RGBQUAD* palette = FreeImage_GetPalette(dib.get());
  for (int i = 0; i < 256; ++i) palette[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
  for (unsigned y = 0; y < 5; ++y)
    for (unsigned x = 0; x < 7; ++x) FreeImage_GetScanLine(dib.get(), int(y))[x] = BYTE(x * 9 + y);
  BYTE alpha[3] = {0, 128, 255};
  FreeImage_SetTransparencyTable(dib.get(), alpha, 3);
  std::vector<std::uint8_t> profile(600, 0x42);
  FreeImage_CreateICCProfile(dib.get(), profile.data(), long(profile.size()));
  FITAG* turn = FreeImage_CreateTag();
  // Value 6 must come back as RightTop. That shows the tag's type, count and value survive the
  // trip, not only its key.
  WORD right = 6;
  FreeImage_SetTagKey(turn, "Orientation");
  FreeImage_SetTagID(turn, 0x0112);
  FreeImage_SetTagType(turn, FIDT_SHORT);
  FreeImage_SetTagCount(turn, 1);
  FreeImage_SetTagLength(turn, 2);
  FreeImage_SetTagValue(turn, &right);
  FreeImage_SetMetadata(FIMD_EXIF_MAIN, dib.get(), "Orientation", turn);
  FreeImage_DeleteTag(turn);
  SetTextTag(dib.get(), FIMD_COMMENTS, "Comment", "made here");
  FreeImage_SetDotsPerMeterX(dib.get(), 2835);

  // The page count of 3 and the two messages go in beside the bitmap and must come out unchanged.
  ASSERT_TRUE(WriteWallAnswer(fd_, capacity_, WallStatus::Decoded, dib.get(), 3, true,
                              {"FreeImage", "GIF: a note"}));
  const std::vector<std::uint8_t> block = Block();
  WallReading reading = ReadWallAnswer(block.data(), block.size(), limits_);
  ASSERT_TRUE(reading.wellFormed);
  EXPECT_EQ(reading.pageCount, 3);
  EXPECT_EQ(reading.messages, (std::vector<std::string>{"FreeImage", "GIF: a note"}));
  ExpectSamePicture(dib.get(), reading.bitmap.get(), true);
  EXPECT_EQ(std::memcmp(FreeImage_GetICCProfile(reading.bitmap.get())->data, profile.data(),
                        profile.size()),
            0);
  EXPECT_EQ(ExifOrientation(reading.bitmap.get()), Orientation::RightTop);
}

TEST_F(WallAnswerTest, AnAnswerCutShortOrBeyondTheLimitsBuildsNothing) {
  FiBitmap dib(FreeImage_Allocate(64, 64, 32));
  ASSERT_TRUE(WriteWallAnswer(fd_, capacity_, WallStatus::Decoded, dib.get(), 0, true, {}));
  std::vector<std::uint8_t> block = Block();
  // Every cut of the header and of the pixels.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{10}, std::size_t{100}, std::size_t{64 * 64 * 4}})
    EXPECT_FALSE(ReadWallAnswer(block.data(), size, limits_).wellFormed) << size;
  // A cap of 64 * 63 = 4032 pixels is one row short of this picture's 4096, so no bitmap is built.
  EXPECT_FALSE(ReadWallAnswer(block.data(), block.size(), {64 * 63, 1 << 20}).bitmap);
  block[0] ^= 1;  // not an answer at all
  EXPECT_FALSE(ReadWallAnswer(block.data(), block.size(), limits_).wellFormed);
}

}  // namespace
}  // namespace kivra
