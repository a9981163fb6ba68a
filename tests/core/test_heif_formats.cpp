// SPDX-License-Identifier: GPL-3.0-or-later
// HEIF and AVIF pictures through the loader: format, size read from the
// header alone, upright pixels, alpha, the Exif block that travels with them.

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <optional>
#include <span>
#include <string>

#include "core/exif_orientation.h"
#include "core/fi_bitmap.h"
#include "core/heif_plugin.h"
#include "core/image_formats.h"
#include "core/picture_limits.h"
#include "core/picture_loader.h"
#include "test_support.h"
#include "upright_fixture.h"

namespace kivra {
namespace {

struct HeifFixture {
  const char* name;
  int (*format)();
  bool alpha;
  bool exif;  // carries an Exif block that states orientation 6
};

// The four quarters of the orientation fixtures, 64 x 48 upright; the turned
// one is stored 48 x 64 with irot/imir boxes and an Exif orientation of 6.
const HeifFixture Fixtures[] = {
    {"quarters.heic", HeifFormat, false, false},
    {"quarters-turned.heic", HeifFormat, false, true},
    {"quarters-alpha.heic", HeifFormat, true, false},
    {"quarters.avif", AvifFormat, false, false},
};

int RawExifOrientation(FIBITMAP* dib) {
  FITAG* raw = nullptr;
  if (!FreeImage_GetMetadata(FIMD_EXIF_RAW, dib, "ExifRaw", &raw) || !raw) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(FreeImage_GetTagValue(raw));
  return ReadTiffOrientationTag(std::span(bytes, FreeImage_GetTagLength(raw)).subspan(6));
}

int AlphaAt(FIBITMAP* dib, int x, int yFromTop) {
  const BYTE* row = FreeImage_GetScanLine(dib, FreeImage_GetHeight(dib) - 1 - yFromTop);
  return row[x * 4 + FI_RGBA_ALPHA];
}

TEST(HeifFormats, FixturesLoadUprightAtTheirShownSizeWithAlphaKept) {
  for (const HeifFixture& fixture : Fixtures) {
    const std::string path = test::TurnedFixture(fixture.name);
    SCOPED_TRACE(path);
    ASSERT_NE(fixture.format(), FormatUnknown);
    EXPECT_EQ(ReadableImageFormat(path), fixture.format());

    // The header alone gives the size as shown, before any pixel is decoded.
    FiBitmap header(
        FreeImage_Load(FREE_IMAGE_FORMAT(fixture.format()), path.c_str(), FIF_LOAD_NOPIXELS));
    ASSERT_TRUE(header);
    EXPECT_FALSE(FreeImage_HasPixels(header.get()));
    const std::optional<TSize> declared = DeclaredPictureSize(path, fixture.format());
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->width, 64);
    EXPECT_EQ(declared->height, 48);
    const PictureInfo info = ReadPictureInfo(path);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.orientation, Orientation::TopLeft);

    const Picture picture = LoadPicture(path);
    ASSERT_TRUE(picture.bitmap);
    EXPECT_EQ(picture.info.format, fixture.format());
    test::ExpectUprightQuarters(picture.bitmap.get());
    ASSERT_EQ(FreeImage_GetBPP(picture.bitmap.get()), fixture.alpha ? 32u : 24u);
    if (fixture.alpha) {
      EXPECT_EQ(AlphaAt(picture.bitmap.get(), 16, 12), 255);
      EXPECT_EQ(AlphaAt(picture.bitmap.get(), 48, 36), 0);
    }
    // The Exif block travels, but no longer turns what is upright already.
    EXPECT_EQ(RawExifOrientation(picture.bitmap.get()), fixture.exif ? 1 : 0);
    EXPECT_EQ(ExifOrientation(picture.bitmap.get()), Orientation::TopLeft);
  }
}

class HeifFiles : public test::TempDirTest {};

TEST_F(HeifFiles, ContentWinsOverTheNameAndPicturesBeyondTheLimitsAreRefused) {
  const std::string heic = test::ReadFileBytes(test::TurnedFixture("quarters.heic"));
  const std::string avif = test::ReadFileBytes(test::TurnedFixture("quarters.avif"));
  test::WriteFileBytes(Path("heif-named.jpg"), heic);
  test::WriteFileBytes(Path("heif-named.avif"), heic);
  test::WriteFileBytes(Path("avif-named.heic"), avif);
  EXPECT_EQ(ReadableImageFormat(Path("heif-named.jpg")), HeifFormat());
  EXPECT_EQ(ReadableImageFormat(Path("heif-named.avif")), HeifFormat());
  EXPECT_EQ(ReadableImageFormat(Path("avif-named.heic")), AvifFormat());
  // Cut after the file type box: no picture, and the load fails quietly.
  test::WriteFileBytes(Path("cut.heic"), heic.substr(0, 40));
  EXPECT_EQ(ReadableImageFormat(Path("cut.heic")), HeifFormat());
  EXPECT_FALSE(ReadPictureInfo(Path("cut.heic")).Valid());
  EXPECT_FALSE(LoadPicture(Path("cut.heic")).bitmap);

  const PictureLimits before = ActivePictureLimits();
  SetActivePictureLimits({64 * 48 - 1, before.maxBytes});
  EXPECT_FALSE(MayDecodePicture(test::TurnedFixture("quarters.heic"), HeifFormat()));
  EXPECT_FALSE(LoadPicture(test::TurnedFixture("quarters.avif")).bitmap);
  SetActivePictureLimits({64 * 48, before.maxBytes});
  EXPECT_TRUE(LoadPicture(test::TurnedFixture("quarters.avif")).bitmap);
  SetActivePictureLimits(before);
}

}  // namespace
}  // namespace kivra
