// SPDX-License-Identifier: GPL-3.0-or-later
// The convert job: output names, byte copies, colour depths, icon pages,
// the report and stopping.

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include <set>

#include "batch_fixture.h"
#include "core/file_helpers.h"
#include "file_size_limit.h"
#include "oversized_headers.h"
#include "test_pictures.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;
using M = JobMessage;

// Reaches the naming step that the job keeps to itself.
class NamingJob : public TConvertThread {
 public:
  using TConvertThread::MakeTargetPath;
};

// The shared batch fixture supplies Path, RunBatch, sink_ and the picture helpers, and this
// fixture adds nothing to them.
class ConvertThreadTest : public BatchTest {};

TEST_F(ConvertThreadTest, TargetNameIsLowerCaseWithTheEntrysExtension) {
  NamingJob job;
  job.SetOutputFolder(Path("out"));  // the trailing "/" is added
  job.SetFormatEntry(OutputEntry(FormatPNG, "png"));
  EXPECT_EQ(job.MakeTargetPath("/photos/IMG_0042.JPG"), Path("out/img_0042.png"));
  // The name is the lower-cased stem plus the entry's extension. Only the last extension is
  // replaced, and letters beyond ASCII are lowered too, so "ÄRGER.Über.jpeg" becomes
  // "ärger.über.png".
  EXPECT_EQ(job.MakeTargetPath("/photos/ÄRGER.Über.jpeg"), Path("out/ärger.über.png"));
  // A name that is not UTF-8 keeps its other bytes.
  EXPECT_EQ(job.MakeTargetPath("/photos/AB\xff.bmp"), Path("out/ab\xff.png"));
}

TEST_F(ConvertThreadTest, CollisionsCountOnInUpperCaseHexadecimal) {
  fs::create_directories(Path("out"));
  NamingJob job;
  job.SetOutputFolder(Path("out/"));
  job.SetFormatEntry(OutputEntry(FormatPNG, "png"));
  const std::string source = "/photos/Pic.bmp";

  // An existing pic.png forces the first eight-digit prefix.
  WriteFileBytes(Path("out/pic.png"), "x");
  EXPECT_EQ(job.MakeTargetPath(source), Path("out/00000001-pic.png"));
  // Each new name is written at once, so the nine calls take prefixes 00000001 through 00000009 in
  // turn.
  for (int n = 1; n <= 9; ++n) WriteFileBytes(job.MakeTargetPath(source), "x");
  // Ten names are taken: the tenth collision.
  EXPECT_EQ(job.MakeTargetPath(source), Path("out/0000000A-pic.png"));
  // A folder of that name is taken as well.
  fs::create_directory(Path("out/0000000A-pic.png"));
  // A folder counts as a taken name as well as a file, so A is skipped and B follows.
  EXPECT_EQ(job.MakeTargetPath(source), Path("out/0000000B-pic.png"));
}

// All three sources lower-case to pic.bmp. The first keeps the plain name and the next two get
// prefixes 1 and 2 in list order. Widths 4, 5 and 6 show which source each output came from.
TEST_F(ConvertThreadTest, SourcesThatDifferInCaseOrFolderGetPrefixedOutputs) {
  fs::create_directories(Path("a"));
  fs::create_directories(Path("b"));
  WritePattern(Path("a/Pic.bmp"), FIF_BMP, 4, 3);
  WritePattern(Path("b/pic.bmp"), FIF_BMP, 5, 3);
  WritePattern(Path("a/PIC.BMP"), FIF_BMP, 6, 3);
  TConvertThread job;
  RunBatch(job, {Path("a/Pic.bmp"), Path("b/pic.bmp"), Path("a/PIC.BMP")}, Path("out"),
           OutputEntry(FormatPNG, "png"));
  EXPECT_EQ(FolderEntries(Path("out")),
            (std::vector<std::string>{"00000001-pic.png", "00000002-pic.png", "pic.png"}));
  // Nothing was overwritten: each output is its own source.
  EXPECT_EQ(FreeImage_GetWidth(LoadPicture(Path("out/pic.png")).get()), 4u);
  EXPECT_EQ(FreeImage_GetWidth(LoadPicture(Path("out/00000001-pic.png")).get()), 5u);
  EXPECT_EQ(FreeImage_GetWidth(LoadPicture(Path("out/00000002-pic.png")).get()), 6u);
}

