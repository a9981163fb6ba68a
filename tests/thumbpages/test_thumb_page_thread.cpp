// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/thumb_page_thread.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/fi_bitmap.h"
#include "core/messages.h"
#include "core/picture_limits.h"
#include "file_size_limit.h"
#include "jobs/recording_sink.h"
#include "profiles/profile_object.h"
#include "profiles/profiles_errors.h"
#include "test_support.h"
#include "texts/thumbpages_texts.h"
#include "thumb_fixtures.h"
#include "upright_fixture.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using Messages = std::vector<RecordedMessage>;

// This builds the row expected for a finished page at the given percentage.
RecordedMessage Create(int percent, const std::string& name) {
  return {JobMessage::WM_JOB_CREATE, percent, name};
}
const RecordedMessage Done{JobMessage::WM_JOB_DONE, 0, ""};

// The messages without the rows of missing sources, which count them.
Messages WithoutMissingRows(const Messages& messages, int& missing) {
  // Missing-source rows are recognised by their text. They are dropped and counted through
  // missing.
  Messages kept;
  missing = 0;
  for (const RecordedMessage& m : messages) {
    const bool row = m.message == JobMessage::WM_JOB_ERROR &&
                     m.text.find("on disc. Its cell stays empty") != std::string::npos;
    if (row)
      ++missing;
    else
      kept.push_back(m);
  }
  return kept;
}

class ThumbPageThreadTest : public test::TempDirTest {
 protected:
  // The profile document here is local to the call.
  TXMLProfileType Node(const TProfileObject& profile) {
    TXMLProfilesType document = NewProfilesDocument();
    TXMLProfileType node = document.Add();
    StoreProfile(profile, node);
    return node;
  }
  // Files that do not exist: pages with empty cells, made fast.
  std::vector<std::string> Missing(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) files.push_back(Path("gone-" + std::to_string(i) + ".png"));
    return files;
  }
  void Prepare(TThumbPageThread& job, const TProfileObject& profile, std::vector<std::string> files,
               const std::string& folder, int formatIndex = 2) {
    fs::create_directories(Path(folder));
    // Prepare uses the fixture's sink. Tests that need rows for one case only set another sink
    // afterwards.
    job.SetProgressWindow(&sink_);
    job.SetFiles(std::move(files));
    job.SetProfile(Node(profile));
    job.SetOutputFolder(Path(folder));
    job.SetResampleFilter(FILTER_BILINEAR);
    job.SetFormatIndex(formatIndex);
    job.SetBaseName("base");
  }
  void RunToEnd(TThumbPageThread& job) {
    job.Resume();
    job.WaitFor();
    // A failing ASSERT here leaves only this helper. The calling test goes on.
    ASSERT_EQ(job.FatalError(), "");
  }
  std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path(folder)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  RecordingSink sink_;
};

// The default grid holds 35 cells. 9, 36, 71 and 120 files give 1 to 4 pages, with numbers padded
// to the digit count of the file total: 9 gives one digit, 120 gives three.
TEST_F(ThumbPageThreadTest, PageNamesAndPercentagesFollowTheFileCount) {
  const struct {
    int files;
    Messages expected;
  } cases[] = {
      {9, {Create(100, "base-1.jpg"), Done}},
      {36, {Create(50, "base-01.jpg"), Create(100, "base-02.jpg"), Done}},
      {71,
       {Create(33, "base-01.jpg"), Create(67, "base-02.jpg"), Create(100, "base-03.jpg"), Done}},
      {120,
       {Create(25, "base-001.jpg"), Create(50, "base-002.jpg"), Create(75, "base-003.jpg"),
        Create(100, "base-004.jpg"), Done}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files);
    const std::string folder = "out" + std::to_string(c.files);
    TThumbPageThread job;
    Prepare(job, DefaultProfile(), Missing(c.files), folder);
    RecordingSink sink;
    // A fresh sink per case keeps each case's rows apart.
    job.SetProgressWindow(&sink);
    RunToEnd(job);
    // Missing sources: empty cells, a row each and not a single processing row.
    int missing = 0;
    EXPECT_EQ(WithoutMissingRows(sink.Messages(), missing), c.expected);
    EXPECT_EQ(missing, c.files);
    std::vector<std::string> names;
    for (const auto& m : c.expected)
      if (m.message == JobMessage::WM_JOB_CREATE) names.push_back(m.text);
    EXPECT_EQ(FilesIn(folder), names);
  }
  // This is the one-page run from the first case.
  FiBitmap page(FreeImage_Load(FIF_JPEG, Path("out9/base-1.jpg").c_str(), 0));
  ASSERT_TRUE(page);
  EXPECT_EQ(FreeImage_GetWidth(page.get()), 1024u);
  EXPECT_EQ(FreeImage_GetHeight(page.get()), 768u);
  RGBQUAD cell{};
  // Read top-down, this is 80 pixels into the first cell. It stays near black, the default page,
  // because every source was missing.
  FreeImage_GetPixelColor(page.get(), 80, 768 - 1 - 80, &cell);
  EXPECT_LT(cell.rgbRed + cell.rgbGreen + cell.rgbBlue, 12);
}

