// SPDX-License-Identifier: GPL-3.0-or-later
// Thumb pages as one PDF document: pages, paper, text, pictures, read back
// with poppler's tools.

#include "thumbpages/pdf_thumb_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "cli/cli.h"
#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/messages.h"
#include "file_size_limit.h"
#include "jobs/recording_sink.h"
#include "pdf_layout_checks.h"
#include "poppler_tools.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "texts/thumbpages_texts.h"
#include "thumb_fixtures.h"
#include "thumbpages/thumb_page_thread.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

using test::PdfInfo;
using test::PdfPageCount;
using test::PdfPageSize;
using test::PopplerTool;

// Bounding box of the pixels near rgb (0xRRGGBB); empty when there are none.
TRect BoxOf(FIBITMAP* page, std::uint32_t rgb) {
  // FreeImage keeps rows bottom-up, so each row is read as h - 1 - y. That gives top-down
  // coordinates, the same as TRect and as the other picture this box is compared with.
  const int w = static_cast<int>(FreeImage_GetWidth(page));
  const int h = static_cast<int>(FreeImage_GetHeight(page));
  // The box starts inverted, with left = w, top = h, right = -1 and bottom = -1. If no pixel
  // matches, the box has a negative width, which the caller rejects with ASSERT_GT.
  TRect box{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      RGBQUAD c{};
      FreeImage_GetPixelColor(page, static_cast<unsigned>(x), static_cast<unsigned>(h - 1 - y), &c);
      // This is the Manhattan distance over the three channels. A pixel (0xE0, 0x25, 0x1E) against
      // 0xE02020 gives 0 + 5 + 2 = 7, so it counts as that colour.
      const int d = std::abs(c.rgbRed - int(rgb >> 16 & 0xFF)) +
                    std::abs(c.rgbGreen - int(rgb >> 8 & 0xFF)) +
                    std::abs(c.rgbBlue - int(rgb & 0xFF));
      // A tolerance of 60 lets shading from JPEG coding and from rendering still match the solid
      // source colour.
      if (d > 60) continue;
      // Right and bottom are exclusive. A single match at x = 3, y = 4 gives {3, 4, 4, 5}, a box
      // of width 1 and height 1.
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  return box;
}

// The quantisation tables of a JPEG file, every DQT segment's: the library
// derives them from the quality alone.
std::string QuantisationTables(const std::string& jpeg) {
  // Only the tables are compared, so two JPEGs of different pictures match exactly when they were
  // encoded with the same tables.
  std::string tables;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
  // The walk starts at offset 2, after the start-of-image marker. Each segment is 0xFF, a marker
  // byte and a big-endian length. The loop stops at a byte that is not 0xFF or when fewer than 4
  // bytes remain.
  for (std::size_t p = 2; p + 4 <= jpeg.size() && byte(p) == 0xFF;) {
    // The length counts its own two bytes but not the marker. Bytes 0x00 0x43 give 67, which is 2
    // length bytes plus 65 bytes of table.
    const std::size_t length = std::size_t(byte(p + 2)) << 8 | byte(p + 3);
    // Only the payload, length - 2 bytes from p + 4, is appended. Every DQT segment before the
    // scan is collected in file order.
    if (byte(p + 1) == 0xDB) tables += jpeg.substr(p + 4, length - 2);
    // After start-of-scan the bytes are entropy-coded data with no segment framing, so the walk
    // cannot go on.
    if (byte(p + 1) == 0xDA) break;  // the picture's data starts
    p += 2 + length;
  }
  return tables;
}

// A blank 16 x 16, 24-bit picture is enough. Its tables depend only on the quality and serve as
// the reference for every picture encoded at that quality.
std::string LibraryTables(int quality) {
  const FiBitmap picture(FreeImage_Allocate(16, 16, 24));
  const EncodedPicture jpeg = EncodedPicture::Encode(FIF_JPEG, picture.get(), quality);
  return QuantisationTables(std::string(jpeg.Bytes()));
}

// The tolerance is 0.01 point on each side.
void ExpectNear(const QSizeF& actual, const QSizeF& expected) {
  EXPECT_NEAR(actual.width(), expected.width(), 0.01);
  EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

TEST(PdfPageGeometry, PixelSizeAt96DpiOrFittedOnPaperWithTenMillimetreMargins) {
  // This is 10 mm in points: 10 * 72 / 25.4 ≈ 28.35.
  const double margin = 10 * 72 / 25.4;
  // Pages come in whole points, as the writer makes them.
  const struct {
    int width, height;
    PdfPaper paper;
    QSizeF page;
  } cases[] = {
      {1024, 768, PdfPaper::PagePixels, {768, 576}},
      {1023, 767, PdfPaper::PagePixels, {767, 575}},
      // A landscape page goes on landscape paper.
      {1024, 768, PdfPaper::A4, {842, 595}},
      {600, 800, PdfPaper::Letter, {612, 792}},
      {100, 1000, PdfPaper::A4, {595, 842}},
      {1000, 100, PdfPaper::Letter, {792, 612}},
  };
  // Take 1024 x 768 on A4 (842 x 595 landscape). Inside the margins there are 785.3 x 538.3
  // points, and the 4:3 picture is height-limited. Content is then 717.7 x 538.3, so x = 62.1 and
  // y = 28.35, and the smaller offset equals the margin.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // On PagePixels each pixel becomes 0.75 point: 1024 x 768 becomes 768 x 576. 1023 x 767 gives
    // 767.25 x 575.25, which becomes 767 x 575.
    const PdfPageGeometry g = PdfPageGeometryFor(c.width, c.height, c.paper);
    ExpectNear(g.pageSize, c.page);
    const double ratio = double(c.width) / c.height;
    // The content keeps the picture's aspect ratio to 1e-9.
    EXPECT_NEAR(g.content.width() / g.content.height(), ratio, 1e-9);
    // The content is centred on both axes.
    EXPECT_NEAR(g.content.y(), (g.pageSize.height() - g.content.height()) / 2, 0.01);
    EXPECT_NEAR(g.content.x(), (g.pageSize.width() - g.content.width()) / 2, 0.01);
    // The limiting side keeps the margin: 10 mm on paper, none on a page of its own.
    const double edge = c.paper == PdfPaper::PagePixels ? 0 : margin;
    // The smaller offset belongs to the limiting side. It is never under the margin and lies
    // within half a point of it.
    EXPECT_GE(std::min(g.content.x(), g.content.y()), edge - 1e-9);
    EXPECT_NEAR(std::min(g.content.x(), g.content.y()), edge, 0.5);
  }
  // A 1024-pixel-wide picture across the whole 768-point pixel page is expected to get a scale of
  // exactly 300 / 96 = 3.125.
  EXPECT_DOUBLE_EQ(PdfPictureScale(PdfPageGeometryFor(1024, 768, PdfPaper::PagePixels), 1024),
                   300.0 / 96);
}

// The fixture runs one thumb-page job to its end and returns every row it reported.
class PdfThumbPagesTest : public test::TempDirTest {
 protected:
  // The document is kept in document_ so it lives as long as the fixture. Each call replaces the
  // one before.
  TXMLProfileType Node(const TProfileObject& profile) {
    document_ = NewProfilesDocument();
    TXMLProfileType node = document_.Add();
    StoreProfile(profile, node);
    return node;
  }
  // Runs the job into folder/base.<ext> with the row of ext.
  std::vector<RecordedMessage> RunJob(const TProfileObject& profile,
                                      const std::vector<std::string>& files,
                                      const std::string& folder, const std::string& ext) {
    // The output folder is created first because the job writes into it and does not make it.
    fs::create_directories(Path(folder));
    RecordingSink sink;
    TThumbPageThread job;
    job.SetProgressWindow(&sink);
    job.SetFiles(files);
    job.SetProfile(Node(profile));
    job.SetOutputFolder(Path(folder));
    job.SetResampleFilter(FILTER_BILINEAR);
    // The format is chosen by extension. With base name "base" the job writes base.pdf, or pages
    // such as base-1.png.
    job.SetFormatIndex(ThumbPageFormatIndex(ext));
    job.SetBaseName("base");
    // Resume starts the job and WaitFor blocks until it ends. The sink's rows are therefore
    // complete when they are returned.
    job.Resume();
    job.WaitFor();
    // An empty FatalError means the job ran to its end. Errors per page or per picture are rows,
    // not fatal.
    EXPECT_EQ(job.FatalError(), "");
    return sink.Messages();
  }
  TXMLProfilesType document_;
};

TEST_F(PdfThumbPagesTest, OneDocumentWithAPagePerThumbPageAndEveryCaptionAsText) {
  TProfileObject profile = DefaultProfile();
  // A 2 x 3 grid holds 6 cells a page, so 14 files fill 6, 6 and 2 cells on 3 pages.
  profile.Rows = 2;
  profile.Cols = 3;
  std::vector<std::string> files;
  for (int i = 0; i < 14; ++i) {
    files.push_back(Path("Pic-" + std::to_string(i) + ".png"));
    test::WriteSolidPicture(files.back(), 40 + i, 30, 0x102030 * (i + 1));
  }
  std::vector<RecordedMessage> creates;
  // Processing rows (one per picture) are dropped. Only page creation and the final done row are
  // compared.
  for (const RecordedMessage& m : RunJob(profile, files, "out", "pdf"))
    if (m.message != JobMessage::WM_JOB_PROCESSING) creates.push_back(m);
  // Each page's row carries round(100 * k / 3): 33, 67 and 100. It names the one document with the
  // page number.
  const std::vector<RecordedMessage> expected = {
      {JobMessage::WM_JOB_CREATE, 33, "base.pdf, page 1"},
      {JobMessage::WM_JOB_CREATE, 67, "base.pdf, page 2"},
      {JobMessage::WM_JOB_CREATE, 100, "base.pdf, page 3"},
      {JobMessage::WM_JOB_DONE, 0, ""}};
  EXPECT_EQ(creates, expected);
  // Exactly one file is written, the document, with no separate file per page.
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()), 1);

  const std::string info = PdfInfo(Path("out/base.pdf"));
  EXPECT_EQ(PdfPageCount(info), 3);
  // Pages keep the default pixel size at 96 dpi: 1024 x 768 pixels are 768 x 576 points.
  ExpectNear(PdfPageSize(info), {768, 576});
  const std::string text =
      PopplerTool("pdftotext", {QString::fromStdString(Path("out/base.pdf")), "-"});
  // The names are searched in lower case, as the captions show them, although the files are named
  // Pic-.
  for (int i = 0; i < 14; ++i)
    EXPECT_NE(text.find("pic-" + std::to_string(i) + ".png"), std::string::npos) << i;
  // The footer text of the last page must come out as real text, not as a picture.
  EXPECT_NE(text.find("Page 3 of 3"), std::string::npos) << text;
  const std::string fonts = PopplerTool("pdffonts", {QString::fromStdString(Path("out/base.pdf"))});
  // pdffonts prints "yes" in its emb column for an embedded font.
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;  // embedded
}