// A 16 x 16 page of 32 bits and a 32 x 32 page of 8 bits.
void WriteTwoPageIcon(const std::string& path) {
  // The icon is opened as a new, writable file, and the pages are only written to disk by the
  // close below.
  FIMULTIBITMAP* pages = FreeImage_OpenMultiBitmap(FIF_ICO, path.c_str(), TRUE, FALSE, FALSE, 0);
  ASSERT_NE(pages, nullptr);
  FiBitmap small = MakePattern(16, 16, 32), large = MakePattern(32, 32, 24);
  // Wu quantization turns the 24-bit pattern into the 8-bit second page. The "-8" in that page's
  // output name comes from this depth.
  FiBitmap large8(FreeImage_ColorQuantize(large.get(), FIQ_WUQUANT));
  FreeImage_AppendPage(pages, small.get());
  FreeImage_AppendPage(pages, large8.get());
  ASSERT_TRUE(FreeImage_CloseMultiBitmap(pages, 0));
}

// Names are limited to 255 bytes: a 251-byte source name gets a shortened
// stem where the extension, the collision prefix or an icon page's size
// would not fit.
TEST_F(ConvertThreadTest, LongNamesAreShortenedToFitAndKeepTheirExtension) {
  fs::create_directories(Path("in"));
  // 251 bytes plus ".bmp" makes the source name exactly 255 bytes long.
  const std::string stem(251, 'p');
  const std::string source = Path("in/" + stem + ".bmp");
  WritePattern(source, FIF_BMP, 4, 3);
  // The second run finds the first run's output and has to add the nine-byte "00000001-" prefix.
  for (int run = 0; run < 2; ++run) {
    TConvertThread job;
    for (const RecordedMessage& m :
         RunBatch(job, {source}, Path("out"), OutputEntry(FormatPNG, "png")))
      EXPECT_NE(m.message, M::WM_JOB_ERROR) << "run " << run << ": " << m.text;
  }
  // The plain name fits because 251 + 4 = 255. The prefixed name keeps 242 bytes of stem, because
  // 9 + 242 + 4 = 255.
  EXPECT_EQ(FolderEntries(Path("out")),
            (std::vector<std::string>{"00000001-" + stem.substr(0, 242) + ".png",
                                      stem.substr(0, 251) + ".png"}));

  // The library cannot create a file of a name that long (it writes beside it).
  const std::string icon = Path("in/" + stem + ".ico");
  WriteTwoPageIcon(Path("short.ico"));
  fs::rename(Path("short.ico"), icon);
  TConvertThread job;
  for (const RecordedMessage& m :
       RunBatch(job, {icon}, Path("icons"), OutputEntry(FormatPNG, "png")))
    EXPECT_NE(m.message, M::WM_JOB_ERROR) << m.text;
  // "-16x16-32" takes 9 bytes, so 242 + 9 + 4 = 255. "-32x32-8" takes 8 bytes, so the second page
  // keeps 243 bytes of stem.
  EXPECT_EQ(FolderEntries(Path("icons/16 by 16")),
            (std::vector<std::string>{stem.substr(0, 242) + "-16x16-32.png"}));
  EXPECT_EQ(FolderEntries(Path("icons/32 by 32")),
            (std::vector<std::string>{stem.substr(0, 243) + "-32x32-8.png"}));
}

TEST_F(ConvertThreadTest, SourceInTheOutputFormatIsCopiedByteForByte) {
  fs::create_directories(Path("in"));
  const std::string source = Path("in/Photo.JPEG");
  WritePattern(source, FIF_JPEG, 20, 10);
  // utimensat takes the access time first and the modification time second. Only the second is
  // checked on the copy.
  struct timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);

  TConvertThread job;
  job.SetJpegQuality(30);  // would change every byte if the picture were encoded again
  const auto report = RunBatch(job, {source}, Path("out"), OutputEntry(FormatJPEG, "jpg"));

  const std::string target = Path("out/photo.jpg");
  // A byte copy, not a re-encode: the copy matches the source exactly even at quality 30, and the
  // ".JPEG" extension still becomes "jpg".
  EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(source));
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
  // One file gives one processing row at 100 %, named as the source was named, and then Done.
  EXPECT_EQ(report, (std::vector<RecordedMessage>{{M::WM_JOB_PROCESSING, 100, "Photo.JPEG"},
                                                  {M::WM_JOB_DONE, 0, ""}}));
}