// A full disk: every page is reported, in every format, and no page is
// left cut off under its name.
TEST_F(ThumbPageThreadTest, PagesThatDoNotFitOnTheDiskAreReportedAndLeaveNothing) {
  // Every format is tried, PDF included.
  for (int format = 0; format < ThumbPageFormatCount; ++format) {
    const bool pdf = ThumbPageFormats[size_t(format)].id == PdfDocumentFormat;
    const std::string name =
        pdf ? "base.pdf" : std::string("base-1.") + ThumbPageFormats[size_t(format)].extension;
    SCOPED_TRACE(name);
    const std::string folder = "full" + std::to_string(format);
    TThumbPageThread job;
    RecordingSink sink;
    Prepare(job, DefaultProfile(), Missing(3), folder, format);
    job.SetProgressWindow(&sink);
    {
      // A 1024-byte limit is too small for any page.
      test::FileSizeLimit disk(1024);
      RunToEnd(job);
    }
    // Even a page that cannot be saved gets its create row first, followed by the save error.
    const Messages expected = {
        Create(100, pdf ? name + ", page 1" : name),
        {JobMessage::WM_JOB_ERROR, 0, FormatText(texts::CouldNotSavePage, name.c_str())},
        Done};
    // The rows of the missing sources come first.
    const Messages report = sink.Messages();
    ASSERT_GE(report.size(), expected.size());
    // Only the last three rows are compared, because the missing-source rows come before them.
    EXPECT_EQ(Messages(report.end() - std::ptrdiff_t(expected.size()), report.end()), expected);
    // No cut-off file remains under the page's name.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{});
  }
}

TEST_F(ThumbPageThreadTest, MakePagePathPatterns) {
  const struct {
    std::string base;
    long long files;
    int page;
    int format;
    std::string expected;
  } cases[] = {
      {"base", 0, 0, 2, "base-1.jpg"},
      {"base", 10, 0, 2, "base-01.jpg"},
      {"base", 999, 11, 0, "base-012.bmp"},
      {"base", 1000, 0, 3, "base-0001.png"},
      {"base", 99999, 0, 4, "base-00001.tga"},
      {"base", 100000, 0, 5, "base-000001.tif"},
      {"base", 1000000, 0, 1, "base-1.gif"},
      {"sheet.png", 50, 0, 2, "sheet.png-01.jpg"},
      // An extension naming the chosen format is not doubled.
      {"Holiday Sheet.jpg", 50, 0, 2, "Holiday Sheet-01.jpg"},
      {"Holiday.JPEG", 5, 0, 2, "Holiday-1.jpg"},
      {"scan.tiff", 5, 0, 5, "scan-1.tif"},
      {"a.png.png", 5, 0, 3, "a.png-1.png"},
      {".gif", 5, 0, 1, ".gif-1.gif"},
      {" \t ", 3, 1, 2, "!index-2.jpg"},
      {" padded\n", 5, 0, 2, "padded-1.jpg"},
      // One PDF document for every page; a typed extension is not doubled.
      {"base", 99, 3, 6, "base.pdf"},
      {"Sheet.PDF", 5, 0, 6, "Sheet.PDF"},
      {" ", 5, 0, 6, "!index.pdf"},
  };
  TThumbPageThread job;
  // MakePagePath only builds a name. The folder need not exist.
  job.SetOutputFolder("/pages");
  for (const auto& c : cases) {
    job.SetBaseName(c.base);
    job.SetFormatIndex(c.format);
    // The page index is 0-based: index 11 gives 012. Digits follow the file count, up to 6 for
    // 100000; 1000000 is expected unpadded. Whitespace is trimmed, and a blank name becomes
    // !index. An extension naming the chosen format, or a form like .JPEG or .tiff, is dropped.
    // For PDF the page is ignored.
    EXPECT_EQ(job.MakePagePath(c.page, c.files), "/pages/" + c.expected) << c.base << c.files;
  }
}