// The same layout as the pixel page: a picture's place within a pixel, and
// pictures embedded as JPEG of at most 300 dpi and no more pixels than their source.
TEST_F(PdfThumbPagesTest, PicturesStandWhereThePixelPageHasThemAtUpTo300Dpi) {
  TProfileObject profile = DefaultProfile();
  // Flags 1 is the bordered layout. Its pixel page is compared with the PDF render below.
  profile.Flags = 1;  // bordered
  const std::vector<std::string> files = {Path("wide.png"), Path("small.png"), Path("tall.jpg")};
  // The three pictures are a large landscape, a tiny square and a large portrait stored as JPEG.
  // Each has its own colour so it can be found again in the renders.
  test::WriteSolidPicture(files[0], 1600, 1200, 0xE02020);
  test::WriteSolidPicture(files[1], 50, 50, 0x2040E0);
  test::WriteSolidPicture(files[2], 1200, 1600, 0x20C040, FIF_JPEG);
  // The same job is written once as PNG pages and once as a PDF. The render of the PDF must put
  // each picture where the PNG has it.
  RunJob(profile, files, "png", "png");
  RunJob(profile, files, "pdf", "pdf");
  // With -singlefile only the first page is rendered, to pdf/page.png. At 96 dpi its 768 points
  // come out as 1024 pixels.
  PopplerTool("pdftoppm",
              {"-r", "96", "-png", "-singlefile", QString::fromStdString(Path("pdf/base.pdf")),
               QString::fromStdString(Path("pdf/page"))});
  FiBitmap pixels(FreeImage_Load(FIF_PNG, Path("png/base-1.png").c_str(), 0));
  FiBitmap rendered(FreeImage_Load(FIF_PNG, Path("pdf/page.png").c_str(), 0));
  ASSERT_TRUE(pixels && rendered);
  EXPECT_EQ(FreeImage_GetWidth(rendered.get()), 1024u);
  for (std::uint32_t colour : {0xE02020u, 0x2040E0u, 0x20C040u}) {
    SCOPED_TRACE(colour);
    // Both boxes are found by colour. Every edge may differ by one pixel at most.
    const TRect expected = BoxOf(pixels.get(), colour), actual = BoxOf(rendered.get(), colour);
    ASSERT_GT(expected.Width(), 0);
    EXPECT_LE(std::abs(actual.left - expected.left), 1);
    EXPECT_LE(std::abs(actual.top - expected.top), 1);
    EXPECT_LE(std::abs(actual.right - expected.right), 1);
    EXPECT_LE(std::abs(actual.bottom - expected.bottom), 1);
  }

  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
  const QStringList rows =
      QString::fromStdString(
          PopplerTool("pdfimages", {"-list", QString::fromStdString(Path("pdf/base.pdf"))}))
          .split('\n', Qt::SkipEmptyParts)
          .mid(2);
  // pdfimages prints two heading lines, dropped by mid(2), and then one row per image.
  ASSERT_EQ(rows.size(), 3);
  const struct {
    int width, height;
    int ppi;  // 0: below 300, the source's own pixels
  } images[] = {{425, 319, 300}, {50, 50, 0}, {288, 381, 300}};
  for (int i = 0; i < 3; ++i) {
    // In these columns, 3 is width, 4 is height, 8 is the encoding and 12 is x-ppi.
    const QStringList f = rows[i].split(' ', Qt::SkipEmptyParts);
    SCOPED_TRACE(rows[i].toStdString());
    ASSERT_GE(f.size(), 14);
    EXPECT_EQ(f[3].toInt(), images[i].width);
    EXPECT_EQ(f[4].toInt(), images[i].height);
    EXPECT_EQ(f[8], "jpeg");
    if (images[i].ppi)
      EXPECT_NEAR(f[12].toInt(), 300, 1);
    else
      EXPECT_LT(f[12].toInt(), 300);
  }
}