// A source in the output format is copied only when it is whole: a JPEG or
// PNG cut off anywhere is refused as its decode would be, and nothing of it
// is written.
TEST_F(ConvertThreadTest, ACutOffSourceInTheOutputFormatIsNotCopied) {
  fs::create_directories(Path("in"));
  const std::string photo = ReadFileBytes(KIVRA_TEST_PICTURES_DIR "/photo-friends.jpg");
  WritePattern(Path("in/whole.png"), FIF_PNG, 20, 10);
  const std::string png = ReadFileBytes(Path("in/whole.png"));
  for (const int percent : {5, 50, 99}) {
    SCOPED_TRACE(percent);
    const auto cut = [&](const std::string& bytes) {
      // Integer arithmetic keeps 5, 50 or 99 % of the bytes, rounded down, so every cut file is
      // shorter than its whole.
      return bytes.substr(0, bytes.size() * std::size_t(percent) / 100);
    };
    WriteFileBytes(Path("in/cut.jpg"), cut(photo));
    WriteFileBytes(Path("in/cut.png"), cut(png));
    const struct {
      int format;
      const char* extension;
      std::string cut, whole;
    } outputs[] = {{FormatJPEG, "jpg", "cut.jpg", KIVRA_TEST_PICTURES_DIR "/photo-friends.jpg"},
                   {FormatPNG, "png", "cut.png", Path("in/whole.png")}};
    for (const auto& output : outputs) {
      SCOPED_TRACE(output.extension);
      const std::string folder = Path("out" + std::to_string(percent) + output.extension);
      TConvertThread job;
      // The cut file comes first and the whole one second, which is why the rows read 50 % and
      // then 100 %.
      const auto report = RunBatch(job, {Path("in/" + output.cut), output.whole}, folder,
                                   OutputEntry(output.format, output.extension));
      const std::string wholeName = fs::path(output.whole).filename().string();
      EXPECT_EQ(
          report,
          (std::vector<RecordedMessage>{
              {M::WM_JOB_PROCESSING, 50, output.cut},
              {M::WM_JOB_ERROR, 0, "Could not read " + output.cut + ". The file was skipped!"},
              {M::WM_JOB_PROCESSING, 100, wholeName},
              {M::WM_JOB_DONE, 0, ""}}));
      // Only the whole file's name is present, so nothing was written for the refused cut file.
      EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{wholeName}));
      EXPECT_EQ(ReadFileBytes(folder + "/" + wholeName), ReadFileBytes(output.whole));
    }
  }
}

// Only the content makes a file a picture of the output format: one merely
// named so is decoded like any other, and refused when it is no picture.
TEST_F(ConvertThreadTest, AFileNamedInTheOutputFormatIsCopiedOnlyWhenItsContentIs) {
  fs::create_directories(Path("in"));
  WriteFileBytes(Path("in/text.jpg"), "hi\n");
  // PNG content under a .jpg name is decoded and encoded again as JPEG, not copied.
  WritePattern(Path("in/png.jpg"), FIF_PNG, 6, 4);
  TConvertThread job;
  const auto report = RunBatch(job, {Path("in/text.jpg"), Path("in/png.jpg")}, Path("out"),
                               OutputEntry(FormatJPEG, "jpg"));
  EXPECT_EQ(report, (std::vector<RecordedMessage>{
                        {M::WM_JOB_PROCESSING, 50, "text.jpg"},
                        {M::WM_JOB_ERROR, 0, "Could not read text.jpg. The file was skipped!"},
                        {M::WM_JOB_PROCESSING, 100, "png.jpg"},
                        {M::WM_JOB_DONE, 0, ""}}));
  EXPECT_EQ(FolderEntries(Path("out")), (std::vector<std::string>{"png.jpg"}));
  // The output is JPEG by its content, so the copy shortcut was not taken.
  EXPECT_EQ(ReadableImageFormat(Path("out/png.jpg")), FIF_JPEG);
}