TEST_F(ThumbPageThreadTest, GifPagesAreEightBitWithoutTagsJpegPagesCarryQualityAndTags) {
  test::WriteSolidPicture(Path("a.png"), 64, 48, 0x336699);
  TProfileObject profile = DefaultProfile();
  profile.OutputQuality = 30;
  {
    TThumbPageThread gif;
    Prepare(gif, profile, {Path("a.png")}, "gif", 1);
    RunToEnd(gif);
    TThumbPageThread jpeg;
    Prepare(jpeg, profile, {Path("a.png")}, "jpg", 2);
    RunToEnd(jpeg);
  }
  FiBitmap gif(FreeImage_Load(FIF_GIF, Path("gif/base-1.gif").c_str(), 0));
  ASSERT_TRUE(gif);
  // GIF pages have 8 bits per pixel and no comment tags.
  EXPECT_EQ(FreeImage_GetBPP(gif.get()), 8u);
  EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_COMMENTS, gif.get()), 0u);

  // Quality 30 scales the first luminance quantiser (16) to (16 * 166 + 50) / 100 = 27.
  const std::string bytes = test::ReadFileBytes(Path("jpg/base-1.jpg"));
  // The first DQT marker is followed by 2 length bytes and 1 precision/id byte, so offset 5 is the
  // first quantiser.
  const size_t dqt = bytes.find("\xFF\xDB");
  ASSERT_NE(dqt, std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(bytes[dqt + 5]), 27);

  FiBitmap jpeg(FreeImage_Load(FIF_JPEG, Path("jpg/base-1.jpg").c_str(), 0));
  ASSERT_TRUE(jpeg);
  FITAG* tag = nullptr;
  // JPEG pages carry an IPTC ObjectName and a comment tag.
  ASSERT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, jpeg.get(), "ObjectName", &tag));
  EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(tag)), "Kivra generated picture");
  ASSERT_TRUE(FreeImage_GetMetadata(FIMD_COMMENTS, jpeg.get(), "Comment", &tag));
  EXPECT_EQ(std::string(static_cast<const char*>(FreeImage_GetTagValue(tag))),
            "Generated by Kivra - https://kivra.example.org");
}

TEST_F(ThumbPageThreadTest, AbortFinishesAndSavesThePageInWork) {
  test::WriteSolidPicture(Path("a.png"), 20, 10, 0xFF0000);
  TProfileObject profile = DefaultProfile();
  // A 1 x 2 grid with 10 files makes 5 pages. Page k holds file indexes 2k - 2 and 2k - 1.
  profile.Rows = 1;
  profile.Cols = 2;
  TThumbPageThread job;
  Prepare(job, profile, std::vector<std::string>(10, Path("a.png")), "out");
  // The first file of page 3 (index 4 of 10) is 40 percent.
  sink_.onMessage = [&job](const RecordedMessage& m) {
    // Processing rows carry index * 100 / 10. Row 40 is index 4, the first file of page 3, so the
    // stop comes while page 3 is in work.
    if (m.message == JobMessage::WM_JOB_PROCESSING && m.param == 40) job.Stopped = true;
  };
  RunToEnd(job);
  // Page 3 is finished and saved, and no later page is made.
  EXPECT_EQ(FilesIn("out"),
            (std::vector<std::string>{"base-01.jpg", "base-02.jpg", "base-03.jpg"}));
  const Messages messages = sink_.Messages();
  ASSERT_GE(messages.size(), 2u);
  // The last file processed is index 5 at 50 %, the second of page 3.
  EXPECT_EQ(messages[messages.size() - 2],
            (RecordedMessage{JobMessage::WM_JOB_PROCESSING, 50, "a.png"}));
  // The last row is page 3's create at 3 / 5 = 60 %, with no done row after the stop.
  EXPECT_EQ(messages.back(), Create(60, "base-03.jpg"));
}