// Every picture, the wallpaper too, is our JPEG at the profile's quality (0:
// the library's default), and the document around them stays well formed.
TEST_F(PdfThumbPagesTest, PicturesAreJpegAtTheProfilesQuality) {
  TProfileObject profile = DefaultProfile();
  profile.Rows = 1;
  profile.Cols = 2;
  // A 1 x 2 grid with 3 files makes 2 pages, each with the tiled wallpaper.
  profile.Flags |= ProfileTiled;
  profile.TilePath = Path("wallpaper.png");
  // Larger than the page: one tile on each page.
  test::WriteNoisePicture(profile.TilePath, 1030, 770, 0);
  std::vector<std::string> files;
  for (int i = 1; i <= 3; ++i) {
    files.push_back(Path("noise-" + std::to_string(i) + ".png"));
    // The noise pictures are 340, 380 and 420 wide. Noise keeps JPEG sizes far apart between
    // qualities.
    test::WriteNoisePicture(files.back(), 300 + 40 * i, 200, i);
  }
  std::map<int, std::size_t> bytes;
  // Quality 0 stands for the library's default. LibraryTables(0) encodes with the same value, so
  // the tables still compare.
  for (int quality : {30, 90, 0}) {
    SCOPED_TRACE(quality);
    profile.OutputQuality = quality;
    const std::string folder = "q" + std::to_string(quality);
    RunJob(profile, files, folder, "pdf");
    const QString pdf = QString::fromStdString(Path(folder + "/base.pdf"));
    // The byte layout of each document is checked, not only that poppler can read it.
    test::ExpectObjectsWhereTheTableSays(test::ReadFileBytes(pdf.toStdString()));
    EXPECT_EQ(PdfPageCount(PdfInfo(pdf.toStdString())), 2);
    // page num type width height color comp bpc enc interp object ID ...
    const QStringList rows = QString::fromStdString(PopplerTool("pdfimages", {"-list", pdf}))
                                 .split('\n', Qt::SkipEmptyParts)
                                 .mid(2);
    // There are 5 image rows: 3 pictures and one wallpaper row for each of the 2 pages.
    EXPECT_EQ(rows.size(), 5);
    std::set<QString> objects;
    for (const QString& row : rows) {
      const QStringList fields = row.split(' ', Qt::SkipEmptyParts);
      EXPECT_EQ(fields.value(8), "jpeg") << row.toStdString();
      // Field 10 is the object ID. Counting distinct IDs shows whether the wallpaper is shared.
      objects.insert(fields.value(10));
    }
    // The wallpaper is embedded once for both pages.
    EXPECT_EQ(objects.size(), 4u);

    // With -j, pdfimages writes each DCT image as a .jpg file named with the given prefix.
    PopplerTool("pdfimages", {"-j", pdf, QString::fromStdString(Path(folder + "/picture"))});
    const std::string tables = LibraryTables(quality);
    int jpegs = 0;
    for (const auto& entry : fs::directory_iterator(Path(folder))) {
      if (entry.path().extension() != ".jpg") continue;
      const std::string jpeg = test::ReadFileBytes(entry.path());
      // Every extracted image carries the tables of our encoder at this quality.
      EXPECT_EQ(QuantisationTables(jpeg), tables) << entry.path();
      bytes[quality] += jpeg.size();
      ++jpegs;
    }
    EXPECT_EQ(jpegs, 5);
  }
  // At quality 30 the pictures take less than half the bytes they take at 90.
  EXPECT_LT(bytes[30] * 2, bytes[90]);
}

