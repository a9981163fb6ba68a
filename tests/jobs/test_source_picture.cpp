// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/source_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "core/picture_loader.h"
#include "core/picture_psnr.h"
#include "core/resampler.h"

namespace kivra {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(KIVRA_TEST_PICTURES) + "/" + name;
}

TSize SizeOf(FIBITMAP* dib) {
  return {static_cast<int>(FreeImage_GetWidth(dib)), static_cast<int>(FreeImage_GetHeight(dib))};
}

// No job makes pictures of the grey a cut-off JPEG decodes to.
TEST(LoadSourcePictureTest, ADamagedPictureGivesNoPixels) {
  for (const FinalSizeOf& finalSize : {FinalSizeOf{}, LongestSide(40)}) {
    const SourcePicture picture =
        LoadSourcePicture(Fixture("photo-cut.jpg"), FormatUnknown, finalSize);
    EXPECT_FALSE(picture.bitmap);
    EXPECT_TRUE(picture.damaged);
    EXPECT_EQ(picture.format, FIF_JPEG);
  }
}

// Averaged down from the whole decode, a photograph has the size the reduced
// decode would give, and its thumbnail is at least as close to the one made
// from every pixel as the reduced decode's.
TEST(ShrunkLikeTheDecoderTest, MatchesTheReducedDecodeInSizeAndBeatsItInLikeness) {
  const struct {
    const char* photo;
    int longest;  // of the final size
  } cases[] = {{"photo-seeding.jpg", 100}, {"photo-sunset.jpg", 100}, {"photo-friends.jpg", 100},
               {"photo-friends.jpg", 200}, {"photo-sunset.jpg", 560}, {"orientation-6.jpg", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.photo << " to " << c.longest);
    const FinalSizeOf finalSize = LongestSide(c.longest);
    const SourcePicture full = LoadSourcePicture(Fixture(c.photo));
    ASSERT_TRUE(full.bitmap);
    const TSize final = finalSize(full.stored.width, full.stored.height);
    const SourcePicture reduced = LoadSourcePicture(Fixture(c.photo), FormatUnknown, finalSize);
    ASSERT_GT(reduced.reduction, 1);

    const SourcePicture shrunk = ShrunkLikeTheDecoder(full, final);
    ASSERT_TRUE(shrunk.bitmap);
    EXPECT_EQ(shrunk.reduction, reduced.reduction);
    EXPECT_EQ(shrunk.stored, full.stored);
    EXPECT_EQ(shrunk.format, FIF_JPEG);
    EXPECT_EQ(SizeOf(shrunk.bitmap.get()), SizeOf(reduced.bitmap.get()));

    const auto thumbnail = [&](const SourcePicture& from) {
      return Rescale(from.bitmap.get(), final.width, final.height, FILTER_LANCZOS3);
    };
    const FiBitmap expected = thumbnail(full);
    const double fromShrunk = Psnr(expected.get(), thumbnail(shrunk).get());
    EXPECT_GE(fromShrunk, 45.0);
    EXPECT_GE(fromShrunk, Psnr(expected.get(), thumbnail(reduced).get()));
  }
}

TEST(ShrunkLikeTheDecoderTest, NothingWhereTheDecoderWouldNotDeliverFewerPixels) {
  const SourcePicture full = LoadSourcePicture(Fixture("photo-sunset.jpg"));
  ASSERT_TRUE(full.bitmap);
  // Too large a final size for any reduction.
  EXPECT_FALSE(ShrunkLikeTheDecoder(full, full.stored).bitmap);
  // Already decoded as small as that final size allows.
  const FinalSizeOf finalSize = LongestSide(100);
  const TSize final = finalSize(full.stored.width, full.stored.height);
  const SourcePicture reduced =
      LoadSourcePicture(Fixture("photo-sunset.jpg"), FormatUnknown, finalSize);
  EXPECT_FALSE(ShrunkLikeTheDecoder(reduced, final).bitmap);
  // A picture the decoder cannot shrink; and no picture at all.
  const SourcePicture tiff = LoadSourcePicture(Fixture("orientation-1.tif"));
  ASSERT_TRUE(tiff.bitmap);
  EXPECT_FALSE(ShrunkLikeTheDecoder(tiff, {2, 2}).bitmap);
  EXPECT_FALSE(ShrunkLikeTheDecoder(SourcePicture{}, final).bitmap);
}

// What the prefetch pipeline counts against its bound for one picture.
TEST(EstimatedWorkingBytesTest, CountsTheDecodeAndAResultOfItsOwn) {
  const std::string sunset = Fixture("photo-sunset.jpg");  // 2400 x 1600
  const std::size_t whole = 4u * 2400 * 1600;
  const struct {
    const char* what;
    FinalSizeOf finalSize;
    WorkingResult result;
    std::size_t bytes;
  } cases[] = {
      {"converted at full size", {}, WorkingResult::Apart, 2 * whole},
      {"a copy of the decoded pixels", {}, WorkingResult::TheDecode, whole},
      {"reduced to 560, decoded at 1/2", LongestSide(560), WorkingResult::Apart,
       4u * (1200 * 800 + 560 * 373)},
      {"enlarged", ByPercent(200), WorkingResult::Apart, whole + 4u * 4800 * 3200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EstimatedWorkingBytes(sunset, c.finalSize, c.result), c.bytes);
  }
  EXPECT_EQ(EstimatedWorkingBytes(Fixture("no-such-picture.jpg")), 0u);
}

}  // namespace
}  // namespace kivra
