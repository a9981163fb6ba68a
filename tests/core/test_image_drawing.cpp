// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_drawing.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/fi_bitmap.h"
#include "image_fixtures.h"
#include "test_support.h"
#include "upright_fixture.h"

namespace kivra {
namespace {

// Red and Blue are the tile's colours; Grey is the background that DrawBitmap must leave wherever
// the picture does not reach.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Grey = qRgb(128, 128, 128);

// Scans row by row from the top and left to right, so the tests can compare the result with a list
// in that order.
std::vector<std::pair<int, int>> PixelsOf(const QImage& image, QRgb colour) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) found.emplace_back(x, y);
  return found;
}

// Each test gets a 100 x 100 PNG tile whose only pure red pixel, going by the expected positions
// below, is its top-left corner, so every red pixel found marks where one tile starts.
class TileImageTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    tile_ = Path("tile.png");
    // An assertion in SetUp ends the test before its body runs, so no test tiles a file that
    // failed to save.
    ASSERT_TRUE(test::SaveBitmap(test::MakeCornerBitmap(100, 100, Blue, Red), FIF_PNG, tile_));
  }
  std::string tile_;
};

// The area spans x 50 to 250 and y 50 to 150; tiles start at multiples of 100 from the surface
// origin, so columns at 0, 100 and 200 and rows at 0 and 100 touch it, giving six corners.
TEST_F(TileImageTest, TilesWholePicturesFromTheSurfaceOrigin) {
  QImage surface(400, 300, QImage::Format_RGB888);
  surface.fill(Qt::white);
  // The area starts at 50,50, yet the tiles are anchored at the surface's origin.
  EXPECT_EQ(TileImage(surface, {50, 50, 250, 150}, tile_), TileResult::Drawn);
  const std::vector<std::pair<int, int>> corners = {{0, 0},   {100, 0},   {200, 0},
                                                    {0, 100}, {100, 100}, {200, 100}};
  EXPECT_EQ(PixelsOf(surface, Red), corners);
  // The last column and row are whole pictures, not cut at the area's edge.
  EXPECT_EQ(surface.pixel(299, 199), Blue);
  EXPECT_EQ(surface.pixel(300, 0), qRgb(255, 255, 255));
  EXPECT_EQ(surface.pixel(0, 200), qRgb(255, 255, 255));
}

TEST_F(TileImageTest, SurfaceEdgeCutsTheLastTiles) {
  // Tiles at 0, 100 and 200 across and 0 and 100 down are six tiles; the surface ends at 250 x
  // 150, so the last ones are cut and no white is left.
  QImage surface(250, 150, QImage::Format_RGB888);
  surface.fill(Qt::white);
  EXPECT_EQ(TileImage(surface, {0, 0, 250, 150}, tile_), TileResult::Drawn);
  EXPECT_EQ(PixelsOf(surface, Red).size(), 6u);
  EXPECT_TRUE(PixelsOf(surface, qRgb(255, 255, 255)).empty());
}

TEST_F(TileImageTest, EmptyAreaDrawsNothing) {
  QImage surface(50, 50, QImage::Format_RGB888);
  surface.fill(Qt::white);
  const QImage before = surface.copy();
  // A zero-height area still reports Drawn, yet no pixel changes.
  EXPECT_EQ(TileImage(surface, {0, 0, 50, 0}, tile_), TileResult::Drawn);
  EXPECT_EQ(surface, before);
}

// Each of the eight Exif orientation fixtures is stored turned or mirrored; TileImage must apply
// the tag so the 64 x 48 surface shows the quarters upright, checked through SurfaceToBitmap with
// the shared checker.
TEST_F(TileImageTest, TurnedPhotosAreTiledUpright) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const std::string name = "orientation-" + std::to_string(orientation) + ".jpg";
    SCOPED_TRACE(name);
    QImage surface(64, 48, QImage::Format_RGB888);
    surface.fill(Qt::white);
    EXPECT_EQ(TileImage(surface, {0, 0, 64, 48}, test::TurnedFixture(name)), TileResult::Drawn);
    const FiBitmap tiled(SurfaceToBitmap(surface));
    test::ExpectUprightQuarters(tiled.get());
  }
}

