// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/preview_window.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cstdint>
#include <filesystem>

#include "core/xml_ini_file.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "texts/product_texts.h"
#include "upright_fixture.h"

namespace kivra {
namespace {

// The fixture lays out the preview of a picture list and checks its cells, frames, captions and
// saved placement.
class PreviewWindowTest : public test::TempDirTest {
 protected:
  // A picture of the given size, saved as PNG.
  std::string Picture(const std::string& name, int width, int height) {
    // The picture is a blank 24-bit one. Only its size matters to the layout.
    FIBITMAP* dib = FreeImage_Allocate(width, height, 24);
    const std::string path = Path(name);
    FreeImage_Save(FIF_PNG, dib, path.c_str(), 0);
    FreeImage_Unload(dib);
    return path;
  }
};

TEST_F(PreviewWindowTest, DefaultProfileLayoutWithThirteenPixelText) {
  // The grid always has 35 cells, 5 rows by 7 columns, whatever the list length, here 100.
  const auto cells = TfrmPreview::CellRects(DefaultProfile(), 13, 100);
  ASSERT_EQ(cells.size(), 35u);  // 5 x 7, however long the list
  // Cells are 138 x 121 and step 145 both across and down. Cell 34 (row 4, column 6) starts at 7 +
  // 6 * 145 = 877.
  EXPECT_EQ(cells[0], (TRect{7, 15, 145, 136}));
  EXPECT_EQ(cells[1], (TRect{152, 15, 290, 136}));
  EXPECT_EQ(cells[7], (TRect{7, 160, 145, 281}));
  EXPECT_EQ(cells[34].left, 7 + 6 * 145);
}

TEST_F(PreviewWindowTest, FramesFitTheirCellsAndSkipMissingFiles) {
  const std::string wide = Picture("wide.png", 1000, 500);
  const std::string tall = Picture("tall.png", 50, 100);
  std::filesystem::create_directory(Path("folder"));
  // The list is a landscape picture, a portrait one, a missing file, a folder and the landscape
  // again.
  const std::vector<PreviewEntry> list = {{"Wide.PNG", wide},
                                          {"tall.png", tall},
                                          {"gone.png", Path("gone.png")},
                                          {"folder", Path("folder")},
                                          {"again.png", wide}};
  const TProfileObject profile = DefaultProfile();
  TfrmPreview preview;
  preview.SetList(&list);
  preview.SetProfile(&profile);
  preview.Draw();

  EXPECT_EQ(preview.Page().size(), QSize(1024, 768));
  const auto cells = TfrmPreview::CellRects(profile, preview.TextHeight(), 5);
  // The missing file and the folder get no frame, which leaves 3.
  ASSERT_EQ(preview.Frames().size(), 3u);
  // Landscape: the cell's width, centred vertically.
  const TRect& first = preview.Frames()[0].rect;
  EXPECT_EQ(first.left, cells[0].left);
  // 1000 x 500 fitted to a 138-wide cell gives 138 x 69.
  EXPECT_EQ(first.Width(), 138);
  EXPECT_EQ(first.Height(), 69);
  EXPECT_EQ(first.top, cells[0].top + (cells[0].Height() - 69) / 2);
  // The caption is the list name in lower case.
  EXPECT_EQ(preview.Frames()[0].caption, "wide.png");
  // Portrait: the cell's height.
  EXPECT_EQ(preview.Frames()[1].rect.Height(), cells[1].Height());
  // The missing file and the folder leave their cells empty; the fifth file keeps its cell.
  EXPECT_EQ(preview.Frames()[2].rect.left, cells[4].left);
  // The outline is drawn in the contrast colour, white on the default black page.
  EXPECT_EQ(preview.Page().pixelColor(first.left, first.top + 5), QColor(Qt::white));
  EXPECT_EQ(preview.Page().pixelColor(first.left + 5, first.top + 5), QColor(Qt::black));
}

TEST_F(PreviewWindowTest, TurnedPhotosAreFramedUpright) {
  // All eight show a 64 x 48 picture once turned; 5 to 8 store it 48 x 64.
  std::vector<PreviewEntry> list;
  // The fixtures cover all eight EXIF orientations. Orientations 5 to 8 are stored turned.
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const std::string name = "orientation-" + std::to_string(orientation) + ".jpg";
    list.push_back({name, test::TurnedFixture(name)});
  }
  const TProfileObject profile = DefaultProfile();
  TfrmPreview preview;
  preview.SetList(&list);
  preview.SetProfile(&profile);
  preview.Draw();

  ASSERT_EQ(preview.Frames().size(), 8u);
  const TRect upright = preview.Frames()[0].rect;
  EXPECT_GT(upright.Width(), upright.Height());
  // Every frame has the size of the upright one, so turning was applied before fitting.
  for (std::size_t i = 1; i < 8; ++i) {
    SCOPED_TRACE(list[i].fileName);
    const TRect& frame = preview.Frames()[i].rect;
    EXPECT_EQ(frame.Width(), upright.Width());
    EXPECT_EQ(frame.Height(), upright.Height());
  }
}

// The rightmost column holding text in the bottom-left band.
int BottomLeftTextEnd(const QImage& page, int textHeight) {
  // The band lies between textHeight + 4 and 4 pixels above the bottom, across the left third. Any
  // non-black pixel counts as text; the result is -1 when there is none.
  int end = -1;
  for (int y = page.height() - 4 - textHeight; y < page.height() - 4; ++y)
    for (int x = 0; x < page.width() / 3; ++x)
      if (page.pixelColor(x, y) != QColor(Qt::black)) end = std::max(end, x);
  return end;
}

TEST_F(PreviewWindowTest, EmptyBottomLeftTitleShowsTheCredit) {
  TProfileObject profile = DefaultProfile();
  TfrmPreview preview;
  preview.SetProfile(&profile);
  preview.Draw();
  const QFontMetrics metrics(TfrmPreview::PreviewFont());
  // The credit is shown when the bottom-left title is empty.
  const int creditWidth =
      metrics.horizontalAdvance(QString("Created by Kivra - ") + texts::MakerWebAddress);
  const int creditEnd = BottomLeftTextEnd(preview.Page(), preview.TextHeight());
  // Text starts at x = 7, so it should end near 7 plus its advance, within 3 pixels.
  EXPECT_NEAR(creditEnd, 7 + creditWidth, 3);

  profile.BottomLeft = "$a";  // 35
  // A set title replaces the credit. Draw reads the profile again through its pointer.
  preview.Draw();
  const int titleEnd = BottomLeftTextEnd(preview.Page(), preview.TextHeight());
  EXPECT_NEAR(titleEnd, 7 + metrics.horizontalAdvance("35"), 3);
}

TEST_F(PreviewWindowTest, PlacementIsKeptBetweenVisits) {
  {
    TfrmPreview preview;
    // The window is destroyed at the end of the block, and its placement is stored then.
    preview.setGeometry(40, 50, 300, 200);
  }
  auto settings = OpenSettings();
  std::uint8_t record[20];
  // The placement is a 20-byte record under frmPreview.
  EXPECT_EQ(settings->ReadRecord("frmPreview", "Placement", 20, record), 20u);
  // The settings are released before a new window reads them.
  settings.reset();
  TfrmPreview again;
  // The new window takes the stored size of 300 x 200.
  EXPECT_EQ(again.size(), QSize(300, 200));
}

}  // namespace
}  // namespace kivra