// Sources deleted since they were listed: the pages are made all the same,
// with no picture to put in.
TEST_F(PdfThumbPagesTest, PagesWithoutPicturesMakeADocumentToo) {
  // These files are never written, so every cell stays empty.
  const std::vector<std::string> gone = {Path("gone-1.png"), Path("gone-2.png")};
  RunJob(DefaultProfile(), gone, "out", "pdf");
  const std::string pdf = Path("out/base.pdf");
  // Two missing files still give one page.
  EXPECT_EQ(PdfPageCount(PdfInfo(pdf)), 1);
  // Only pdfimages' two heading lines are printed, with no image row.
  EXPECT_EQ(QString::fromStdString(PopplerTool("pdfimages", {"-list", QString::fromStdString(pdf)}))
                .split('\n', Qt::SkipEmptyParts)
                .size(),
            2);  // the heading only
  test::ExpectObjectsWhereTheTableSays(test::ReadFileBytes(pdf));
}

// The writer's document fits on the disk, the one with our pictures at a
// higher quality does not: the job's error row, and nothing is left.
TEST_F(PdfThumbPagesTest, ADocumentWhosePicturesDoNotFitLeavesNothing) {
  TProfileObject profile = DefaultProfile();
  const std::vector<std::string> files = {Path("noise.png")};
  test::WriteNoisePicture(files[0], 400, 300, 7);
  // The writer's own quality is about this.
  profile.OutputQuality = 94;
  // Quality 94 is about the writer's own size. Its result serves as the size that fits.
  RunJob(profile, files, "fits", "pdf");
  const std::size_t fits = fs::file_size(Path("fits/base.pdf"));

  profile.OutputQuality = 100;
  RunJob(profile, files, "larger", "pdf");
  const std::size_t larger = fs::file_size(Path("larger/base.pdf"));
  // The larger document must be over 20 % larger, so a limit halfway between them separates them
  // clearly.
  ASSERT_GT(larger, fits + fits / 5);
  std::vector<RecordedMessage> report;
  {
    // The limit holds only inside this block. For example, 100 000 and 130 000 bytes give 115 000:
    // the smaller document would fit, ours does not.
    test::FileSizeLimit disk((fits + larger) / 2);
    report = RunJob(profile, files, "full", "pdf");
  }
  const RecordedMessage error{JobMessage::WM_JOB_ERROR, 0,
                              FormatText(texts::CouldNotSavePage, "base.pdf")};
  EXPECT_NE(std::find(report.begin(), report.end(), error), report.end());
  // The full folder is empty, so no partial document is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("full")), fs::directory_iterator()), 0);
}