// The job is driven by hand through its setters, Resume and WaitFor, and the folder is never
// created. No processing row comes before the error; the copy failure's row stands in its place.
TEST_F(ConvertThreadTest, FailedCopyReportsTheErrorCode) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.png"), FIF_PNG, 4, 4);
  TConvertThread job;
  job.SetOutputFolder(Path("missing"));  // never created: the copy cannot open its target
  job.SetFormatEntry(OutputEntry(FormatPNG, "png"));
  job.SetProgressWindow(&sink_);
  job.SetFiles({Path("in/a.png")});
  job.Resume();
  job.WaitFor();
  EXPECT_EQ(sink_.Messages(),
            (std::vector<RecordedMessage>{
                {M::WM_JOB_ERROR, 0, "Copy of a.png to a.png failed with WIN32 error code 2"},
                {M::WM_JOB_DONE, 0, ""}}));
}

struct DepthCase {
  const char* name;
  int format;
  const char* extension;
  unsigned bpp;
};

class ConvertDepthTest : public BatchTest, public ::testing::WithParamInterface<DepthCase> {};

// The source is written in a different format from the output, so it is decoded and never copied
// byte for byte.
TEST_P(ConvertDepthTest, OutputFormatDecidesTheBitDepthWritten) {
  const DepthCase& c = GetParam();
  // Formats the library cannot write are skipped, so that the depth table does not fail on them.
  if (!FreeImage_FIFSupportsWriting(FREE_IMAGE_FORMAT(c.format)))
    GTEST_SKIP() << "the image library cannot write " << c.extension;
  fs::create_directories(Path("in"));
  // A translucent source in another format, so that it is decoded and the
  // writers that store what they get keep all 32 bits.
  const bool png = c.format == FormatPNG;
  const std::string source = Path(png ? "in/src.tif" : "in/src.png");
  WritePattern(source, png ? FIF_TIFF : FIF_PNG, 24, 16, 32, 128);
  TConvertThread job;
  const auto report = RunBatch(job, {source}, Path("out"), OutputEntry(c.format, c.extension));
  // Two rows means a processing row and Done with no error between them. On failure the first
  // row's text is printed.
  ASSERT_EQ(report.size(), 2u) << (report.empty() ? "" : report[0].text);
  EXPECT_EQ(BitsPerPixel(Path("out/src.") + c.extension), c.bpp);
}

// Palette and grey formats are written at 8 bits and WBMP at 1 bit. Formats without alpha get 24
// bits, and the rest keep all 32.
INSTANTIATE_TEST_SUITE_P(Formats, ConvertDepthTest,
                         ::testing::Values(DepthCase{"GIF", FormatGIF, "gif", 8},
                                           DepthCase{"PGM", FormatPGM, "pgm", 8},
                                           DepthCase{"PGMraw", FormatPGMRAW, "pgm", 8},
                                           DepthCase{"WBMP", FormatWBMP, "wbmp", 1},
                                           DepthCase{"BMP", FormatBMP, "bmp", 24},
                                           DepthCase{"JPEG", FormatJPEG, "jpg", 24},
                                           DepthCase{"XPM", FormatXPM, "xpm", 24},
                                           DepthCase{"PNG", FormatPNG, "png", 32},
                                           DepthCase{"TIFF", FormatTIFF, "tif", 32},
                                           DepthCase{"TGA", FormatTARGA, "tga", 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvertThreadTest, PgmOutputKeepsTheGreyLevels) {
  fs::create_directories(Path("in"));
  {
    FiBitmap greys(FreeImage_Allocate(16, 2, 24));
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 2; ++y) {
        // 17 * x for x from 0 to 15 gives 0 to 255 in equal steps. With every channel equal, the
        // RGBQUAD channel order does not matter.
        const BYTE level = BYTE(17 * x);
        RGBQUAD colour{level, level, level, 0};
        FreeImage_SetPixelColor(greys.get(), x, y, &colour);
      }
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, greys.get(), Path("in/greys.png").c_str(), 0));
  }
  TConvertThread job;
  RunBatch(job, {Path("in/greys.png")}, Path("out"), OutputEntry(FormatPGMRAW, "pgm"));
  FiBitmap pgm = LoadPicture(Path("out/greys.pgm"));
  ASSERT_TRUE(pgm);
  ASSERT_EQ(FreeImage_GetBPP(pgm.get()), 8u);
  for (int x = 0; x < 16; ++x) {
    BYTE value = 0;
    // In the 8-bit PGM the pixel index is the grey level itself, so each column must read back 17
    // * x.
    FreeImage_GetPixelIndex(pgm.get(), x, 0, &value);
    EXPECT_EQ(value, 17 * x) << x;
  }
}

