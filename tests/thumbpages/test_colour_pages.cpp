// SPDX-License-Identifier: GPL-3.0-or-later
// Thumb pages are sRGB: every cell shows its photograph's colours, whatever
// space the photograph is in, on pixel pages and in the PDF document alike.
#include <filesystem>

#include "colour_viewer.h"
#include "core/geometry.h"
#include "jobs/recording_sink.h"
#include "poppler_tools.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "thumbpages/page_layout.h"
#include "thumbpages/thumb_page_thread.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;

class ColourPagesTest : public TempDirTest {
 protected:
  // One page of all the colour fixtures, in the format of that index.
  void MakePage(int formatIndex, const std::string& folder) {
    fs::create_directories(Path(folder));
    TXMLProfilesType document = NewProfilesDocument();
    TXMLProfileType node = document.Add();
    StoreProfile(DefaultProfile(), node);
    RecordingSink sink;
    TThumbPageThread job;
    job.SetProgressWindow(&sink);
    job.SetFiles(ColourSourceFiles());
    job.SetProfile(node);
    job.SetOutputFolder(Path(folder));
    job.SetFormatIndex(formatIndex);
    job.SetBaseName("base");
    job.Resume();
    job.WaitFor();
    ASSERT_EQ(job.FatalError(), "");
  }
  // The picture of cell k as drawn on a pixel page of the default profile.
  static TRect CellPicture(int k, int pictureWidth, int pictureHeight) {
    const TProfileObject profile = DefaultProfile();
    const ThumbPageLayout layout =
        ComputeLayout({profile.Width, profile.Height, profile.Rows, profile.Cols, profile.Space},
                      LineHeightForDpi(96));
    const TRect fitted = FitSize(layout.cellWidth, layout.thumbHeight, pictureWidth, pictureHeight);
    TRect placed{0, 0, fitted.Width(), fitted.Height()};
    CentreRect({0, 0, layout.cellWidth, layout.thumbHeight}, placed);
    ShiftRect(placed, int(layout.CellLeft(k % layout.colCount)),
              int(layout.CellTop(k / layout.colCount)));
    return placed;
  }
  static void ExpectColoursOf(const ViewedPicture& cell, std::size_t k) {
    SCOPED_TRACE(ColourSources[k].file);
    // A page carries no profile but sRGB's.
    EXPECT_TRUE(cell.profile.empty());
    const auto distances = PatchDistances(ViewSource(ColourSources[k]), cell);
    for (int i = 0; i < PatchCount; ++i) EXPECT_LE(distances[i], 4.0) << "patch " << i;
  }
};

TEST_F(ColourPagesTest, PixelPagesShowEveryPhotographInItsColours) {
  const struct {
    int formatIndex;
    const char* page;
  } pages[] = {{2, "jpg/base-1.jpg"}, {3, "png/base-1.png"}, {0, "bmp/base-1.bmp"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    MakePage(p.formatIndex, fs::path(p.page).parent_path().string());
    const ViewedPicture page = ViewPicture(Path(p.page));
    ASSERT_TRUE(page.Valid());
    for (std::size_t k = 0; k < ColourSources.size(); ++k) {
      const ViewedPicture source = ViewSource(ColourSources[k]);
      const TRect placed = CellPicture(int(k), source.width, source.height);
      ExpectColoursOf(ViewArea(page, placed.left, placed.top, placed.Width(), placed.Height()), k);
    }
  }
}

TEST_F(ColourPagesTest, PdfCellsShowEveryPhotographInItsColours) {
  MakePage(6, "pdf");
  PopplerTool("pdfimages", {"-j", QString::fromStdString(Path("pdf/base.pdf")),
                            QString::fromStdString(Path("pdf/cell"))});
  for (std::size_t k = 0; k < ColourSources.size(); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "pdf/cell-%03zu.jpg", k);
    const ViewedPicture cell = ViewPicture(Path(name));
    ASSERT_TRUE(cell.Valid()) << name;
    ExpectColoursOf(cell, k);
  }
}

}  // namespace
}  // namespace kivra::test