// A document cut short by a stop would have pages that say "of 9" where
// there are five: it is discarded as a failed one is, and the complete
// document of that name stays.
TEST_F(ThumbPageThreadTest, AbortedDocumentLeavesTheOldOneInPlace) {
  TProfileObject profile = DefaultProfile();
  profile.Rows = 1;
  profile.Cols = 1;
  const int pdf = ThumbPageFormatIndex("pdf");
  TThumbPageThread complete;
  // A 1 x 1 grid with 9 files makes a 9-page document. It is the one that must survive.
  Prepare(complete, profile, Missing(9), "out", pdf);
  RunToEnd(complete);
  const std::string before = test::ReadFileBytes(Path("out/base.pdf"));
  ASSERT_FALSE(before.empty());

  TThumbPageThread aborted;
  Prepare(aborted, profile, Missing(9), "out", pdf);
  RecordingSink sink;
  aborted.SetProgressWindow(&sink);
  sink.onMessage = [&aborted](const RecordedMessage& m) {
    // The stop is set once page 5 is reported, leaving the new document incomplete.
    if (m.message == JobMessage::WM_JOB_CREATE && m.text == "base.pdf, page 5")
      aborted.Stopped = true;
  };
  RunToEnd(aborted);
  EXPECT_EQ(sink.Messages().back(),
            (RecordedMessage{JobMessage::WM_JOB_ERROR, 0,
                             "Could not save base.pdf. Changes were discarded!"}));
  // The old document keeps its exact bytes, and no other file is left beside it.
  EXPECT_EQ(test::ReadFileBytes(Path("out/base.pdf")), before);
  EXPECT_EQ(FilesIn("out"), std::vector<std::string>{"base.pdf"});
}

TEST_F(ThumbPageThreadTest, FailuresAreReportedPerPageAndTheJobGoesOn) {
  TProfileObject profile = DefaultProfile();
  // The tile file does not exist. Its error is reported again for each page, before that page's
  // row.
  profile.Flags = ProfileTiled;
  profile.TilePath = Path("nope.png");
  TThumbPageThread job;
  Prepare(job, profile, Missing(36), "out");
  // The output folder is changed after Prepare to one that does not exist, so every save fails.
  job.SetOutputFolder(Path("no/such/folder"));
  RunToEnd(job);
  const RecordedMessage tile{JobMessage::WM_JOB_ERROR, 0,
                             "Could not find nope.png on disc. Image tile will not be drawn"};
  const Messages expected = {
      tile,
      Create(50, "base-01.jpg"),
      {JobMessage::WM_JOB_ERROR, 0, "Could not save base-01.jpg. Changes were discarded!"},
      tile,
      Create(100, "base-02.jpg"),
      {JobMessage::WM_JOB_ERROR, 0, "Could not save base-02.jpg. Changes were discarded!"},
      Done};
  int missing = 0;
  EXPECT_EQ(WithoutMissingRows(sink_.Messages(), missing), expected);
  EXPECT_EQ(missing, 36);
  // Both pages fail, so MadeFiles stays 0. Each of the 36 missing sources counts as skipped.
  EXPECT_EQ(job.MadeFiles, 0);  // neither page could be saved
  EXPECT_EQ(job.SkippedFiles, 36);
}