TEST_F(ConvertThreadTest, JpegQualityReachesTheWriter) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.png"), FIF_PNG, 24, 24);
  TConvertThread low, high;
  low.SetJpegQuality(5);
  high.SetJpegQuality(100);
  RunBatch(low, {Path("in/a.png")}, Path("low"), OutputEntry(FormatJPEG, "jpg"));
  RunBatch(high, {Path("in/a.png")}, Path("high"), OutputEntry(FormatJPEG, "jpg"));
  // The same picture at quality 5 must come out smaller than at quality 100, which shows the
  // quality reaches the writer.
  EXPECT_LT(fs::file_size(Path("low/a.jpg")), fs::file_size(Path("high/a.jpg")));
}

TEST_F(ConvertThreadTest, IconPagesGoIntoOneFolderPerSize) {
  fs::create_directories(Path("in"));
  const std::string icon = Path("in/App.ico");
  WriteTwoPageIcon(icon);
  TConvertThread job;
  // Each page goes to a folder named "W by H" and is saved as stem-WxH-bpp.
  const auto report = RunBatch(job, {icon}, Path("out"), OutputEntry(FormatGIF, "gif"));

  EXPECT_EQ(FolderEntries(Path("out")), (std::vector<std::string>{"16 by 16", "32 by 32"}));
  EXPECT_EQ(BitsPerPixel(Path("out/16 by 16/app-16x16-32.gif")), 8u);
  // An 8-bit page reaches the GIF writer as well.
  EXPECT_EQ(BitsPerPixel(Path("out/32 by 32/app-32x32-8.gif")), 8u);
  // Two pages were written, yet the icon counts as one file and gives a single row.
  EXPECT_EQ(report, (std::vector<RecordedMessage>{{M::WM_JOB_PROCESSING, 100, "App.ico"},
                                                  {M::WM_JOB_DONE, 0, ""}}));
}

TEST_F(ConvertThreadTest, UnreadableFilesGetErrorRowsAndKeepTheirPercentages) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.bmp"), FIF_BMP, 4, 4);
  WriteFileBytes(Path("in/notes.txt"), "no picture");
  WriteFileBytes(Path("in/broken.jpg"), "no picture either");  // readable by its name only
  WriteFileBytes(Path("in/bad.ico"), "no icon");
  WritePattern(Path("in/d.bmp"), FIF_BMP, 4, 4);
  TConvertThread job;
  const auto report = RunBatch(job,
                               {Path("in/a.bmp"), Path("in/notes.txt"), Path("in/broken.jpg"),
                                Path("in/bad.ico"), Path("in/d.bmp")},
                               Path("out"), OutputEntry(FormatPNG, "png"));
  // The percentage counts position in the list, not successes: broken.jpg is third of five and
  // shows 60 % although notes.txt failed. notes.txt gets an error row with no processing row
  // before it. broken.jpg and bad.ico, which are readable by their names, get both rows.
  EXPECT_EQ(report, (std::vector<RecordedMessage>{
                        {M::WM_JOB_PROCESSING, 20, "a.bmp"},
                        {M::WM_JOB_ERROR, 0, "Could not read notes.txt. The file was skipped!"},
                        {M::WM_JOB_PROCESSING, 60, "broken.jpg"},
                        {M::WM_JOB_ERROR, 0, "Could not read broken.jpg. The file was skipped!"},
                        {M::WM_JOB_PROCESSING, 80, "bad.ico"},
                        {M::WM_JOB_ERROR, 0, "Could not read bad.ico. The file was skipped!"},
                        {M::WM_JOB_PROCESSING, 100, "d.bmp"},
                        {M::WM_JOB_DONE, 0, ""}}));
  EXPECT_EQ(FolderEntries(Path("out")), (std::vector<std::string>{"a.png", "d.png"}));
  // What the progress window's last row tells.
  EXPECT_EQ(job.MadeFiles, 2);
  // Three files were skipped, so SkippedFiles is 3.
  EXPECT_EQ(job.SkippedFiles, 3);
}

