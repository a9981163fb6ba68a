// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/cached_thumbnail.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>

#include "colour_viewer.h"
#include "test_support.h"
#include "upright_fixture.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

class CachedThumbnailTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The cache is rooted in the test's temporary folder, which exists only once the base SetUp
    // has run.
    cache_ = TThumbnailCache(Path("thumbnails"));
  }
  std::string Copy(const std::string& fixture, const std::string& name) {
    // Copied into the temporary folder so the cached thumbnail refers to a file the test owns.
    fs::copy_file(test::TurnedFixture(fixture), Path(name));
    return Path(name);
  }
  std::string Stored(const std::string& path) const {
    return cache_.FilePath(path, ThumbnailFolder::Normal);
  }
  static FiBitmap Load(const std::string& png) {
    // FiBitmap holds the loaded bitmap and tests false when the load fails, which the ASSERT_TRUE
    // catches.
    return FiBitmap(FreeImage_Load(FIF_PNG, png.c_str(), 0));
  }

  TThumbnailCache cache_{""};
};

TEST_F(CachedThumbnailTest, UprightAndStoredForTheNextTime) {
  // Each of the eight EXIF orientations must give the same upright picture. A 4:3 picture asked
  // for at 32 is shown at 32 by 24.
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const std::string path = Copy("orientation-" + std::to_string(orientation) + ".jpg",
                                  "turned " + std::to_string(orientation) + ".jpg");
    const QImage shown = CachedThumbnail(path, cache_, 32);
    EXPECT_EQ(shown.size(), QSize(32, 24));
    // Stored as large as the folder allows, never enlarged.
    const FiBitmap stored = Load(Stored(path));
    ASSERT_TRUE(stored);
    EXPECT_EQ(FreeImage_GetWidth(stored.get()), 64u);
    EXPECT_EQ(FreeImage_GetHeight(stored.get()), 48u);
    test::ExpectUprightQuarters(stored.get());
    // The stored PNG records the upright width in its Thumb::Image::Width text.
    EXPECT_EQ(QImage(QString::fromStdString(Stored(path))).text("Thumb::Image::Width"), "64");
  }
}

TEST_F(CachedThumbnailTest, ACurrentThumbnailIsUsedAndAStaleOneMadeAgain) {
  const std::string path = Copy("photo-sunset.jpg", "sunset.jpg");
  ThumbnailSource source;
  // StatThumbnailSource gives the photograph's modification time, which the stored thumbnail is
  // matched against.
  ASSERT_TRUE(StatThumbnailSource(path, source));
  // A thumbnail no decode of the photograph gives: whoever wrote it, it is used.
  FiBitmap magenta(FreeImage_Allocate(40, 30, 24));
  RGBQUAD colour{255, 0, 255, 255};
  FreeImage_FillBackground(magenta.get(), &colour);
  // Written for the current modification time, this thumbnail is returned as it is, magenta, with
  // no check against the photograph's pixels.
  ASSERT_TRUE(cache_.Write(source, ThumbnailFolder::Normal, magenta.get(), {40, 30}));
  EXPECT_EQ(CachedThumbnail(path, cache_, 64).pixel(20, 15), qRgb(255, 0, 255));

  // Moving the photograph's time 60 seconds later makes the stored thumbnail stale. It is decoded
  // again, stored with the new time at 128 on its long side in the normal folder, and shown at the
  // requested 64.
  const utimbuf later{source.mtime + 60, source.mtime + 60};
  ASSERT_EQ(::utime(path.c_str(), &later), 0);
  const QImage remade = CachedThumbnail(path, cache_, 64);
  EXPECT_EQ(std::max(remade.width(), remade.height()), 64);
  EXPECT_NE(remade.pixel(remade.width() / 2, remade.height() / 2), qRgb(255, 0, 255));
  const QImage rewritten(QString::fromStdString(Stored(path)));
  EXPECT_EQ(rewritten.text("Thumb::MTime"), QString::number(source.mtime + 60));
  EXPECT_EQ(std::max(rewritten.width(), rewritten.height()), 128);
}

TEST_F(CachedThumbnailTest, NoThumbnailForWhatIsNoPictureOrLiesInTheCache) {
  test::WriteFileBytes(Path("notes.jpg"), "not a picture at all");
  fs::create_directories(Path("thumbnails/normal"));
  const std::string inCache = Path("thumbnails/normal/0123.png");
  fs::copy_file(test::TurnedFixture("orientation-1.jpg"), inCache);
  const std::string cut = Copy("photo-cut.jpg", "cut.jpg");
  // Undecodable bytes, a missing file, a file inside the cache's own folder and a cut photograph
  // each give a null image, and none of them is stored.
  for (const std::string& path : {Path("notes.jpg"), Path("missing.jpg"), inCache, cut}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(CachedThumbnail(path, cache_, 64).isNull());
    EXPECT_FALSE(fs::exists(Stored(path)));
  }
}

// Thumbnails are sRGB: a wide-gamut photograph's looks as the photograph does.
TEST_F(CachedThumbnailTest, ColoursAsTheirProfilesDescribeThem) {
  for (const test::ColourSource& source : test::ColourSources) {
    SCOPED_TRACE(source.file);
    const std::string path = test::ColourFixture(source.file);
    ASSERT_FALSE(CachedThumbnail(path, cache_, 128).isNull());
    const test::ViewedPicture seen = test::ViewPicture(Stored(path));
    ASSERT_TRUE(seen.Valid());
    // The stored thumbnail carries no colour profile, so its pixels must already be sRGB.
    EXPECT_TRUE(seen.profile.empty());
    const auto distances = test::PatchDistances(test::ViewSource(source), seen);
    // Each patch must lie within a distance of 4.0 of the source picture's colour as its profile
    // describes it.
    for (int i = 0; i < test::PatchCount; ++i) EXPECT_LE(distances[i], 4.0) << "patch " << i;
  }
}

}  // namespace
}  // namespace kivra