// A page the machine cannot hold is not attempted, and its row says so.
TEST_F(ThumbPageThreadTest, APageBeyondThePictureLimitsIsNotMade) {
  struct Case {
    int width, height;
    PictureLimits limits;
  };
  // The first two cases set low limits for a normal page. The last two ask for pages larger than
  // the default limits allow, one with a width of INT_MAX.
  const Case cases[] = {{1024, 768, {500000, std::int64_t{1} << 30}},
                        {1024, 768, {1 << 20, 1 << 20}},
                        {60000, 60000, DefaultPictureLimits()},
                        {2147483647, 2, DefaultPictureLimits()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    TProfileObject profile = DefaultProfile();
    profile.Width = c.width;
    profile.Height = c.height;
    // The limits apply to the whole process. They are set back to the defaults right after the
    // run, so later cases and tests see the defaults.
    SetActivePictureLimits(c.limits);
    // The fixture's sink builds up rows across cases, so only rows after this point belong to this
    // case.
    const auto before = sink_.Messages().size();
    TThumbPageThread job;
    Prepare(job, profile, Missing(2), "out");
    RunToEnd(job);
    SetActivePictureLimits(DefaultPictureLimits());
    // The page still gets its create row. An error follows, naming its pixel size, and nothing is
    // saved.
    const Messages expected = {
        Create(100, "base-1.jpg"),
        {JobMessage::WM_JOB_ERROR, 0,
         FormatText("Could not make base-1.jpg: a page of %d x %d pixels is too large", c.width,
                    c.height)},
        Done};
    // The rows of the page, leaving out those of its missing pictures.
    Messages pageRows;
    const Messages messages = sink_.Messages();
    for (auto m = messages.begin() + long(before); m != messages.end(); ++m)
      if (m->text.find("gone-") == std::string::npos) pageRows.push_back(*m);
    EXPECT_EQ(pageRows, expected);
    EXPECT_TRUE(FilesIn("out").empty());
  }
}

TEST_F(ThumbPageThreadTest, GridBelowOneFallsBackAndBadNumbersAreRefused) {
  TProfileObject profile = DefaultProfile();
  profile.Rows = 0;
  profile.Cols = 0;
  profile.Space = 0;
  TXMLProfileType node = Node(profile);
  // -3 is written into the stored node directly, which TProfileObject's fields would not carry.
  node.ProfileData().SetRows(-3);
  TThumbPageThread job;
  job.SetProfile(node);
  // Grid values below one fall back: rows to 5, columns to 6. A gap of 0 becomes 2.
  EXPECT_EQ(job.RowCount, 5);
  EXPECT_EQ(job.ColCount, 6);
  EXPECT_EQ(job.Gap, 2);

  // A non-numeric attribute makes SetProfile throw EProfilesReadError instead of falling back.
  node.ProfileData().Node().attribute("Cols").set_value("six");
  TThumbPageThread refused;
  EXPECT_THROW(refused.SetProfile(node), EProfilesReadError);
}

TEST_F(ThumbPageThreadTest, EmptyListIsDoneWithoutPagesAndNoProfileDoesNothing) {
  TThumbPageThread job;
  Prepare(job, DefaultProfile(), {}, "out");
  RunToEnd(job);
  // An empty list gives only the done row.
  EXPECT_EQ(sink_.Messages(), Messages{Done});
  EXPECT_TRUE(FilesIn("out").empty());

  RecordingSink silent;
  // Without SetProfile the job ends at once and reports nothing, not even done.
  TThumbPageThread idle;
  idle.SetProgressWindow(&silent);
  idle.SetFiles(Missing(3));
  RunToEnd(idle);
  EXPECT_TRUE(silent.Messages().empty());
}

TEST_F(ThumbPageThreadTest, TurnedPhotographsAndWallpapersAreDrawnUpright) {
  TProfileObject profile = DefaultProfile();
  profile.Width = 400;
  profile.Height = 300;
  profile.Rows = 1;
  profile.Cols = 1;
  TThumbPageThread job;
  // Orientation 6 is stored turned. The 1 x 1 page is written as PNG (format 3).
  Prepare(job, profile, {test::TurnedFixture("orientation-6.jpg")}, "thumb", 3);
  RunToEnd(job);
  FiBitmap page(FreeImage_Load(FIF_PNG, Path("thumb/base-1.png").c_str(), 0));
  ASSERT_TRUE(page);
  FiBitmap thumbnail(test::ColouredPart(page.get()));
  ASSERT_TRUE(thumbnail);
  // Once turned, the thumbnail must be landscape, and each quarter must sit where an upright
  // picture has it.
  EXPECT_GT(FreeImage_GetWidth(thumbnail.get()), FreeImage_GetHeight(thumbnail.get()));
  test::ExpectUprightQuarters(thumbnail.get());

  profile.Flags = ProfileTiled;
  profile.TilePath = test::TurnedFixture("orientation-8.jpg");
  TThumbPageThread tiled;
  Prepare(tiled, profile, Missing(1), "tiled", 3);
  RunToEnd(tiled);
  FiBitmap wallpapered(FreeImage_Load(FIF_PNG, Path("tiled/base-1.png").c_str(), 0));
  ASSERT_TRUE(wallpapered);
  // The first tile, 64 x 48 at the top left.
  FiBitmap tile(FreeImage_Copy(wallpapered.get(), 0, 0, 64, 48));
  test::ExpectUprightQuarters(tile.get());
}

// A cut-off JPEG decodes with its lower part grey; neither a thumbnail nor a
// wallpaper is made of it, in pixel pages or in a PDF document.
TEST_F(ThumbPageThreadTest, DamagedPicturesAreReportedAndNotDrawn) {
  // The cut JPEG serves both as a source and as the wallpaper.
  fs::copy_file(KIVRA_TEST_PICTURES_DIR "/photo-cut.jpg", Path("cut.jpg"));
  test::WriteSolidPicture(Path("a.png"), 20, 10, 0xFF0000);
  TProfileObject profile = DefaultProfile();
  profile.Flags = ProfileTiled;
  profile.TilePath = Path("cut.jpg");
  // The checks run for a pixel page and for a PDF document.
  for (const int format : {ThumbPageFormatIndex("png"), ThumbPageFormatIndex("pdf")}) {
    SCOPED_TRACE(format);
    const std::string folder = "out-" + std::to_string(format);
    TThumbPageThread job;
    Prepare(job, profile, {Path("cut.jpg"), Path("a.png")}, folder, format);
    RecordingSink sink;
    job.SetProgressWindow(&sink);
    RunToEnd(job);
    Messages errors;
    for (const RecordedMessage& m : sink.Messages())
      if (m.message == JobMessage::WM_JOB_ERROR) errors.push_back(m);
    // There are exactly two errors, one for the wallpaper and one for the cell. The good picture
    // raises none.
    EXPECT_EQ(errors, (Messages{{JobMessage::WM_JOB_ERROR, 0,
                                 "Could not load cut.jpg. Image tile will not be drawn"},
                                {JobMessage::WM_JOB_ERROR, 0,
                                 "Could not make a thumbnail of cut.jpg. Its cell stays empty"}}));
    // Either format leaves a single file: the page or the document.
    EXPECT_EQ(FilesIn(folder).size(), 1u);
  }
}

class ThumbPagePipelineTest : public ThumbPageThreadTest {
 protected:
  // Forty-five files cycle through PNG, JPEG, BMP and TIFF. File 7 is text that is not a picture,
  // and 13 is never written.
  std::vector<std::string> Mixed() {
    fs::create_directories(Path("in"));
    const FREE_IMAGE_FORMAT formats[] = {FIF_PNG, FIF_JPEG, FIF_BMP, FIF_TIFF};
    const char* extensions[] = {"png", "jpg", "bmp", "tif"};
    std::vector<std::string> files;
    for (int i = 0; i < 45; ++i) {
      const std::string path = Path("in/p" + std::to_string(i) + "." + extensions[i % 4]);
      if (i == 7)
        test::WriteFileBytes(path, "not a picture");
      else if (i != 13)  // 13 stays missing
        test::WriteSolidPicture(path, 20 + 37 * i % 300, 15 + 53 * i % 200,
                                0x102030u * static_cast<unsigned>(i + 1), formats[i % 4]);
      files.push_back(path);
    }
    return files;
  }
  // The small page, 400 x 300 and bordered, keeps these runs quick.
  TProfileObject SmallGrid(int rows, int cols) {
    TProfileObject profile = DefaultProfile();
    profile.Width = 400;
    profile.Height = 300;
    profile.Rows = rows;
    profile.Cols = cols;
    profile.Flags = ProfileBordered;
    return profile;
  }
  Messages RunWith(unsigned threads, const TProfileObject& profile,
                   const std::vector<std::string>& files, const std::string& folder) {
    TThumbPageThread job;
    Prepare(job, profile, files, folder, 3);
    RecordingSink sink;
    job.SetProgressWindow(&sink);
    // As far ahead as the jobs go by default.
    job.SetPrefetch({threads, {}, 4 * threads, JobPrefetchOptions().heldBytes});
    RunToEnd(job);
    return sink.Messages();
  }
};

TEST_F(ThumbPagePipelineTest, PagesAndRowsAreThoseOfOnePictureAtATime) {
  const std::vector<std::string> files = Mixed();
  const TProfileObject profile = SmallGrid(3, 4);
  // Zero helpers is the baseline of one picture at a time.
  const Messages alone = RunWith(0, profile, files, "alone");
  for (unsigned threads : {1u, 2u, 3u}) {
    SCOPED_TRACE(threads);
    const std::string folder = "helpers" + std::to_string(threads);
    // Any number of helpers gives the same rows and byte-identical pages.
    EXPECT_EQ(RunWith(threads, profile, files, folder), alone);
    ASSERT_EQ(FilesIn(folder), FilesIn("alone"));
    for (const std::string& page : FilesIn("alone"))
      EXPECT_EQ(test::ReadFileBytes(Path(folder + "/" + page)),
                test::ReadFileBytes(Path("alone/" + page)))
          << page;
  }
  // One row per existing file, in list order.
  std::vector<std::string> rows, expected;
  for (const RecordedMessage& m : alone)
    if (m.message == JobMessage::WM_JOB_PROCESSING) rows.push_back(m.text);
  for (const std::string& file : files)
    if (fs::exists(file)) expected.push_back(fs::path(file).filename().string());
  EXPECT_EQ(rows, expected);
  // 45 files at 12 cells a page make 4 pages: 12, 12, 12 and 9.
  EXPECT_EQ(FilesIn("alone").size(), 4u);
}

TEST_F(ThumbPagePipelineTest, AfterAnAbortOnlyThePageInWorkIsFinished) {
  const std::vector<std::string> files = Mixed();
  TThumbPageThread job;
  // In a 2 x 2 grid, page n holds pictures 4n - 4 to 4n - 1.
  Prepare(job, SmallGrid(2, 2), files, "out", 3);
  std::vector<std::size_t> started;
  // Called under the pipeline's lock: nothing else starts while the stop is
  // set. With two pictures ahead, picture 6 starts once the job works on
  // page 2 (pictures 4 to 7), which still needs picture 7 after the stop.
  job.SetPrefetch({2, [&](std::size_t index) {
                     started.push_back(index);
                     if (index == 6) job.Stopped = true;
                   }});
  RunToEnd(job);
  const std::vector<std::string> pages = FilesIn("out");
  ASSERT_FALSE(pages.empty());
  // madeEnd is the count of pictures covered by the saved pages, capped at the list length.
  const std::size_t madeEnd = std::min(files.size(), 4 * pages.size());
  // Pictures up to the stop were started; after it only those of the page in
  // work, which is finished and saved.
  std::vector<std::size_t> expected;
  // Pictures 0 to 6 started before the stop, and 7 is needed to finish page 2. The maximum covers
  // any later picture only if more pages were made.
  for (std::size_t i = 0; i < std::max<std::size_t>(7, madeEnd); ++i) expected.push_back(i);
  std::sort(started.begin(), started.end());
  EXPECT_EQ(started, expected);
  // Only pages 1 and 2 are made.
  EXPECT_EQ(pages.size(), 2u);
  const Messages messages = sink_.Messages();
  // The job ends on the create row of its last page, with no done row after the stop.
  EXPECT_EQ(messages.back().message, JobMessage::WM_JOB_CREATE);
  EXPECT_EQ(messages.back().text, pages.back());
}

TEST_F(ThumbPagePipelineTest, ASourceThatAnEarlierPageReplacesIsDrawnAsReplaced) {
  // A thin strip: page 1 is green but for a band through its middle.
  test::WriteSolidPicture(Path("a.png"), 200, 4, 0x0000FF);
  TProfileObject profile = SmallGrid(1, 1);
  // 0x00FF00 is green in either byte order, so the colour-reference layout does not matter here.
  profile.BackColor = 0x00FF00;  // green, as a colour reference: 0x00BBGGRR
  for (const auto& [threads, folder] : {std::pair{0u, "alone"}, std::pair{2u, "helpers"}}) {
    fs::create_directories(Path(folder));
    // An old page 1, red: the job replaces it before it reaches it.
    test::WriteSolidPicture(Path(std::string(folder) + "/base-1.png"), 40, 30, 0xFF0000);
    // The second source is the job's own page 1, so it must be read only after that page is saved.
    RunWith(threads, profile, {Path("a.png"), Path(std::string(folder) + "/base-1.png")}, folder);
  }
  // With helpers reading ahead, page 2 must still show the new page 1, byte for byte as in the run
  // alone.
  EXPECT_EQ(test::ReadFileBytes(Path("helpers/base-2.png")),
            test::ReadFileBytes(Path("alone/base-2.png")));
  FiBitmap page(FreeImage_Load(FIF_PNG, Path("helpers/base-2.png").c_str(), 0));
  ASSERT_TRUE(page);
  // Above the middle of the thumbnail: the new page's green, not the old red.
  RGBQUAD pixel{};
  const unsigned width = FreeImage_GetWidth(page.get()), height = FreeImage_GetHeight(page.get());
  // Forty rows above the middle, still inside the thumbnail of page 1, the pixel must be its green
  // background, not the old red.
  FreeImage_GetPixelColor(page.get(), width / 2, height / 2 + 40, &pixel);  // rows from the bottom
  EXPECT_LT(pixel.rgbRed, 64);
  EXPECT_GT(pixel.rgbGreen, 192);
}

}  // namespace
}  // namespace kivra