// Tiny files claiming billions of pixels are refused from their headers, as
// pictures that cannot be loaded; the job goes on.
TEST_F(ConvertThreadTest, PicturesClaimingHugeSizesAreSkippedAsUnloadable) {
  fs::create_directories(Path("in"));
  WriteFileBytes(Path("in/tall.bmp"), OversizedBmp());
  WriteFileBytes(Path("in/wide.tif"), OversizedTiff());
  WriteFileBytes(Path("in/huge.png"), OversizedPng());
  WriteFileBytes(Path("in/huge.gif"), OversizedGif());
  WriteFileBytes(Path("in/huge.ico"), IconWithOversizedPage());
  WritePattern(Path("in/good.bmp"), FIF_BMP, 4, 4);
  const std::vector<std::string> names{"tall.bmp", "wide.tif", "huge.png",
                                       "huge.gif", "huge.ico", "good.bmp"};
  std::vector<std::string> files;
  for (const std::string& name : names) files.push_back(Path("in/" + name));
  TConvertThread job;
  const auto report = RunBatch(job, files, Path("out"), OutputEntry(FormatJPEG, "jpg"));
  std::vector<RecordedMessage> expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For six files, (i + 1) * 100 / 6 in integer arithmetic gives 16, 33, 50, 66, 83 and 100.
    expected.push_back({M::WM_JOB_PROCESSING, int((i + 1) * 100 / names.size()), names[i]});
    if (names[i] != "good.bmp")
      expected.push_back(
          {M::WM_JOB_ERROR, 0, "Could not read " + names[i] + ". The file was skipped!"});
  }
  expected.push_back({M::WM_JOB_DONE, 0, ""});
  EXPECT_EQ(report, expected);
  EXPECT_EQ(FolderEntries(Path("out")), std::vector<std::string>{"good.jpg"});
}

TEST_F(ConvertThreadTest, PictureTheWriterRejectsGetsItsRow) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.png"), FIF_PNG, 65501, 1);
  WritePattern(Path("in/b.png"), FIF_PNG, 1, 65501);
  TConvertThread job;
  // A JPEG side holds at most 65500 pixels.
  const auto report = RunBatch(job, {Path("in/a.png"), Path("in/b.png")}, Path("out"),
                               OutputEntry(FIF_JPEG, "jpg"));
  EXPECT_EQ(report, (std::vector<RecordedMessage>{
                        {M::WM_JOB_PROCESSING, 50, "a.png"},
                        {M::WM_JOB_ERROR, 0, "Could not save a.jpg. Changes were discarded!"},
                        {M::WM_JOB_PROCESSING, 100, "b.png"},
                        {M::WM_JOB_ERROR, 0, "Could not save b.jpg. Changes were discarded!"},
                        {M::WM_JOB_DONE, 0, ""}}));
  // No stub is left that would push the next run's names on.
  EXPECT_EQ(FolderEntries(Path("out")), std::vector<std::string>{});
}

// Another program takes each name between the job's check and its write.
class SquattedJob : public TConvertThread {
 protected:
  // The name is returned from the base, but a file is first written at it. The job then finds its
  // chosen name taken when it comes to write.
  std::string MakeTargetPath(const std::string& source) override {
    std::string target = TConvertThread::MakeTargetPath(source);
    // insert(...).second is true only the first time a source is seen. The job's second request
    // for the same source therefore gets a name that is left free.
    if (squatted_.insert(source).second) WriteFileBytes(target, "another program's");
    return target;
  }

 private:
  // Holds the sources whose first name has already been taken.
  std::set<std::string> squatted_;
};