// Paper names are accepted in any case ("a4", "LETTER"). The -o path gets .pdf added.
TEST_F(PdfThumbPagesTest, CliFitsThePagesOnPaper) {
  fs::create_directories(Path("in"));
  test::WriteSolidPicture(Path("in/a.png"), 30, 20, 0x204080);
  SaveAllProfiles({DefaultProfile()});
  const struct {
    const char* paper;
    QSizeF size;
  } cases[] = {{"a4", {842, 595}}, {"LETTER", {792, 612}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper);
    const std::string out = Path(std::string("out-") + c.paper + "/sheet");
    EXPECT_EQ(cli::RunCommand("thumbs", {"-o", out, "-f", "pdf", "--paper", c.paper, Path("in")}),
              cli::ExitOk);
    const std::string info = PdfInfo(out + ".pdf");
    EXPECT_EQ(PdfPageCount(info), 1);
    ExpectNear(PdfPageSize(info), c.size);
  }
  // --paper is refused with a pixel format, and so is an unknown paper. Both throw UsageError.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-o", Path("x/s"), "-f", "png", "--paper", "a4", Path("in")},
        std::vector<std::string>{"-o", Path("x/s"), "-f", "pdf", "--paper", "a3", Path("in")}})
    EXPECT_THROW(cli::RunCommand("thumbs", args), cli::UsageError);
  // The refusal comes before any output folder is created.
  EXPECT_FALSE(fs::exists(Path("x")));
}

}  // namespace
}  // namespace kivra
