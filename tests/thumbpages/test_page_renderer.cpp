// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_renderer.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <climits>
#include <memory>

#include "jobs/recording_sink.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "thumb_fixtures.h"

namespace kivra {
namespace {

// QImage::pixel returns ARGB with alpha 0xFF for an opaque page, so every expected colour carries
// that alpha byte.
constexpr QRgb Red = 0xFFFF0000, Blue = 0xFF0000FF, Green = 0xFF00FF00, Yellow = 0xFFFFFF00;
constexpr QRgb Black = 0xFF000000, White = 0xFFFFFFFF;

// Starts inverted, left above right, so a box no pixel has widened reports Empty; equality
// compares all four inclusive edges.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  bool Empty() const { return left > right; }
  bool operator==(const Box&) const = default;
};

// Where pixels of the colour lie inside (x0, y0)-(x1, y1), ends exclusive.
Box InkBox(const QImage& page, QRgb colour, int x0, int y0, int x1, int y1) {
  // Scans the half-open area and grows the box around exact matches only.
  Box box;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (page.pixel(x, y) == colour) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// Pixels that differ from the colour inside the area.
Box OtherThan(const QImage& page, QRgb colour, int x0, int y0, int x1, int y1) {
  // The complement of InkBox, for smoothed text whose exact colours are unknown: any pixel off the
  // background widens the box.
  Box box;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (page.pixel(x, y) != colour) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// Each call to Renderer replaces the previous renderer, so a reference it returned is only good
// until the next call; messages_ keeps growing across renderers until it is cleared.
class PageRendererTest : public test::TempDirTest {
 protected:
  TThumbPageRenderer& Renderer(const TProfileObject& profile) {
    renderer_ = std::make_unique<TThumbPageRenderer>(
        ThumbPageSettingsOf(profile), FILTER_BILINEAR,
        [this](JobMessage m, int param, const std::string& text) {
          messages_.push_back({m, param, text});
        });
    renderer_->CreatePageSurface();
    return *renderer_;
  }
  std::string Picture(const std::string& name, int width, int height, std::uint32_t rgb) {
    test::WriteSolidPicture(Path(name), width, height, rgb);
    return Path(name);
  }
  // Reads renderer_, so call it only after Renderer.
  int TextHeight() const { return QFontMetrics(renderer_->TitleFont()).height(); }

  std::unique_ptr<TThumbPageRenderer> renderer_;
  std::vector<RecordedMessage> messages_;
};

// The outline runs through the picture's top row and left column and one
// pixel beyond its right and bottom edges.
void ExpectOutline(const QImage& page, int left, int top, int right, int bottom, QRgb colour) {
  // The loops check the whole rectangle; the three reads just outside it show the line is not
  // thicker outward.
  for (int x = left; x <= right; ++x) {
    ASSERT_EQ(page.pixel(x, top), colour) << x;
    ASSERT_EQ(page.pixel(x, bottom), colour) << x;
  }
  for (int y = top; y <= bottom; ++y) {
    ASSERT_EQ(page.pixel(left, y), colour) << y;
    ASSERT_EQ(page.pixel(right, y), colour) << y;
  }
  EXPECT_NE(page.pixel(left - 1, top + 1), colour);
  EXPECT_NE(page.pixel(right + 1, top + 1), colour);
  EXPECT_NE(page.pixel(left + 1, top - 1), colour);
}

// Six files on the 7-column default grid with bordered pictures: four solid pictures, a missing
// file and a text file named like a PNG, so only the first row is used.
TEST_F(PageRendererTest, ThumbnailsOutlinesAndCaptionsOfTheDefaultGrid) {
  TProfileObject profile = DefaultProfile();
  profile.Flags = ProfileBordered;
  test::WriteFileBytes(Path("notes.png"), "not a picture");
  const std::vector<std::string> files = {Picture("IMG_0001.PNG", 1600, 1200, 0xFF0000),
                                          Picture("tall.png", 1200, 1600, 0x0000FF),
                                          Picture("small.png", 50, 50, 0x00FF00),
                                          Picture("wide.png", 3000, 1000, 0xFFFF00),
                                          Path("gone.png"),
                                          Path("notes.png")};
  TThumbPageRenderer& renderer = Renderer(profile);
  ASSERT_EQ(renderer.Layout().cellWidth, 136);
  ASSERT_EQ(renderer.Layout().thumbHeight, 122);
  renderer.DrawBackground();
  renderer.DrawThumbnails(files, 0);
  const QImage& page = renderer.Page();
  ASSERT_EQ(page.size(), QSize(1024, 768));
  ASSERT_EQ(page.format(), QImage::Format_RGB888);

  // 1600 x 1200 -> 136 x 102, 10 below the cell top (18).
  EXPECT_EQ(InkBox(page, Red, 0, 0, 300, 163), (Box{15, 29, 149, 129}));
  // The 136 x 102 picture covers 14..149 by 28..129; the outline runs through its first column and
  // row and at 150 and 130, so red shows only from 15, 29 on.
  ExpectOutline(page, 14, 28, 150, 130, White);
  // 1200 x 1600 -> 92 x 122, 22 right of the cell's left edge (157).
  EXPECT_EQ(InkBox(page, Blue, 150, 0, 300, 163), (Box{180, 19, 270, 139}));
  // Tall: 1200 * 122 / 1600 = 91.5 gives 92 wide, placed at 157 + 22 = 179, so the outline spans
  // 179..271 by 18..140.
  ExpectOutline(page, 179, 18, 271, 140, White);
  // 50 x 50 is enlarged to 122 x 122 at offset 7.
  EXPECT_EQ(InkBox(page, Green, 290, 0, 440, 163), (Box{308, 19, 428, 139}));
  // 3000 x 1000 -> 136 x 45 at vertical offset 38.
  EXPECT_EQ(InkBox(page, Yellow, 440, 0, 590, 163), (Box{444, 57, 578, 100}));
  // Wide: 1000 * 136 / 3000 = 45.3 gives 45 rows, and (122 - 45) / 2 = 38.5 gives 38, so the
  // picture starts at 18 + 38 = 56 and the outline closes at 579 and 101.
  ExpectOutline(page, 443, 56, 579, 101, White);

  // Captions hang below each picture's bottom edge, centred on the cell
  // (text is smoothed, so any pixel off the background counts).
  const int h = TextHeight();
  // The first caption area starts at 131, one below the outline's bottom row at 130, and its
  // centre must lie within 3 pixels of the cell centre 14 + 136 / 2.
  const Box first = OtherThan(page, Black, 14, 131, 151, 163);
  ASSERT_FALSE(first.Empty());
  EXPECT_GE(first.top, 131);
  EXPECT_LT(first.bottom, 131 + h);
  EXPECT_NEAR((first.left + first.right) / 2.0, 14 + 68, 3);
  // The wide picture's caption starts right below its outline at 101, high up in the cell.
  const Box wide = OtherThan(page, Black, 443, 102, 580, 163);
  ASSERT_FALSE(wide.Empty());
  EXPECT_GE(wide.top, 102);
  EXPECT_LT(wide.bottom, 102 + h);

  // The missing file and the non-picture leave their cells empty, with a row each.
  EXPECT_TRUE(OtherThan(page, Black, 586, 18, 866, 163).Empty());
  // The second row was never reached.
  EXPECT_TRUE(OtherThan(page, Black, 0, 163, 1024, 768).Empty());

  // The percent is index * 100 / 6 rounded: 1/6 gives 17, 5/6 gives 83; the missing file at index
  // 4 gets only an error, no processing message.
  const std::vector<RecordedMessage> expected = {{JobMessage::WM_JOB_PROCESSING, 0, "IMG_0001.PNG"},
                                                 {JobMessage::WM_JOB_PROCESSING, 17, "tall.png"},
                                                 {JobMessage::WM_JOB_PROCESSING, 33, "small.png"},
                                                 {JobMessage::WM_JOB_PROCESSING, 50, "wide.png"},
                                                 {JobMessage::WM_JOB_ERROR, 0,
                                                  "Could not find gone.png on disc. Its cell "
                                                  "stays empty"},
                                                 {JobMessage::WM_JOB_PROCESSING, 83, "notes.png"},
                                                 {JobMessage::WM_JOB_ERROR, 0,
                                                  "Could not make a thumbnail of notes.png. Its "
                                                  "cell stays empty"}};
  EXPECT_EQ(messages_, expected);
}

// Backgrounds 0x808080 and 0x7F7F7F lie on either side of the contrast threshold (sums 1024 and
// 1016), so the outline and titles switch from black to white ink; only the top-left and
// bottom-right titles are kept.
TEST_F(PageRendererTest, TextAndOutlineColourFollowTheBackground) {
  const std::string picture = Picture("red.png", 160, 120, 0xFF0000);
  for (const auto& [background, ink] : {std::pair{0x808080, Black}, std::pair{0x7F7F7F, White}}) {
    SCOPED_TRACE(background);
    TProfileObject profile = DefaultProfile();
    profile.Flags = ProfileBordered;
    profile.BackColor = background;
    profile.TopCenter = "";
    profile.BottomCenter = "";
    profile.TopLeft = "A&B";
    profile.BottomRight = "$p/$n";
    TThumbPageRenderer& renderer = Renderer(profile);
    renderer.DrawBackground();
    renderer.DrawTopTitles(1, 7, "x-2.jpg", 1);
    renderer.DrawBottomTitles(1, 7, "x-2.jpg", 1);
    renderer.DrawThumbnails({picture}, 0);
    const QImage& page = renderer.Page();
    // The grey background has equal bytes, so the order of its channels cannot matter here.
    EXPECT_EQ(page.pixel(0, 0), 0xFF000000 | static_cast<QRgb>(background));
    ExpectOutline(page, 14, 28, 150, 130, ink);

    const int h = TextHeight();
    const QRgb back = page.pixel(0, 0);
    // "A&B" at the left margin, drawn as three characters.
    const Box left = OtherThan(page, back, 0, 0, 512, 18);
    ASSERT_FALSE(left.Empty());
    EXPECT_GE(left.left, 7);
    EXPECT_LE(left.left, 9);
    EXPECT_LT(left.bottom, h);
    // Wider than "AB" plus 3 pixels: the "&" is drawn as a character, not taken as a mnemonic
    // marker.
    EXPECT_GT(left.right - left.left + 1,
              QFontMetrics(renderer.TitleFont()).horizontalAdvance("AB") + 3);
    // Smoothed text still leans clearly towards the contrast colour.
    int strongest = 0;
    for (int y = left.top; y <= left.bottom; ++y)
      for (int x = left.left; x <= left.right; ++x) {
        // The grey difference is signed so that a step towards the ink is positive; above 64 means
        // the text is clearly more than a faint tint.
        const int towardsInk = (qGray(page.pixel(x, y)) - qGray(back)) * (ink == White ? 1 : -1);
        strongest = std::max(strongest, towardsInk);
      }
    EXPECT_GT(strongest, 64);
    // "2/7" ends at the right limit (1017), in the bottom band below 751.
    const Box right = OtherThan(page, back, 512, 700, 1024, 768);
    ASSERT_FALSE(right.Empty());
    // The bottom band starts at 750, so the text begins at 751 or below and ends within one line.
    EXPECT_GE(right.top, 751);
    EXPECT_LT(right.bottom, 751 + h);
    EXPECT_LE(right.right, 1016);
    // The right edge lands within four pixels left of the right limit 1017.
    EXPECT_GE(right.right, 1013);
  }
}

// Tiled flag with a 300 x 200 blue tile: each DrawBackground sends one tiling message, and
// opposite corners of the 1024 x 768 page are blue, so the tile repeats over the whole page.
TEST_F(PageRendererTest, WallpaperIsTiledOrReportedOncePerPage) {
  TProfileObject profile = DefaultProfile();
  profile.Flags = ProfileTiled;
  profile.TilePath = Picture("tile.png", 300, 200, 0x0000FF);
  TThumbPageRenderer& tiled = Renderer(profile);
  tiled.DrawBackground();
  tiled.DrawBackground();
  EXPECT_EQ(tiled.Page().pixel(0, 0), Blue);
  EXPECT_EQ(tiled.Page().pixel(1023, 767), Blue);
  EXPECT_EQ(messages_, (std::vector<RecordedMessage>{{JobMessage::WM_JOB_TILING, 0, "tile.png"},
                                                     {JobMessage::WM_JOB_TILING, 0, "tile.png"}}));

  messages_.clear();
  profile.TilePath = Path("nope.png");
  // A missing tile and an unreadable tile each report once, with different texts, and the page
  // keeps a black background.
  Renderer(profile).DrawBackground();
  test::WriteFileBytes(Path("bad.png"), "no picture");
  profile.TilePath = Path("bad.png");
  TThumbPageRenderer& bad = Renderer(profile);
  bad.DrawBackground();
  EXPECT_EQ(bad.Page().pixel(500, 500), Black);
  EXPECT_EQ(
      messages_,
      (std::vector<RecordedMessage>{
          {JobMessage::WM_JOB_ERROR, 0,
           "Could not find nope.png on disc. Image tile will not be drawn"},
          {JobMessage::WM_JOB_ERROR, 0, "Could not load bad.png. Image tile will not be drawn"}}));
}

TEST_F(PageRendererTest, CaptionIsTheLowerCaseNameCutAtSixtyFourCharacters) {
  // The caption is the file name alone, lower-cased including non-ASCII letters.
  EXPECT_EQ(ThumbnailCaption("/photos/IMG_0001.JPG"), "img_0001.jpg");
  EXPECT_EQ(ThumbnailCaption("/photos/ÄÖÜ Straße.PNG"), "äöü straße.png");
  // 66 X plus ".JPG" makes 70 characters; the cut at 64 drops the extension.
  const std::string seventy = std::string(66, 'X') + ".JPG";
  EXPECT_EQ(ThumbnailCaption("/photos/" + seventy), std::string(64, 'x'));
  std::string accents;
  // É takes two bytes in UTF-8, so 64 é shows the cut counts characters, not bytes.
  for (int i = 0; i < 70; ++i) accents += "É";
  std::string expected;
  for (int i = 0; i < 64; ++i) expected += "é";
  EXPECT_EQ(ThumbnailCaption(accents), expected);
}

TEST_F(PageRendererTest, PagesTooSmallOrTooLargeDrawNothingAndGoOn) {
  const std::string picture = Picture("red.png", 40, 30, 0xFF0000);
  TProfileObject tiny = DefaultProfile();
  tiny.Width = 60;
  tiny.Height = 40;
  TThumbPageRenderer& small = Renderer(tiny);
  // A 60 x 40 page leaves cells under one pixel wide, yet DrawThumbnails still goes through every
  // picture.
  EXPECT_LT(small.Layout().cellWidth, 1);
  small.DrawBackground();
  small.DrawThumbnails({picture, picture}, 0);
  EXPECT_TRUE(OtherThan(small.Page(), Black, 0, 0, 60, 40).Empty());
  // Each picture is processed and its empty cell reported.
  ASSERT_EQ(messages_.size(), 4u);
  EXPECT_EQ(messages_[1], (RecordedMessage{JobMessage::WM_JOB_ERROR, 0,
                                           "Could not make a thumbnail of red.png. Its cell "
                                           "stays empty"}));

  TProfileObject none = DefaultProfile();
  none.Width = 0;
  TThumbPageRenderer& empty = Renderer(none);
  empty.DrawBackground();
  empty.DrawTopTitles(0, 1, "x-1.jpg", 1);
  empty.DrawThumbnails({picture}, 0);
  // A page of width 0 has no surface; every drawing call leaves the page null.
  EXPECT_TRUE(empty.Page().isNull());
}

}  // namespace
}  // namespace kivra