TEST(FillAreaTest, FillsTheRectangleWithTheColour) {
  QImage surface(10, 10, QImage::Format_RGB888);
  surface.fill(Qt::white);
  // 0x00336699 read as BBGGRR gives red 0x99, green 0x66 and blue 0x33; the arguments are x, y,
  // width and height, so x runs 2 to 5 and y 3 to 7.
  FillArea(surface, 2, 3, 4, 5, 0x00336699);  // 0x00BBGGRR
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(surface.pixel(x, y), inside ? qRgb(0x99, 0x66, 0x33) : qRgb(255, 255, 255))
          << x << "," << y;
    }
  // A 6 x 6 square at -5,-5 covers -5 to 0 on both axes, so only pixel 0,0 lies on the surface.
  FillArea(surface, -5, -5, 6, 6, 0);  // clipped at the surface's corner
  EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(surface.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(DrawBitmapTest, DrawsEveryDepthOneToOneAndClipped) {
  // Offsets that cut the pattern on each side, one past the 6 x 5 surface and one wholly to its
  // left, tried for every bit depth and both surface formats.
  const std::pair<int, int> positions[] = {{0, 0},  {1, 1}, {-1, -2}, {3, 2},
                                           {2, -1}, {6, 5}, {-10, 0}};
  for (int bpp : {1, 4, 8, 24, 32}) {
    FiBitmap dib = test::MakePatternBitmap(bpp);
    ASSERT_TRUE(dib);
    for (auto format : {QImage::Format_RGB888, QImage::Format_ARGB32}) {
      for (const auto& [x, y] : positions) {
        SCOPED_TRACE(::testing::Message()
                     << bpp << " bpp at " << x << "," << y << " format " << int(format));
        QImage surface(6, 5, format);
        surface.fill(Grey);
        DrawBitmap(surface, dib.get(), x, y);
        for (int sy = 0; sy < surface.height(); ++sy)
          for (int sx = 0; sx < surface.width(); ++sx) {
            // The pattern pixel that lands on surface pixel sx,sy; outside the pattern the grey
            // must stay.
            int px = sx - x, py = sy - y;
            bool inside = px >= 0 && px < test::PatternWidth && py >= 0 && py < test::PatternHeight;
            ASSERT_EQ(surface.pixel(sx, sy), inside ? test::PatternColour(bpp, px, py) : Grey)
                << "surface pixel " << sx << "," << sy;
          }
      }
    }
  }
}

class DrawBitmapFileTest : public test::TempDirTest {};

TEST_F(DrawBitmapFileTest, NothingToDrawLeavesTheSurface) {
  QImage surface(6, 5, QImage::Format_RGB888);
  surface.fill(Grey);
  const QImage before = surface.copy();
  // Neither a null bitmap nor one without pixels may draw, fail or touch the surface.
  DrawBitmap(surface, nullptr, 0, 0);
  // A picture loaded for its header only has no pixels to draw.
  ASSERT_TRUE(test::SaveBitmap(test::MakePatternBitmap(24), FIF_PNG, Path("p.png")));
  FiBitmap headerOnly(FreeImage_Load(FIF_PNG, Path("p.png").c_str(), FIF_LOAD_NOPIXELS));
  ASSERT_TRUE(headerOnly);
  DrawBitmap(surface, headerOnly.get(), 0, 0);
  TileBitmap(surface, {0, 0, 6, 5}, headerOnly.get());
  EXPECT_EQ(surface, before);
  // Empty input gives an empty result both ways: a null image and a null bitmap.
  EXPECT_TRUE(BitmapToImage(nullptr).isNull());
  EXPECT_EQ(SurfaceToBitmap(QImage()), nullptr);
}

TEST(SurfaceToBitmapTest, KeepsTheTopRowOnTop) {
  QImage surface(test::PatternWidth, test::PatternHeight, QImage::Format_RGB888);
  for (int y = 0; y < test::PatternHeight; ++y)
    for (int x = 0; x < test::PatternWidth; ++x)
      surface.setPixel(x, y, test::PatternColour(24, x, y));

  FiBitmap dib(SurfaceToBitmap(surface));
  ASSERT_TRUE(dib);
  // A surface always comes back as a 24-bit bitmap here, with its size kept.
  EXPECT_EQ(FreeImage_GetBPP(dib.get()), 24u);
  ASSERT_EQ(FreeImage_GetWidth(dib.get()), unsigned(test::PatternWidth));
  ASSERT_EQ(FreeImage_GetHeight(dib.get()), unsigned(test::PatternHeight));
  for (int y = 0; y < test::PatternHeight; ++y)
    for (int x = 0; x < test::PatternWidth; ++x) {
      RGBQUAD quad;
      // The library counts rows from the bottom.
      ASSERT_TRUE(FreeImage_GetPixelColor(dib.get(), x, test::PatternHeight - 1 - y, &quad));
      EXPECT_EQ(qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue), test::PatternColour(24, x, y))
          << x << "," << y;
    }
  // BitmapToImage turns the rows back, so the round trip gives the surface again.
  EXPECT_EQ(BitmapToImage(dib.get()), surface);

  // Other surface formats are taken as they look.
  FiBitmap fromArgb(SurfaceToBitmap(surface.convertToFormat(QImage::Format_ARGB32)));
  EXPECT_EQ(BitmapToImage(fromArgb.get()), surface);
}

}  // namespace
}  // namespace kivra