TEST_F(ConvertThreadTest, NameTakenMeanwhileByAnotherProgramIsLeftAlone) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.bmp"), FIF_BMP, 4, 3);  // decoded and encoded
  WritePattern(Path("in/b.png"), FIF_PNG, 5, 3);  // copied byte for byte
  SquattedJob job;
  const auto report = RunBatch(job, {Path("in/a.bmp"), Path("in/b.png")}, Path("out"),
                               OutputEntry(FormatPNG, "png"));
  EXPECT_EQ(report, (std::vector<RecordedMessage>{{M::WM_JOB_PROCESSING, 50, "a.bmp"},
                                                  {M::WM_JOB_PROCESSING, 100, "b.png"},
                                                  {M::WM_JOB_DONE, 0, ""}}));
  // Each output gets the 00000001- prefix, on both the decode path and the copy path.
  EXPECT_EQ(FolderEntries(Path("out")),
            (std::vector<std::string>{"00000001-a.png", "00000001-b.png", "a.png", "b.png"}));
  EXPECT_EQ(ReadFileBytes(Path("out/a.png")), "another program's");
  // The files written in the job's place keep their content.
  EXPECT_EQ(ReadFileBytes(Path("out/b.png")), "another program's");
  EXPECT_EQ(FreeImage_GetWidth(LoadPicture(Path("out/00000001-a.png")).get()), 4u);
  EXPECT_EQ(ReadFileBytes(Path("out/00000001-b.png")), ReadFileBytes(Path("in/b.png")));
}

// A full disk: the decoded and the copied file are both reported, and
// neither stays behind cut off.
TEST_F(ConvertThreadTest, OutputsCutShortByAFullDiskAreReportedAndLeaveNothing) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.png"), FIF_PNG, 100, 100);  // 30 KB as BMP
  WritePattern(Path("in/b.bmp"), FIF_BMP, 100, 100);
  fs::create_directories(Path("out"));
  TConvertThread job;
  std::vector<RecordedMessage> report;
  {
    // The limit lives only in this scope, so it is lifted before the checks below. Both outputs
    // are about 30 KB, far over 4096 bytes.
    FileSizeLimit disk(4096);
    report = RunBatch(job, {Path("in/a.png"), Path("in/b.bmp")}, Path("out"),
                      OutputEntry(FormatBMP, "bmp"));
  }
  // The copy of b.bmp has no processing row before its error, and no 100 % row is sent.
  EXPECT_EQ(report,
            (std::vector<RecordedMessage>{
                {M::WM_JOB_PROCESSING, 50, "a.png"},
                {M::WM_JOB_ERROR, 0, "Could not save a.bmp. Changes were discarded!"},
                {M::WM_JOB_ERROR, 0, "Copy of b.bmp to b.bmp failed with WIN32 error code 27"},
                {M::WM_JOB_DONE, 0, ""}}));
  // Neither output is left behind, so no cut-off file survives.
  EXPECT_EQ(FolderEntries(Path("out")), std::vector<std::string>{});
}

TEST_F(ConvertThreadTest, EmptyListStillEndsWithDone) {
  TConvertThread job;
  // An empty list still ends with Done.
  EXPECT_EQ(RunBatch(job, {}, Path("out"), OutputEntry(FormatPNG, "png")),
            (std::vector<RecordedMessage>{{M::WM_JOB_DONE, 0, ""}}));
}

TEST_F(ConvertThreadTest, AbortFinishesTheFileInWorkAndSendsNoDone) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.bmp"), FIF_BMP, 4, 4);
  WritePattern(Path("in/b.bmp"), FIF_BMP, 4, 4);
  TConvertThread job;
  // The handler stops the job at its first processing row, which arrives while a.bmp is in work.
  sink_.onMessage = [&job](const RecordedMessage& m) {
    if (m.message == M::WM_JOB_PROCESSING) job.Stopped = true;
  };
  const auto report = RunBatch(job, {Path("in/a.bmp"), Path("in/b.bmp")}, Path("out"),
                               OutputEntry(FormatPNG, "png"));
  EXPECT_EQ(report, (std::vector<RecordedMessage>{{M::WM_JOB_PROCESSING, 50, "a.bmp"}}));
  // a.bmp is still finished and written, b.bmp is never started, and no Done follows.
  EXPECT_EQ(FolderEntries(Path("out")), (std::vector<std::string>{"a.png"}));
}

TEST_F(ConvertThreadTest, TerminatedBeforeItStartsTheJobWritesNothing) {
  fs::create_directories(Path("in"));
  WritePattern(Path("in/a.bmp"), FIF_BMP, 4, 4);
  TConvertThread job;
  // Terminate comes before RunBatch starts the job, so it sends no row and creates no folder.
  job.Terminate();
  EXPECT_TRUE(
      RunBatch(job, {Path("in/a.bmp")}, Path("out"), OutputEntry(FormatPNG, "png")).empty());
  EXPECT_TRUE(FolderEntries(Path("out")).empty());
}

}  // namespace
}  // namespace kivra::test
