// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_gallery_thread.h"

#include <FreeImage.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "core/atomic_file.h"
#include "core/exif_orientation.h"
#include "core/fi_bitmap.h"
#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/picture_limits.h"
#include "file_size_limit.h"
#include "jobs/recording_sink.h"
#include "metadata_keys.h"
#include "test_pictures.h"
#include "test_support.h"
#include "upright_fixture.h"
#include "web/zip_records.h"
#include "zip_test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Tests for TWebGalleryThread. Each test writes small pictures into a temporary src folder with
// FreeImage and sets options on a web profile. It then runs the job on its own thread (Resume,
// then WaitFor) into a gallery folder and checks the copies, thumbnails, pages, ZIP archive and
// the messages caught by a RecordingSink. The fixture sets the copy lock path and one default
// profile in SetUp, and clears the lock path in TearDown. Profile settings made through Profile()
// carry over to every later run in the same test. Status and Processing are short names for the
// two message kinds that most expected lists use.
constexpr JobMessage Status = JobMessage::WM_JOB_STATUS;
constexpr JobMessage Processing = JobMessage::WM_JOB_PROCESSING;

// A picture of the given size and depth, filled with a gradient.
void WritePicture(const std::string& path, FREE_IMAGE_FORMAT format, int width, int height,
                  int bpp = 24) {
  // Each row gets width * bpp / 8 bytes of (x * 7 + y * 3) & 0xFF, so a 10-pixel row at 24 bits
  // fills 30 bytes; any padding of the scan line is left as allocated.
  FIBITMAP* dib = FreeImage_Allocate(width, height, bpp);
  for (int y = 0; y < height; ++y) {
    BYTE* line = FreeImage_GetScanLine(dib, y);
    for (int x = 0; x < width * bpp / 8; ++x) line[x] = static_cast<BYTE>((x * 7 + y * 3) & 0xFF);
  }
  // Flags 0 save with the format's defaults. A failed save fails the test and names the path, so a
  // format that cannot take the given depth shows up here and not later.
  ASSERT_TRUE(FreeImage_Save(format, dib, path.c_str(), 0)) << path;
  FreeImage_Unload(dib);
}

// Format, size and depth are compared with the defaulted ==, so one EXPECT_EQ checks all four and
// prints both sides.
struct PictureInfo {
  FREE_IMAGE_FORMAT format;
  int width, height, bpp;
  bool operator==(const PictureInfo&) const = default;
};
// The format comes from the file's content, not its extension, which is how a thumbnail named
// th_dune.png is seen as FIF_JPEG.
PictureInfo ReadPicture(const std::string& path) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  FIBITMAP* dib = FreeImage_Load(format, path.c_str(), 0);
  // A file that is missing or cannot be loaded gives zero sizes. Tests use this: a display copy
  // that must not exist is expected to read as width 0.
  if (!dib) return {format, 0, 0, 0};
  PictureInfo info{format, static_cast<int>(FreeImage_GetWidth(dib)),
                   static_cast<int>(FreeImage_GetHeight(dib)),
                   static_cast<int>(FreeImage_GetBPP(dib))};
  FreeImage_Unload(dib);
  return info;
}

// Entry count of a ZIP archive, from its end record.
int ZipEntryCount(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  // 22 bytes is the size of the ZIP end-of-central-directory record, so anything shorter gives -1
  // rather than reading before the buffer.
  if (bytes.size() < 22) return -1;
  // This takes the record as the file's last 22 bytes, which holds only while the archive has no
  // comment after it.
  const auto* end = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 22);
  // Bytes 10 and 11 of the record hold the total entry count, little-endian; << binds tighter than
  // |, so a count of 3 reads as 3 | 0 << 8 = 3.
  return end[10] | end[11] << 8;
}

// The entry names of a ZIP archive, in their order.
std::vector<std::string> ZipEntryNames(const std::string& path) {
  std::string listing;
  // unzip -Z1 prints one bare entry name per line, in archive order. The single quotes keep spaces
  // in the temporary path together, and a failed listing is reported without stopping the test.
  EXPECT_EQ(test::RunCommand("unzip -Z1 '" + path + "'", &listing), 0);
  std::vector<std::string> names;
  std::istringstream lines(listing);
  // Blank lines are dropped, so a final newline adds no empty name.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

// Base fixture. It owns the profile set and the sink that every RunJob and RunStoppedAt reports
// to, so messages from all runs of one test pile up in sink_.
class WebGalleryThreadTest : public test::TempDirTest {
 protected:
  // The copy lock lives inside the test's temporary folder. src and gallery are made up front
  // because WritePicture does not create folders and ExpectNoArchive iterates gallery.
  void SetUp() override {
    TempDirTest::SetUp();
    SetCopyLockPath(Path("copy.lock"));
    root_ = NewWebProfiles();
    AddDefaultWebProfile(root_);
    fs::create_directories(Path("src"));
    fs::create_directories(Path("gallery"));
  }
  void TearDown() override {
    // The lock path is cleared before the base class removes the temporary folder that holds it.
    SetCopyLockPath("");
    TempDirTest::TearDown();
  }

  // The tests change options through this and expect the next job to see them, so it refers to
  // profile 0 inside root_ rather than a detached value.
  TXMLWebProfileType Profile() { return root_.Profile(0); }
  // Runs a job over the sources into Path("gallery") and returns it finished.
  std::unique_ptr<TWebGalleryThread> RunJob(const std::vector<std::string>& sources,
                                            const std::string& folder = "") {
    // Every run reports to sink_. Tests that run more than once note sink_.Messages().size() first
    // and look only at what comes after.
    auto job = std::make_unique<TWebGalleryThread>();
    job->SetWebProgressWindow(&sink_);
    // An empty folder argument selects Path("gallery"), so repeated default runs land in the same
    // folder and meet each other's names.
    job->SetGalleryFolder(folder.empty() ? Path("gallery") : folder);
    job->SetProfile(Profile());
    job->SetFiles(sources);
    job->Resume();
    // WaitFor blocks until the job's thread ends, so the returned job's GalleryImages, counters
    // and FatalError are final.
    job->WaitFor();
    return job;
  }
  // Filters every message recorded so far in this test, across all runs, keeping their order.
  std::vector<RecordedMessage> Messages(JobMessage kind) const {
    std::vector<RecordedMessage> result;
    for (const RecordedMessage& m : sink_.Messages())
      if (m.message == kind) result.push_back(m);
    return result;
  }
  // True once any run in the test has sent WM_JOB_DONE. A test that needs it for one run only must
  // keep to one run or check right after it.
  bool Done() const { return !Messages(JobMessage::WM_JOB_DONE).empty(); }
  // Runs over a.jpg, b.jpg and c.jpg and stops the job at the first message
  // that stop picks.
  std::unique_ptr<TWebGalleryThread> RunStoppedAt(
      const std::function<bool(const RecordedMessage&)>& stop) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      WritePicture(Path(std::string("src/") + name), FIF_JPEG, 10, 10);
    auto job = std::make_unique<TWebGalleryThread>();
    // onMessage is called for each message as it is recorded. Setting Stopped there stops the job
    // at the chosen message. stop is captured by reference, which holds because WaitFor returns
    // before this function does.
    sink_.onMessage = [&stop, running = job.get()](const RecordedMessage& m) {
      if (stop(m)) running->Stopped = true;
    };
    job->SetWebProgressWindow(&sink_);
    job->SetGalleryFolder(Path("gallery"));
    job->SetProfile(Profile());
    job->SetFiles({Path("src/a.jpg"), Path("src/b.jpg"), Path("src/c.jpg")});
    job->Resume();
    job->WaitFor();
    // The callback is cleared so a later run in the same test does not call into this finished job
    // or its predicate.
    sink_.onMessage = nullptr;
    return job;
  }
  // Neither under its name nor as a temporary file beside it.
  void ExpectNoArchive(const std::string& name) const {
    // Tests pass a name that should not exist at all. The loop then looks for leftovers whose
    // names start with TempFilePrefix.
    EXPECT_FALSE(fs::exists(Path("gallery/") + name));
    for (const auto& entry : fs::directory_iterator(Path("gallery")))
      EXPECT_NE(entry.path().filename().string().rfind(TempFilePrefix, 0), 0u) << entry.path();
  }

  // Holds the profiles for the whole test; Profile() always reads entry 0.
  TXMLWebProfilesType root_;
  // Collects each message the jobs send, in order, for every run of the test.
  RecordingSink sink_;
};

// Without conversion each copy keeps its format, and names are lowered: Beach.jpg becomes
// beach.jpg. Thumbnails fit the longer side to 100 and are JPEG data under the copy's name. 64 x
// 48 gives 100 x 75, and 30 x 60 gives 50 x 100.
TEST_F(WebGalleryThreadTest, SecondRunIntoTheSameFolderGetsPrefixedNames) {
  WritePicture(Path("src/Beach.jpg"), FIF_JPEG, 64, 48);
  WritePicture(Path("src/dune.png"), FIF_PNG, 30, 60);
  Profile().ImageOptions().Convert().SetValue(false);

  auto first = RunJob({Path("src/Beach.jpg"), Path("src/dune.png")});
  EXPECT_THAT(first->GalleryImages(),
              ElementsAre(Path("gallery/images/beach.jpg"), Path("gallery/images/dune.png")));
  EXPECT_EQ(ReadPicture(Path("gallery/images/dune.png")), (PictureInfo{FIF_PNG, 30, 60, 24}));
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_dune.png")), (PictureInfo{FIF_JPEG, 50, 100, 24}));
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_beach.jpg")), (PictureInfo{FIF_JPEG, 100, 75, 24}));
  EXPECT_TRUE(Done());

  // The second run finds beach.jpg and dune.png taken, so both copies get the prefix
  // 0000000001-0000000000-, and their thumbnails and the index link follow it.
  auto second = RunJob({Path("src/Beach.jpg"), Path("src/dune.png")});
  EXPECT_THAT(second->GalleryImages(),
              ElementsAre(Path("gallery/images/0000000001-0000000000-beach.jpg"),
                          Path("gallery/images/0000000001-0000000000-dune.png")));
  EXPECT_TRUE(fs::exists(Path("gallery/images/th_0000000001-0000000000-dune.png")));
  // The index page joins folder and file with a backslash; the C++ literal "\\" is one backslash
  // in the page.
  EXPECT_THAT(ReadFileBytes(Path("gallery/index1.html")),
              HasSubstr("images\\th_0000000001-0000000000-beach.jpg"));
}

// photo.jpg taken by the first source makes the second source take prefix 0000000001. photo.bmp,
// converted to JPEG by default, would also become photo.jpg, so it takes 0000000002.
TEST_F(WebGalleryThreadTest, SameFileNameTwiceInOneRunGetsTwoCopies) {
  fs::create_directories(Path("src/a"));
  fs::create_directories(Path("src/b"));
  WritePicture(Path("src/a/photo.jpg"), FIF_JPEG, 20, 10);
  WritePicture(Path("src/b/photo.jpg"), FIF_JPEG, 10, 20);
  WritePicture(Path("src/photo.bmp"), FIF_BMP, 30, 30);
  auto job = RunJob({Path("src/a/photo.jpg"), Path("src/b/photo.jpg"), Path("src/photo.bmp")});
  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("gallery/images/photo.jpg"),
                          Path("gallery/images/0000000001-0000000000-photo.jpg"),
                          Path("gallery/images/0000000002-0000000000-photo.jpg")));
  // Widths 20, 10 and 30 tie each listed copy back to its source, so the list keeps the order of
  // the sources.
  EXPECT_EQ(ReadPicture(job->GalleryImages()[0]).width, 20);
  EXPECT_EQ(ReadPicture(job->GalleryImages()[1]).width, 10);
  EXPECT_EQ(ReadPicture(job->GalleryImages()[2]).width, 30);
  EXPECT_EQ(ZipEntryCount(Path("gallery/") + job->ZipFileName()), 3);
}

// Names that are not UTF-8 keep their bytes, as the batch jobs keep them:
// two of them that differ in one byte give two names, not one and a prefix.
TEST_F(WebGalleryThreadTest, NamesThatAreNotUtf8KeepTheirBytesApart) {
  // Only ASCII letters are lowered: CAF becomes caf while the high bytes \xE9 and \xE8 stay as
  // they are. The two names therefore remain distinct and neither gets a prefix.
  WritePicture(Path("src/CAF\xE9.jpg"), FIF_JPEG, 20, 10);
  WritePicture(Path("src/caf\xE8.jpg"), FIF_JPEG, 10, 20);
  auto job = RunJob({Path("src/CAF\xE9.jpg"), Path("src/caf\xE8.jpg")});
  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("gallery/images/caf\xE9.jpg"), Path("gallery/images/caf\xE8.jpg")));
  // The 20 x 10 source gives a thumbnail 100 wide, and the 10 x 20 source gives one 100 high.
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_caf\xE9.jpg")).width, 100);
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_caf\xE8.jpg")).height, 100);
  EXPECT_TRUE(Done());
}

// Names differ by case here, and th_a.jpg is as good a source name as
// a.jpg: a copy's name is free only when its thumbnail's is too.
TEST_F(WebGalleryThreadTest, ThumbnailNamesCountAsTaken) {
  // Convert is off so each copy keeps its source's name. This makes a copy named th_a.jpg
  // possible, and it can meet a.jpg's thumbnail.
  WritePicture(Path("src/a.jpg"), FIF_JPEG, 64, 48);
  WritePicture(Path("src/th_a.jpg"), FIF_JPEG, 30, 60);
  Profile().ImageOptions().Convert().SetValue(false);
  // The first numbered prefix, as a name's first clash in a run gets it.
  const std::string prefix = "0000000001-0000000000-";

  // a.jpg comes first and takes both a.jpg and th_a.jpg for its thumbnail, so the source th_a.jpg
  // must take the prefixed name.
  auto job = RunJob({Path("src/a.jpg"), Path("src/th_a.jpg")}, Path("one"));
  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("one/images/a.jpg"), Path("one/images/" + prefix + "th_a.jpg")));
  EXPECT_EQ(ReadPicture(Path("one/images/th_a.jpg")).width, 100);  // a.jpg's thumbnail
  EXPECT_EQ(ReadPicture(Path("one/images/" + prefix + "th_a.jpg")).width, 30);

  // With the order reversed the source th_a.jpg takes th_a.jpg. a.jpg's thumbnail name is then
  // taken, so a.jpg is prefixed as a whole, thumbnail included.
  job = RunJob({Path("src/th_a.jpg"), Path("src/a.jpg")}, Path("two"));
  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("two/images/th_a.jpg"), Path("two/images/" + prefix + "a.jpg")));
  EXPECT_EQ(ReadPicture(Path("two/images/th_a.jpg")).width, 30);  // the copy, not a thumbnail
  EXPECT_EQ(ReadPicture(Path("two/images/th_" + prefix + "a.jpg")).width, 100);
}

// A 24-bit PCX of 4 x 2 pixels; the library reads PCX but cannot write it.
void WritePcx(const std::string& path) {
  // The header is 128 bytes, zero-filled except for the fields set below.
  std::string bytes(128, '\0');
  bytes[0] = 0x0A, bytes[1] = 5, bytes[2] = 1, bytes[3] = 8;  // RLE, 8 bits a plane
  bytes[8] = 3, bytes[10] = 1;                                // right 3, bottom 1
  bytes[65] = 3, bytes[66] = 4, bytes[68] = 1;                // 3 planes of 4 bytes
  // Each of the 2 rows holds 3 planes of 4 bytes, each written as an RLE pair: 0xC1 has both top
  // bits set and a count of 1, followed by the value. The largest value is 60 * 2 + 20 * 3 + 1 =
  // 181, which fits a byte, and the file ends at 128 + 2 * 3 * 4 * 2 = 176 bytes.
  for (int row = 0; row < 2; ++row)
    for (int plane = 0; plane < 3; ++plane)
      for (int x = 0; x < 4; ++x) bytes += {'\xC1', static_cast<char>(60 * plane + 20 * x + row)};
  test::WriteFileBytes(path, bytes);
}

// Without conversion each copy keeps its source's format: one the library
// cannot write keeps its own extension, not the previous source's.
TEST_F(WebGalleryThreadTest, SourcesTheLibraryCannotWriteKeepTheirOwnExtension) {
  // first.jpg comes first so the PCX source follows a source of another format. Its copy's
  // extension must come from itself.
  WritePicture(Path("src/first.jpg"), FIF_JPEG, 20, 10);
  WritePcx(Path("src/Scan.PCX"));
  // If the library did not see the handmade file as PCX, the rest of the test would check nothing.
  ASSERT_EQ(FreeImage_GetFileType(Path("src/Scan.PCX").c_str(), 0), FIF_PCX);
  Profile().ImageOptions().Convert().SetValue(false);
  auto job = RunJob({Path("src/first.jpg"), Path("src/Scan.PCX")});
  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("gallery/images/first.jpg"), Path("gallery/images/scan.pcx")));
  // The copy is byte for byte the source, and only its name is lowered. The thumbnail is still
  // JPEG data under th_scan.pcx.
  EXPECT_EQ(ReadFileBytes(Path("gallery/images/scan.pcx")), ReadFileBytes(Path("src/Scan.PCX")));
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_scan.pcx")).format, FIF_JPEG);
}

// A hand-edited profile may hold any number: read as the default, JPEG.
TEST_F(WebGalleryThreadTest, ConvertFormatOutOfRangeIsReadAsJpeg) {
  WritePicture(Path("src/one.png"), FIF_PNG, 20, 10);
  Profile().ImageOptions().Convert().SetValue(true);
  // Both values lie outside the formats the profile lists. Each run gets its own folder, g8 and g0
  // from format + 1, so the second run does not meet the first one's names.
  for (const int format : {7, -1}) {
    Profile().ImageOptions().ConvertFormat().SetValue(format);
    auto job = RunJob({Path("src/one.png")}, Path("g" + std::to_string(format + 1)));
    ASSERT_EQ(job->GalleryImages().size(), 1u);
    EXPECT_EQ(fs::path(job->GalleryImages()[0]).filename(), "one.jpg") << format;
    EXPECT_EQ(ReadPicture(job->GalleryImages()[0]).format, FIF_JPEG) << format;
  }
}

// Names are limited to 255 bytes: th_ and the numbered prefix of a second
// run must fit, so long stems are shortened, keeping the extension.
TEST_F(WebGalleryThreadTest, LongNamesLeaveRoomForTheThumbnailAndThePrefix) {
  // 251 bytes of stem plus .jpg make a 255-byte source name, the longest a name may be.
  const std::string stem(251, 'p');
  WritePicture(Path("src/" + stem + ".jpg"), FIF_JPEG, 40, 30);
  Profile().ImageOptions().Convert().SetValue(false);
  for (const std::string& expected :
       {stem.substr(0, 248) + ".jpg", "0000000001-0000000000-" + stem.substr(0, 226) + ".jpg"}) {
    auto job = RunJob({Path("src/" + stem + ".jpg")});
    ASSERT_EQ(job->GalleryImages().size(), 1u);
    EXPECT_EQ(job->GalleryImages()[0], Path("gallery/images/" + expected));
    EXPECT_EQ(ReadPicture(Path("gallery/images/" + expected)).width, 40);
    EXPECT_EQ(ReadPicture(Path("gallery/images/th_" + expected)).width, 100);
    EXPECT_THAT(ReadFileBytes(Path("gallery/index1.html")), HasSubstr("images\\th_" + expected));
  }
}

// Entry names are plain file names; copies whose names meet as entries
// both stay in the archive. Each entry holds its copy's bytes, whether the
// archive reads the copies back (plain copies) or was filled as they were
// written (converted ones).
TEST_F(WebGalleryThreadTest, ZipEntriesArePlainNamesAndNoneIsLost) {
  // On this system these are plain file names with backslashes and a bell character in them, not
  // paths that climb out of src.
  WritePicture(Path("src/..\\..\\b.jpg"), FIF_JPEG, 20, 10);
  WritePicture(Path("src/.._.._b.jpg"), FIF_JPEG, 10, 20);
  WritePicture(Path("src/bell\a.jpg"), FIF_JPEG, 10, 10);
  Profile().GeneralOptions().CreateZip().SetValue(true);
  for (const bool convert : {false, true}) {
    SCOPED_TRACE(convert);
    // Each case starts from an empty gallery, so the names and the ZIP name come from this run
    // alone.
    fs::remove_all(Path("gallery"));
    Profile().ImageOptions().Convert().SetValue(convert);
    // The archive is requested through CreateZip. Its name is read back from the job because it is
    // generated.
    auto job = RunJob({Path("src/..\\..\\b.jpg"), Path("src/.._.._b.jpg"), Path("src/bell\a.jpg")});
    std::string listing;
    ASSERT_EQ(test::PythonListing(Path("gallery/") + job->ZipFileName(), listing), 0) << listing;
    std::string expected;
    // Backslashes and the control character become underscores. The second name that meets
    // .._.._b.jpg as an entry is kept as 1-.._.._b.jpg, so the archive still holds 3 entries.
    const char* entries[] = {".._.._b.jpg", "1-.._.._b.jpg", "bell_.jpg"};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
      const std::string copy = ReadFileBytes(job->GalleryImages()[i]);
      // Each expected line is name, size and CRC-32 in eight hex digits, taken from the copy on
      // disk, so each entry must hold exactly its own copy's bytes.
      expected += FormatText("%s %zu %08x\n", entries[i], copy.size(), ZipCrc32(0, copy));
    }
    EXPECT_EQ(listing, expected + "entries 3\n");
    // "none" never exists. The call is there for its scan of the gallery for files that start with
    // TempFilePrefix.
    ExpectNoArchive("none");  // and no temporary file beside the archive
  }
}

TEST_F(WebGalleryThreadTest, ConvertedGifGallery) {
  WritePicture(Path("src/one.jpg"), FIF_JPEG, 120, 80);
  WritePicture(Path("src/two.png"), FIF_PNG, 50, 50, 32);
  WritePicture(Path("src/three.gif"), FIF_GIF, 40, 20, 8);
  // An options handle. Convert is not set here, so the run depends on the default profile
  // converting.
  TXMLImageOptionsType options = Profile().ImageOptions();
  options.ConvertFormat().SetValue(static_cast<int>(GalleryConvertFormat::Gif));
  auto job = RunJob({Path("src/one.jpg"), Path("src/two.png"), Path("src/three.gif")});

  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("gallery/images/one.gif"), Path("gallery/images/two.gif"),
                          Path("gallery/images/three.gif")));
  // Every copy comes out as an 8-bit GIF, whatever the source's depth: 24-bit JPEG, 32-bit PNG and
  // 8-bit GIF alike.
  EXPECT_EQ(ReadPicture(Path("gallery/images/one.gif")), (PictureInfo{FIF_GIF, 120, 80, 8}));
  EXPECT_EQ(ReadPicture(Path("gallery/images/two.gif")), (PictureInfo{FIF_GIF, 50, 50, 8}));
  EXPECT_EQ(ReadPicture(Path("gallery/images/three.gif")), (PictureInfo{FIF_GIF, 40, 20, 8}));
  // The thumbnails keep the copy's name and hold JPEG data.
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_one.gif")), (PictureInfo{FIF_JPEG, 100, 67, 24}));
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_two.gif")).format, FIF_JPEG);
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_three.gif")).format, FIF_JPEG);
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
  EXPECT_TRUE(Done());
}

// WebP came after the three formats the profile knew, with its whole extension.
TEST_F(WebGalleryThreadTest, ConvertedWebPGallery) {
  WritePicture(Path("src/one.jpg"), FIF_JPEG, 120, 80);
  WritePicture(Path("src/two.png"), FIF_PNG, 50, 50, 32);
  WritePicture(Path("src/three.gif"), FIF_GIF, 40, 20, 8);
  // Webp is the enum value after the three older formats. Its copies take the full .webp
  // extension.
  Profile().ImageOptions().ConvertFormat().SetValue(static_cast<int>(GalleryConvertFormat::Webp));
  auto job = RunJob({Path("src/one.jpg"), Path("src/two.png"), Path("src/three.gif")});

  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("gallery/images/one.webp"), Path("gallery/images/two.webp"),
                          Path("gallery/images/three.webp")));
  // Each copy keeps its source's size; only the format changes.
  const std::pair<const char*, TSize> copies[] = {
      {"one", {120, 80}}, {"two", {50, 50}}, {"three", {40, 20}}};
  for (const auto& [name, size] : copies) {
    SCOPED_TRACE(name);
    const PictureInfo copy = ReadPicture(Path("gallery/images/" + std::string(name) + ".webp"));
    EXPECT_EQ(copy.format, FIF_WEBP);
    EXPECT_EQ(copy.width, size.width);
    EXPECT_EQ(copy.height, size.height);
    // Thumbnails stay JPEG data even under a .webp name.
    EXPECT_EQ(ReadPicture(Path("gallery/images/th_" + std::string(name) + ".webp")).format,
              FIF_JPEG);
  }
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
  EXPECT_TRUE(Done());
}

TEST_F(WebGalleryThreadTest, MessagesFollowTheStepsOfTheJob) {
  WritePicture(Path("src/a.jpg"), FIF_JPEG, 10, 10);
  WritePicture(Path("src/b.jpg"), FIF_JPEG, 10, 10);
  WritePicture(Path("src/c.jpg"), FIF_JPEG, 10, 10);
  auto job = RunJob({Path("src/a.jpg"), Path("src/b.jpg"), Path("src/c.jpg")});
  // Processing percentages are index * 100 / 3 rounded: 0, 33.3 to 33, and 66.7 to 67. The copy
  // step, the slide step and the ZIP step each report every picture, and a second slide status
  // precedes the ZIP step.
  const std::vector<RecordedMessage> expected = {
      {Status, 0, "Copying and converting source images"},
      {Processing, 0, "a.jpg"},
      {Processing, 33, "b.jpg"},
      {Processing, 67, "c.jpg"},
      {Status, 0, "Creating slides for slideshow"},
      {Processing, 0, "slide_0.html"},
      {Processing, 33, "slide_1.html"},
      {Processing, 67, "slide_2.html"},
      {Status, 0, "Creating slides for slideshow"},
      {Status, 0, "Creating ZIP file"},
      {Processing, 0, "a.jpg"},
      {Processing, 33, "b.jpg"},
      {Processing, 67, "c.jpg"},
      {JobMessage::WM_JOB_DONE, 0, ""},
  };
  EXPECT_EQ(sink_.Messages(), expected);
  // Three pictures fit on one index page, and slide pages are numbered from 0.
  EXPECT_EQ(job->PageCount(), 1);
  EXPECT_TRUE(fs::exists(Path("gallery/slidepages/slide_2.html")));
}

TEST_F(WebGalleryThreadTest, StopDuringCopyingWritesNoPagesAndNoArchive) {
  // The stop is set while b.jpg's Processing message is being recorded, so a.jpg is done and b.jpg
  // is never written.
  auto job = RunStoppedAt(
      [](const RecordedMessage& m) { return m.message == Processing && m.text == "b.jpg"; });

  // After the stop the later steps still send their status, but no Processing rows. The archive
  // step ends with an error row, and WM_JOB_DONE never comes.
  const std::vector<RecordedMessage> expected = {
      {Status, 0, "Copying and converting source images"},
      {Processing, 0, "a.jpg"},
      {Processing, 33, "b.jpg"},
      {Status, 0, "Creating slides for slideshow"},
      {Status, 0, "Creating slides for slideshow"},
      {Status, 0, "Creating ZIP file"},
      {JobMessage::WM_JOB_ERROR, 0,
       "Could not save " + job->ZipFileName() + ". Changes were discarded!"},
  };
  EXPECT_EQ(sink_.Messages(), expected);
  EXPECT_TRUE(fs::exists(Path("gallery/images/a.jpg")));
  EXPECT_FALSE(fs::exists(Path("gallery/images/b.jpg")));
  EXPECT_FALSE(fs::exists(Path("gallery/index1.html")));
  EXPECT_FALSE(fs::exists(Path("gallery/slidepages/slide_0.html")));
  // An archive without the pictures after the stop is not left under its name.
  ExpectNoArchive(job->ZipFileName());
  // A stop is reported through the error row only; it does not set FatalError.
  EXPECT_EQ(job->FatalError(), "");
}

// The helpers make slide pages ahead; those after the stop are never named.
TEST_F(WebGalleryThreadTest, StopDuringSlidePagesLeavesNoLaterPage) {
  // Stopping at slide_1.html keeps slide_0 and slide_1 but leaves no slide_2, and no temporary
  // page either, even though helpers may have started on it.
  auto job = RunStoppedAt(
      [](const RecordedMessage& m) { return m.message == Processing && m.text == "slide_1.html"; });

  for (const char* page : {"slide_0.html", "slide_1.html"})
    EXPECT_TRUE(fs::exists(Path("gallery/slidepages/") + page)) << page;
  EXPECT_FALSE(fs::exists(Path("gallery/slidepages/slide_2.html")));
  for (const auto& entry : fs::directory_iterator(Path("gallery/slidepages")))
    EXPECT_NE(entry.path().filename().string().rfind(TempFilePrefix, 0), 0u) << entry.path();
  // A stopped job never sends WM_JOB_DONE.
  EXPECT_FALSE(Done());
}

TEST_F(WebGalleryThreadTest, StopWhileArchivingLeavesNoArchive) {
  bool archiving = false;
  // b.jpg's Processing row appears in the copy step as well. The flag makes the stop wait for the
  // archive step, whose status comes first.
  auto job = RunStoppedAt([&archiving](const RecordedMessage& m) {
    if (m.message == Status && m.text == "Creating ZIP file") archiving = true;
    return archiving && m.message == Processing && m.text == "b.jpg";
  });

  EXPECT_EQ(sink_.Messages().back(), (RecordedMessage{JobMessage::WM_JOB_ERROR, 0,
                                                      "Could not save " + job->ZipFileName() +
                                                          ". Changes were discarded!"}));
  // Pages are written before the archive, so index1.html is there, while the half-made archive is
  // not left under its name or as a temporary file.
  EXPECT_TRUE(fs::exists(Path("gallery/index1.html")));
  ExpectNoArchive(job->ZipFileName());
  EXPECT_EQ(job->FatalError(), "");
}

// A source that is no picture: the row says it could not be read, whether
// the gallery converts its copies or copies the files as they are.
TEST_F(WebGalleryThreadTest, UnloadablePictureGetsAReadRowAndNoCopyOrThumbnail) {
  // The file has a .jpg name but no picture data. Both modes must find out that it cannot be read:
  // the converting one by decoding it, the copying one before copying its bytes.
  test::WriteFileBytes(Path("src/notes.jpg"), "not a picture");
  WritePicture(Path("src/good.jpg"), FIF_JPEG, 10, 10);
  for (const bool convert : {true, false}) {
    SCOPED_TRACE(convert);
    Profile().ImageOptions().Convert().SetValue(convert);
    // Separate folders for the two modes, so the second run's names are not prefixed by the
    // first's.
    const std::string gallery = Path(convert ? "converted" : "copied");
    // Only this run's messages count; sink_ keeps those of the earlier pass.
    const std::size_t before = sink_.Messages().size();
    auto job = RunJob({Path("src/notes.jpg"), Path("src/good.jpg")}, gallery);
    std::vector<RecordedMessage> errors;
    for (std::size_t i = before; i < sink_.Messages().size(); ++i)
      if (sink_.Messages()[i].message == JobMessage::WM_JOB_ERROR)
        errors.push_back(sink_.Messages()[i]);
    EXPECT_THAT(errors,
                ElementsAre(RecordedMessage{JobMessage::WM_JOB_ERROR, 0,
                                            "Could not read notes.jpg. The file was skipped!"}));
    EXPECT_FALSE(fs::exists(gallery + "/images/notes.jpg"));
    EXPECT_FALSE(fs::exists(gallery + "/images/th_notes.jpg"));
    EXPECT_TRUE(fs::exists(gallery + "/images/th_good.jpg"));
    // Only good.jpg goes into the archive.
    EXPECT_EQ(ZipEntryCount(gallery + "/" + job->ZipFileName()), 1);
    EXPECT_EQ(job->FatalError(), "");
    // One source made and one skipped: the counters count sources, not files written.
    EXPECT_EQ(job->MadeFiles, 1);
    EXPECT_EQ(job->SkippedFiles, 1);
  }
}

// A cut-off JPEG decodes with its lower part grey, and a text file may bear a
// picture's name: neither goes into the gallery, as a copy of its bytes or
// converted, and each has the row of a source that could not be loaded.
TEST_F(WebGalleryThreadTest, DamagedPicturesAndFilesThatAreNoPictureStayOut) {
  // Truncated copies of a real JPEG, cut at 5, 50 and 99 percent of its size. For a file of N
  // bytes, 50 gives N * 50 / 100.
  const std::string photo = test::ReadFileBytes(KIVRA_TEST_PICTURES_DIR "/photo-friends.jpg");
  std::vector<std::string> sources;
  std::vector<RecordedMessage> expected;
  for (const int percent : {5, 50, 99}) {
    const std::string name = "cut" + std::to_string(percent) + ".jpg";
    test::WriteFileBytes(Path("src/" + name), photo.substr(0, photo.size() * percent / 100));
    sources.push_back(Path("src/" + name));
    // The expected rows follow the order of the sources: the three cut files, then notes.jpg.
    // good.jpg makes no row.
    expected.push_back(
        {JobMessage::WM_JOB_ERROR, 0, "Could not read " + name + ". The file was skipped!"});
  }
  test::WriteFileBytes(Path("src/notes.jpg"), "hi\n");
  WritePicture(Path("src/good.jpg"), FIF_JPEG, 10, 10);
  sources.push_back(Path("src/notes.jpg"));
  sources.push_back(Path("src/good.jpg"));
  expected.push_back(
      {JobMessage::WM_JOB_ERROR, 0, "Could not read notes.jpg. The file was skipped!"});
  for (const bool convert : {false, true}) {
    SCOPED_TRACE(convert ? "converted" : "copied");
    const std::string gallery = Path(convert ? "converted" : "copied");
    Profile().ImageOptions().Convert().SetValue(convert);
    const std::size_t before = sink_.Messages().size();
    auto job = RunJob(sources, gallery);
    std::vector<RecordedMessage> errors;
    // A copy of the messages recorded so far, taken once for the loop and for back() below.
    const std::vector<RecordedMessage> all = sink_.Messages();
    for (std::size_t i = before; i < all.size(); ++i)
      if (all[i].message == JobMessage::WM_JOB_ERROR) errors.push_back(all[i]);
    EXPECT_EQ(errors, expected);
    std::vector<std::string> images;
    for (const auto& entry : fs::directory_iterator(gallery + "/images"))
      images.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(images.begin(), images.end());
    EXPECT_THAT(images, ElementsAre("good.jpg", "th_good.jpg"));
    EXPECT_EQ(ZipEntryCount(gallery + "/" + job->ZipFileName()), 1);
    // Damaged sources are skipped without ending the job.
    EXPECT_EQ(all.back().message, JobMessage::WM_JOB_DONE);
  }
}

// Another program takes every name after the job has made them: the job's
// copies go to the next free names, and the pages link those.
TEST_F(WebGalleryThreadTest, NamesTakenMeanwhileByAnotherProgramAreLeftAlone) {
  WritePicture(Path("src/a.jpg"), FIF_JPEG, 20, 10);
  WritePicture(Path("src/b.png"), FIF_PNG, 10, 20);
  for (const bool convert : {false, true}) {
    SCOPED_TRACE(convert);
    const std::string gallery = Path(convert ? "converted" : "copied");
    Profile().ImageOptions().Convert().SetValue(convert);
    Profile().ImageOptions().Reshrink().SetValue(false);
    TWebGalleryThread job;
    // This callback runs at the first status of the copy step, when GalleryImages already holds
    // the names the job picked. Writing a file at each name makes them all taken before the copies
    // are written.
    sink_.onMessage = [&](const RecordedMessage& m) {
      if (m.message != Status || m.text != "Copying and converting source images") return;
      // The lambda captures job by reference; the job lives on this stack until after the callback
      // is cleared.
      for (const std::string& image : job.GalleryImages())
        test::WriteFileBytes(image, "another program's");
    };
    job.SetWebProgressWindow(&sink_);
    job.SetGalleryFolder(gallery);
    job.SetProfile(Profile());
    job.SetFiles({Path("src/a.jpg"), Path("src/b.png")});
    job.Resume();
    job.WaitFor();
    sink_.onMessage = nullptr;
    const std::string images = gallery + "/images/";
    // Converting writes b.png as JPEG, so its planned name is b.jpg. Without conversion it stays
    // b.png.
    const std::string first = "a.jpg", second = convert ? "b.jpg" : "b.png";
    // Both copies moved on to the first prefixed names, and GalleryImages lists those rather than
    // the names first picked.
    EXPECT_THAT(job.GalleryImages(), ElementsAre(images + "0000000001-0000000000-" + first,
                                                 images + "0000000001-0000000000-" + second));
    // The other program's files keep their bytes; the job did not write over them.
    EXPECT_EQ(ReadFileBytes(images + first), "another program's");
    EXPECT_EQ(ReadFileBytes(images + second), "another program's");
    EXPECT_EQ(ReadPicture(images + "0000000001-0000000000-" + first).width, 20);
    // The 10 x 20 source gives a thumbnail 100 high under the prefixed name.
    EXPECT_EQ(ReadPicture(images + "th_0000000001-0000000000-" + second).height, 100);
    EXPECT_THAT(ReadFileBytes(gallery + "/index1.html"),
                HasSubstr("images\\th_0000000001-0000000000-" + second));
    EXPECT_EQ(ZipEntryCount(gallery + "/" + job.ZipFileName()), 2);
    EXPECT_EQ(job.FatalError(), "");
  }
  // Moving to a free name is not reported as an error, in either mode.
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
}

// A copy that does not fit on the disk is reported, and neither the pages
// nor the archive point at it.
TEST_F(WebGalleryThreadTest, CopyThatCannotBeWrittenIsReportedAndNotLinked) {
  WritePicture(Path("src/small.jpg"), FIF_JPEG, 10, 10);
  WritePicture(Path("src/big.bmp"), FIF_BMP, 600, 600);
  // Each case pairs the conversion setting with the single error row it must produce.
  const struct {
    bool convert;
    std::string row;
  } cases[] = {
      {false, "Copy of big.bmp to big.bmp failed with WIN32 error code 27"},
      {true, "Could not save big.jpg. Changes were discarded!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string gallery = Path(c.convert ? "converted" : "copied");
    Profile().ImageOptions().Convert().SetValue(c.convert);
    Profile().ImageOptions().Reshrink().SetValue(false);
    const std::size_t before = sink_.Messages().size();
    std::unique_ptr<TWebGalleryThread> job;
    {
      // For the length of the run, files are held to 48 * 1024 = 49152 bytes. A 600 x 600 24-bit
      // BMP needs over a million bytes, while the 10 x 10 JPEG fits.
      test::FileSizeLimit disk(48 * 1024);
      job = RunJob({Path("src/big.bmp"), Path("src/small.jpg")}, gallery);
    }
    const auto report = sink_.Messages();
    std::vector<RecordedMessage> errors;
    // Only this run's rows, starting at the index noted before it.
    std::copy_if(report.begin() + std::ptrdiff_t(before), report.end(), std::back_inserter(errors),
                 [](const RecordedMessage& m) { return m.message == JobMessage::WM_JOB_ERROR; });
    EXPECT_THAT(errors, ElementsAre(RecordedMessage{JobMessage::WM_JOB_ERROR, 0, c.row}));
    // A failed write is reported but does not end the job.
    EXPECT_EQ(report.back().message, JobMessage::WM_JOB_DONE);
    EXPECT_THAT(job->GalleryImages(), ElementsAre(gallery + "/images/small.jpg"));
    EXPECT_FALSE(fs::exists(gallery + "/images/big.bmp"));
    EXPECT_FALSE(fs::exists(gallery + "/images/th_big.bmp"));
    EXPECT_FALSE(fs::exists(gallery + "/images/big.jpg"));
    const std::string index = ReadFileBytes(gallery + "/index1.html");
    EXPECT_THAT(index, HasSubstr("small.jpg"));
    // The page names the copy it has, and nothing of big.
    EXPECT_THAT(index, ::testing::Not(HasSubstr("big")));
    // With only small.jpg made there is one slide, slide_0, and no slide_1.
    EXPECT_FALSE(fs::exists(gallery + "/slidepages/slide_1.html"));
    EXPECT_EQ(ZipEntryCount(gallery + "/" + job->ZipFileName()), 1);
  }
}

TEST_F(WebGalleryThreadTest, UnwritableGalleryFolderEndsTheJobWithTheStreamError) {
  WritePicture(Path("src/a.jpg"), FIF_JPEG, 10, 10);
  // A file stands where the gallery's parent folder should be, so creating any file under
  // blocker/gallery fails.
  test::WriteFileBytes(Path("blocker"), "a file where a folder should be");
  auto job = RunJob({Path("src/a.jpg")}, Path("blocker/gallery"));
  // The job ends with FatalError naming the file it could not create, and never sends WM_JOB_DONE.
  EXPECT_THAT(job->FatalError(), HasSubstr("Can't create file " + Path("blocker/gallery/")));
  EXPECT_FALSE(Done());
}

// Reduction by the profile's method; enlarging raises the resolution.
TEST_F(WebGalleryThreadTest, ReductionAndEnlargement) {
  // method 1 fits the longer side to widthXY; method 0 scales by percentage. width and height give
  // the source, and newWidth and newHeight the expected copy.
  struct Case {
    int method, percentage, widthXY, width, height, newWidth, newHeight;
  };
  // 400 x 300 fitted to 200 gives 200 x 150. 400 x 300 at 50 percent gives the same 200 x 150. 64
  // x 48 fitted to 128 is enlarged to 128 x 96.
  const Case cases[] = {
      {1, 100, 200, 400, 300, 200, 150},
      {0, 50, 1024, 400, 300, 200, 150},
      {1, 100, 128, 64, 48, 128, 96},
  };
  TXMLImageOptionsType options = Profile().ImageOptions();
  options.Reshrink().SetValue(true);
  options.ConvertFormat().SetValue(static_cast<int>(GalleryConvertFormat::Png));
  for (const Case& c : cases) {
    // The second case rewrites r400.png. Every run goes into the same gallery folder, so later
    // copies get prefixed names; the copy is therefore read through GalleryImages()[0].
    const std::string source = Path("src/r" + std::to_string(c.width) + ".png");
    FIBITMAP* dib = FreeImage_Allocate(c.width, c.height, 24);
    // Every source carries 3780 dots per metre on both axes. PNG stores this, so it can be
    // compared on the copy.
    FreeImage_SetDotsPerMeterX(dib, 3780);
    FreeImage_SetDotsPerMeterY(dib, 3780);
    FreeImage_Save(FIF_PNG, dib, source.c_str(), 0);
    FreeImage_Unload(dib);
    options.ReshrinkMethod().SetValue(c.method);
    options.Percentage().SetValue(c.percentage);
    options.WidthXY().SetValue(c.widthXY);
    auto job = RunJob({source});
    const std::string copy = job->GalleryImages()[0];
    FIBITMAP* result = FreeImage_Load(FIF_PNG, copy.c_str(), 0);
    ASSERT_TRUE(result) << copy;
    EXPECT_EQ(FreeImage_GetWidth(result), unsigned(c.newWidth));
    EXPECT_EQ(FreeImage_GetHeight(result), unsigned(c.newHeight));
    // Only an enlarged side changes its resolution. For 64 to 128 the expectation is 3780 * 128 /
    // 64 * 2 = 15120; the reduced cases stay at 3780.
    const unsigned expectedX = c.newWidth > c.width ? 3780u * c.newWidth / c.width * 2 : 3780u;
    const unsigned expectedY = c.newHeight > c.height ? 3780u * c.newHeight / c.height * 2 : 3780u;
    // A tolerance of 1 allows for rounding of the stored value.
    EXPECT_NEAR(FreeImage_GetDotsPerMeterX(result), expectedX, 1);
    EXPECT_NEAR(FreeImage_GetDotsPerMeterY(result), expectedY, 1);
    FreeImage_Unload(result);
    // The thumbnail is made from the picture before the reduction.
    EXPECT_EQ(
        ReadPicture(fs::path(copy).parent_path() / ("th_" + fs::path(copy).filename().string()))
            .width,
        100);
  }
}

// A copy too large to make is not made, rather than made at another size.
TEST_F(WebGalleryThreadTest, ACopyBeyondThePictureLimitsGetsAnErrorRow) {
  WritePicture(Path("src/big.png"), FIF_PNG, 40, 30);
  WritePicture(Path("src/small.png"), FIF_PNG, 4, 3);
  TXMLImageOptionsType options = Profile().ImageOptions();
  options.Reshrink().SetValue(true);
  options.ReshrinkMethod().SetValue(0);
  // With percentage 1000, big's copy would be 400 x 300 and small's 40 x 30.
  options.Percentage().SetValue(1000);  // 400 x 300 and 40 x 30
  // The test depends on these limits refusing 400 x 300 but allowing 40 x 30.
  SetActivePictureLimits({100000, std::int64_t{1} << 30});
  auto job = RunJob({Path("src/big.png"), Path("src/small.png")});
  // The defaults are restored right after the run so no later test inherits the tight limits.
  SetActivePictureLimits(DefaultPictureLimits());
  EXPECT_THAT(Messages(JobMessage::WM_JOB_ERROR),
              ElementsAre(RecordedMessage{JobMessage::WM_JOB_ERROR, 0,
                                          "Could not save big.jpg. Changes were discarded!"}));
  // Only the copies that were made stay listed.
  EXPECT_FALSE(fs::exists(Path("gallery/images/big.jpg")));
  // The failed copy is not listed; the one copy left is small's, 40 wide.
  ASSERT_EQ(job->GalleryImages().size(), 1u);
  EXPECT_EQ(ReadPicture(job->GalleryImages()[0]).width, 40);
  EXPECT_TRUE(Done());
}

TEST_F(WebGalleryThreadTest, PictureWithAlphaBecomesAJpegCopyWithThumbnail) {
  WritePicture(Path("src/logo.png"), FIF_PNG, 60, 40, 32);
  auto job = RunJob({Path("src/logo.png")});
  // The alpha channel is dropped: a 32-bit PNG becomes a 24-bit JPEG of the same size.
  EXPECT_EQ(ReadPicture(Path("gallery/images/logo.jpg")), (PictureInfo{FIF_JPEG, 60, 40, 24}));
  // 60 x 40 fitted to 100 wide gives 40 * 100 / 60 = 66.7, rounded to 67.
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_logo.jpg")), (PictureInfo{FIF_JPEG, 100, 67, 24}));
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
}

// A folder that is missing or cannot be read gives an empty list, because the error_code form does
// not throw. The names come back sorted.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(WebGalleryThreadTest, BuiltInFilesFollowTheButtonSetsAndTheColourScheme) {
  WritePicture(Path("src/a.jpg"), FIF_JPEG, 10, 10);
  RunJob({Path("src/a.jpg")});
  // By default both button sets are written: 14 files, small buttons 24 x 24 and large ones 48 x
  // 48, all 32-bit PNG, along with a style sheet of 565 bytes.
  EXPECT_EQ(FolderNames(Path("gallery/graphics")).size(), 14u);
  EXPECT_EQ(ReadPicture(Path("gallery/graphics/small_top_page.png")),
            (PictureInfo{FIF_PNG, 24, 24, 32}));
  EXPECT_EQ(ReadPicture(Path("gallery/graphics/large_zipfile.png")),
            (PictureInfo{FIF_PNG, 48, 48, 32}));
  EXPECT_EQ(fs::file_size(Path("gallery/style.css")), 565u);

  // With the small set switched off and colour scheme 1, only the 7 large buttons are written and
  // no style.css.
  Profile().SmallButtons().UseDefaultButtons().SetValue(false);
  Profile().GeneralOptions().ColorScheme().SetValue(1);
  RunJob({Path("src/a.jpg")}, Path("second"));
  EXPECT_THAT(FolderNames(Path("second/graphics")),
              ElementsAre("large_first_page.png", "large_last_page.png", "large_next_page.png",
                          "large_prev_page.png", "large_slideshow.png", "large_top_page.png",
                          "large_zipfile.png"));
  EXPECT_FALSE(fs::exists(Path("second/style.css")));

  // The small set stays off from above. With the large set off as well, no graphics folder is
  // made.
  Profile().LargeButtons().UseDefaultButtons().SetValue(false);
  RunJob({Path("src/a.jpg")}, Path("third"));
  EXPECT_FALSE(fs::exists(Path("third/graphics")));
}

// Kind 2 has a second thumbnail of 200 pixels, its own style sheet and
// script instead of the buttons, and the sizes of the thumbnails and copies
// in its pages.
TEST_F(WebGalleryThreadTest, ModernGalleryHasTwoThumbnailsAndItsOwnFiles) {
  WritePicture(Path("src/wide.png"), FIF_PNG, 400, 300);
  WritePicture(Path("src/tall.jpg"), FIF_JPEG, 60, 90);
  // Kind 2 with a longer side of 320. wide is reduced from 400 x 300 to 320 x 240, and tall is
  // enlarged from 60 x 90 to 213 x 320, because 60 * 320 / 90 = 213.3.
  Profile().GeneralOptions().GalleryKind().SetValue(2);
  Profile().ImageOptions().Reshrink().SetValue(true);
  Profile().ImageOptions().WidthXY().SetValue(320);
  auto job = RunJob({Path("src/wide.png"), Path("src/tall.jpg")});
  ASSERT_TRUE(Done());
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
  EXPECT_EQ(ReadPicture(Path("gallery/images/th_wide.jpg")), (PictureInfo{FIF_JPEG, 100, 75, 24}));
  EXPECT_EQ(ReadPicture(Path("gallery/images/th2x_wide.jpg")),
            (PictureInfo{FIF_JPEG, 200, 150, 24}));
  // The second thumbnail fits the longer side to 200: tall's 60 x 90 gives 60 * 200 / 90 = 133.3,
  // so 133 x 200.
  EXPECT_EQ(ReadPicture(Path("gallery/images/th2x_tall.jpg")),
            (PictureInfo{FIF_JPEG, 133, 200, 24}));
  EXPECT_TRUE(fs::exists(Path("gallery/modern.css")));
  EXPECT_TRUE(fs::exists(Path("gallery/modern.js")));
  // Kind 2 writes none of the older kind's buttons, style sheet or slide pages.
  EXPECT_FALSE(fs::exists(Path("gallery/graphics")));
  EXPECT_FALSE(fs::exists(Path("gallery/style.css")));
  EXPECT_FALSE(fs::exists(Path("gallery/slidepages")));
  EXPECT_EQ(job->PageCount(), 1);
  const std::string index = ReadFileBytes(Path("gallery/index1.html"));
  // The index lists both thumbnails with their widths, 67 and 133, and gives the small one's size
  // on the img tag.
  EXPECT_THAT(index, HasSubstr("images/th_tall.jpg 67w, images/th2x_tall.jpg 133w\" sizes=\""));
  EXPECT_THAT(index, HasSubstr("\" width=\"67\" height=\"100\""));
  EXPECT_THAT(ReadFileBytes(Path("gallery/view/picture_0.html")),
              HasSubstr("<img src=\"../images/wide.jpg\" width=\"320\" height=\"240\""));
  EXPECT_THAT(ReadFileBytes(Path("gallery/view/picture_1.html")),
              HasSubstr("<img src=\"../images/tall.jpg\" width=\"213\" height=\"320\""));
  // The archive holds the copies only.
  EXPECT_EQ(ZipEntryCount(Path("gallery/" + job->ZipFileName())), 2);
}

// The second thumbnail's and the display copy's names are taken with the
// copy's, by a file of another program as by a source named like them.
TEST_F(WebGalleryThreadTest, ModernGalleryCountsTheSecondThumbnailAndTheDisplayCopyAsTaken) {
  // At 2100 wide the copy is over 2048, so kind 2 also makes a display copy, 2048 wide.
  WritePicture(Path("src/a.jpg"), FIF_JPEG, 2100, 48);
  Profile().GeneralOptions().GalleryKind().SetValue(2);
  Profile().ImageOptions().Convert().SetValue(false);
  for (const char* prefix : {"th2x_", "display_"}) {
    SCOPED_TRACE(prefix);
    // Each pass starts with only the other program's file in images.
    fs::remove_all(Path("gallery"));
    fs::create_directories(Path("gallery/images"));
    // The file takes the second thumbnail's or the display copy's name that a.jpg would need, so
    // a.jpg must move to the prefixed name as a whole.
    const std::string theirs = Path("gallery/images/") + prefix + "a.jpg";
    test::WriteFileBytes(theirs, "someone else's");
    auto job = RunJob({Path("src/a.jpg")});
    EXPECT_THAT(job->GalleryImages(),
                ElementsAre(Path("gallery/images/0000000001-0000000000-a.jpg")));
    EXPECT_EQ(ReadFileBytes(theirs), "someone else's");
    EXPECT_EQ(ReadPicture(Path("gallery/images/th2x_0000000001-0000000000-a.jpg")).width, 200);
    EXPECT_EQ(ReadPicture(Path("gallery/images/display_0000000001-0000000000-a.jpg")).width, 2048);
  }

  // A source named display_a.jpg keeps that name as its copy. a.jpg's display copy would need that
  // same name, so a.jpg is prefixed.
  fs::remove_all(Path("gallery"));
  fs::copy_file(Path("src/a.jpg"), Path("src/display_a.jpg"));
  auto job = RunJob({Path("src/display_a.jpg"), Path("src/a.jpg")});
  EXPECT_THAT(job->GalleryImages(),
              ElementsAre(Path("gallery/images/display_a.jpg"),
                          Path("gallery/images/0000000001-0000000000-a.jpg")));
  // Convert is off, so this copy is the source's bytes.
  EXPECT_EQ(ReadFileBytes(Path("gallery/images/display_a.jpg")),
            ReadFileBytes(Path("src/display_a.jpg")));
}

// A copy longer than 2048 pixels is shown through a display copy of 2048,
// made from the decoded picture whether the copy is converted, reduced or
// the source's own bytes; the copy stays in the pages and in the archive.
TEST_F(WebGalleryThreadTest, ModernGalleryShowsLargeCopiesThroughADisplayCopy) {
  WritePicture(Path("src/big.jpg"), FIF_JPEG, 3000, 1500);
  WritePicture(Path("src/tall.png"), FIF_PNG, 300, 2049);
  WritePicture(Path("src/edge.jpg"), FIF_JPEG, 2048, 1000);
  Profile().GeneralOptions().GalleryKind().SetValue(2);
  // Conversion decides the display copy's format: JPEG when converting, and PNG when tall.png
  // keeps its own format.
  const struct {
    bool convert;
    FREE_IMAGE_FORMAT tallDisplay;
  } cases[] = {{true, FIF_JPEG}, {false, FIF_PNG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "convert " << c.convert);
    fs::remove_all(Path("gallery"));
    // gallery is recreated empty so each case's names carry no prefix.
    fs::create_directories(Path("gallery"));
    Profile().ImageOptions().Convert().SetValue(c.convert);
    auto job = RunJob({Path("src/big.jpg"), Path("src/tall.png"), Path("src/edge.jpg")});
    ASSERT_TRUE(Done());
    EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
    const std::string tall = c.convert ? "tall.jpg" : "tall.png";
    // 3000 x 1500 fitted to 2048 gives 2048 x 1024.
    EXPECT_EQ(ReadPicture(Path("gallery/images/display_big.jpg")),
              (PictureInfo{FIF_JPEG, 2048, 1024, 24}));
    // 300 x 2049 fitted to 2048 high gives 300 * 2048 / 2049 = 299.85, rounded to 300.
    EXPECT_EQ(ReadPicture(Path("gallery/images/display_" + tall)),
              (PictureInfo{c.tallDisplay, 300, 2048, 24}));
    // edge is exactly 2048, which is not longer than 2048, so it gets no display copy.
    EXPECT_FALSE(fs::exists(Path("gallery/images/display_edge.jpg")));

    const std::string big = ReadFileBytes(Path("gallery/view/picture_0.html"));
    // The page shows the display copy, offers both widths in srcset and keeps the copy's own width
    // and height on the tag.
    EXPECT_THAT(big,
                HasSubstr("<img src=\"../images/display_big.jpg\" srcset=\"../images/"
                          "display_big.jpg 2048w, ../images/big.jpg 3000w\" sizes=\"min(3000px, "
                          "calc(100vw - 1.5rem), calc((100vh - 10rem) * 3000 / 1500))\" "
                          "width=\"3000\" height=\"1500\""));
    EXPECT_THAT(big, HasSubstr("<a href=\"../images/big.jpg\" title=\"Show the picture at full "
                               "size\">Full size</a>"));
    // The next page's picture is fetched ahead as that page will pick it.
    EXPECT_THAT(big, HasSubstr(" data-next-picture=\"../images/display_" + tall +
                               "\" data-next-srcset=\"../images/display_" + tall +
                               " 300w, ../images/" + tall + " 300w\""));
    // Without a display copy the page shows the copy directly, with no srcset and no full-size
    // link.
    const std::string edge = ReadFileBytes(Path("gallery/view/picture_2.html"));
    EXPECT_THAT(edge, HasSubstr("<img src=\"../images/edge.jpg\" width=\"2048\""));
    EXPECT_THAT(edge, Not(HasSubstr("srcset")));
    EXPECT_THAT(edge, Not(HasSubstr("Full size")));
    // The archive is for downloading the pictures: copies only.
    EXPECT_EQ(ZipEntryNames(Path("gallery/" + job->ZipFileName())),
              (std::vector<std::string>{"big.jpg", tall, "edge.jpg"}));
  }

  // A reduced copy has a display copy only where it is still larger.
  Profile().ImageOptions().Reshrink().SetValue(true);
  // Convert stays off from the last case above. Reduced to 2500, the copy is still over 2048 and
  // gets a 2048 display copy; reduced to 2048, it gets none, so ReadPicture reads width 0.
  for (const int longerSide : {2500, 2048}) {
    SCOPED_TRACE(longerSide);
    fs::remove_all(Path("gallery"));
    Profile().ImageOptions().WidthXY().SetValue(longerSide);
    RunJob({Path("src/big.jpg")});
    EXPECT_EQ(ReadPicture(Path("gallery/images/big.jpg")).width, longerSide);
    EXPECT_EQ(ReadPicture(Path("gallery/images/display_big.jpg")).width,
              longerSide > 2048 ? 2048 : 0);
  }
}

TEST_F(WebGalleryThreadTest, ZipNameComesFromThePageTitleSafely) {
  // MakeZipFileName needs only a profile; no files are set and the job is never started.
  TWebGalleryThread job;
  job.SetProfile(Profile());
  // Each call may differ in the digits, so only the shape is matched: a base name, 17 digits, 8
  // hex digits and .zip. An empty title gives the base name zip.
  EXPECT_TRUE(
      std::regex_match(job.MakeZipFileName(), std::regex("zip-[0-9]{17}-[0-9a-f]{8}\\.zip")))
      << job.MakeZipFileName();
  // The title is lowered and keeps its space.
  Profile().GeneralOptions().PageTitle().SetValue("My Trip");
  EXPECT_TRUE(
      std::regex_match(job.MakeZipFileName(), std::regex("my trip-[0-9]{17}-[0-9a-f]{8}\\.zip")));
  // Slashes, backslashes and tabs each become an underscore and the rest is lowered:
  // "../Up\\and\tÄway" gives .._up_and_äway. The dots stay, but with no slash left they name no
  // folder.
  Profile().GeneralOptions().PageTitle().SetValue("../Up\\and\tÄway");
  EXPECT_TRUE(std::regex_match(job.MakeZipFileName(),
                               std::regex("\\.\\._up_and_äway-[0-9]{17}-[0-9a-f]{8}\\.zip")))
      << job.MakeZipFileName();
}

// Copies and thumbnails show turned photographs upright and carry no turn;
// a plain copy keeps the source's bytes, turn and all.
TEST_F(WebGalleryThreadTest, TurnedPhotographsAreCopiedUpright) {
  // orientation-6.jpg is stored turned and carries an orientation tag.
  const std::string turned = test::TurnedFixture("orientation-6.jpg");
  auto converted = RunJob({turned});
  FiBitmap copy(FreeImage_Load(FIF_JPEG, converted->GalleryImages()[0].c_str(), 0));
  ASSERT_TRUE(copy);
  // The converted copy is turned upright, so its width is 64, and its tag reads TopLeft, so
  // viewers do not turn it again.
  EXPECT_EQ(FreeImage_GetWidth(copy.get()), 64u);
  test::ExpectUprightQuarters(copy.get());
  EXPECT_EQ(ExifOrientation(copy.get()), Orientation::TopLeft);
  FiBitmap thumbnail(
      FreeImage_Load(FIF_JPEG, Path("gallery/images/th_orientation-6.jpg").c_str(), 0));
  ASSERT_TRUE(thumbnail);
  // The thumbnail of the upright picture: 100 x 75, also tagged TopLeft.
  EXPECT_EQ(FreeImage_GetWidth(thumbnail.get()), 100u);
  EXPECT_EQ(FreeImage_GetHeight(thumbnail.get()), 75u);
  test::ExpectUprightQuarters(thumbnail.get());
  EXPECT_EQ(ExifOrientation(thumbnail.get()), Orientation::TopLeft);

  Profile().ImageOptions().Convert().SetValue(false);
  // Without conversion the copy is the source's bytes, tag and all, but the thumbnail is still
  // made upright.
  auto plain = RunJob({turned}, Path("plain"));
  EXPECT_EQ(ReadFileBytes(plain->GalleryImages()[0]), ReadFileBytes(turned));
  FiBitmap plainThumbnail(
      FreeImage_Load(FIF_JPEG, Path("plain/images/th_orientation-6.jpg").c_str(), 0));
  test::ExpectUprightQuarters(plainThumbnail.get());
}

// Full path of a picture in the test picture folder.
std::string Fixture(const std::string& name) {
  return std::string(KIVRA_TEST_PICTURES_DIR) + "/" + name;
}

// The pictures that tell where they were taken, in the formats Exiv2 edits.
const std::vector<std::string> LocatedFixtures = {Fixture("located.jpg"), Fixture("located.png"),
                                                  Fixture("located.tif"), Fixture("located.webp")};

// Checks what metadata the published files carry. It reads both the images folder and the unpacked
// archive.
class GalleryLocationTest : public WebGalleryThreadTest {
 protected:
  // The gallery's copies and thumbnails, and the entries of its archive unpacked.
  std::vector<std::string> PublishedPictures(const TWebGalleryThread& job) {
    // Everything in gallery/images, copies and thumbnails alike, then the archive's entries after
    // unpacking.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(Path("gallery/images")))
      files.push_back(entry.path().string());
    const std::string unpacked = Path("unpacked");
    // unzip -q -d unpacks into Path("unpacked"). Tests that run more than once remove that folder
    // first so old entries do not count.
    EXPECT_EQ(test::RunCommand("unzip -q -d '" + unpacked + "' '" + Path("gallery/") +
                               job.ZipFileName() + "'"),
              0);
    for (const auto& entry : fs::directory_iterator(unpacked))
      files.push_back(entry.path().string());
    return files;
  }
  static bool IsThumbnail(const std::string& path) {
    // A thumbnail is any name starting with ThumbnailPrefix.
    return fs::path(path).filename().string().rfind(ThumbnailPrefix, 0) == 0;
  }
};

// Copies lose the location, serial numbers and owner and keep the rest;
// thumbnails carry no metadata at all; a picture that tells nothing is
// copied byte for byte.
TEST_F(GalleryLocationTest, PlainCopiesThumbnailsAndArchivePublishNoLocation) {
  // Plain copies: the located pictures must be edited in place rather than copied byte for byte.
  Profile().ImageOptions().Convert().SetValue(false);
  std::vector<std::string> sources = LocatedFixtures;
  sources.push_back(Fixture("orientation-6.jpg"));
  auto job = RunJob(sources);
  ASSERT_TRUE(Done());
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_ERROR).empty());
  ASSERT_EQ(job->GalleryImages().size(), 5u);
  // The four located copies keep their title.
  for (int i = 0; i < 4; ++i)
    EXPECT_THAT(test::MetadataKeysOf(ReadFileBytes(job->GalleryImages()[i])),
                Contains("Xmp.dc.title"))
        << sources[i];
  // orientation-6.jpg has nothing to remove, so its copy is byte for byte its source.
  EXPECT_EQ(ReadFileBytes(job->GalleryImages()[4]), ReadFileBytes(sources[4]));

  const std::vector<std::string> published = PublishedPictures(*job);
  // 5 copies, 5 thumbnails and 5 archive entries make 15 files.
  EXPECT_EQ(published.size(), 15u);
  for (const std::string& file : published) {
    const std::string bytes = ReadFileBytes(file);
    // Thumbnails carry no metadata at all; copies and archive entries carry no private keys.
    if (IsThumbnail(file))
      EXPECT_THAT(test::MetadataKeysOf(bytes), IsEmpty()) << file;
    else
      EXPECT_THAT(test::PrivateKeysOf(bytes), IsEmpty()) << file;
  }
}

TEST_F(GalleryLocationTest, ConvertedAndReducedCopiesPublishNoLocation) {
  const struct {
    bool convert;
    int format;
    bool reshrink;
  } cases[] = {
      {true, 0, false}, {true, 1, false}, {true, 2, false}, {true, 3, true}, {false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "convert " << c.convert << " format " << c.format);
    fs::remove_all(Path("gallery"));
    fs::remove_all(Path("unpacked"));
    Profile().ImageOptions().Convert().SetValue(c.convert);
    Profile().ImageOptions().ConvertFormat().SetValue(c.format);
    Profile().ImageOptions().Reshrink().SetValue(c.reshrink);
    Profile().ImageOptions().WidthXY().SetValue(32);
    auto job = RunJob(LocatedFixtures);
    ASSERT_EQ(job->GalleryImages().size(), 4u);
    for (const std::string& file : PublishedPictures(*job))
      EXPECT_THAT(test::PrivateKeysOf(ReadFileBytes(file)), IsEmpty()) << file;
  }
}

TEST_F(GalleryLocationTest, KeptLocationIsPublishedInTheCopiesOnly) {
  // Keeping the location keeps GPS but still drops the serial number, and thumbnails stay empty,
  // in both modes.
  for (bool convert : {false, true}) {
    SCOPED_TRACE(convert);
    fs::remove_all(Path("gallery"));
    Profile().ImageOptions().Convert().SetValue(convert);
    Profile().ImageOptions().KeepLocation().SetValue(true);
    auto job = RunJob({Fixture("located.jpg")});
    ASSERT_EQ(job->GalleryImages().size(), 1u);
    const std::vector<std::string> keys =
        test::MetadataKeysOf(ReadFileBytes(job->GalleryImages()[0]));
    EXPECT_THAT(keys, Contains("Exif.GPSInfo.GPSLatitude"));
    EXPECT_THAT(keys, Not(Contains("Exif.Photo.BodySerialNumber")));
    EXPECT_THAT(test::MetadataKeysOf(ReadFileBytes(Path("gallery/images/th_located.jpg"))),
                IsEmpty());
  }

  // The command line's --keep-location, over a profile that does not keep it.
  fs::remove_all(Path("gallery"));
  // The profile now refuses the location. SetKeepLocation on the job below must win over it.
  Profile().ImageOptions().KeepLocation().SetValue(false);
  Profile().ImageOptions().Convert().SetValue(false);
  TWebGalleryThread job;
  job.SetWebProgressWindow(&sink_);
  job.SetGalleryFolder(Path("gallery"));
  job.SetProfile(Profile());
  // Set after SetProfile, so the profile's false does not replace it.
  job.SetKeepLocation(true);
  job.SetFiles({Fixture("located.png")});
  job.Resume();
  job.WaitFor();
  ASSERT_EQ(job.GalleryImages().size(), 1u);
  EXPECT_THAT(test::MetadataKeysOf(ReadFileBytes(job.GalleryImages()[0])),
              Contains("Exif.GPSInfo.GPSLatitude"));
}

// A display copy tells no more than its copy: not where it was taken unless
// the location is kept, never the serial numbers or the owner.
TEST_F(GalleryLocationTest, DisplayCopiesPublishWhatTheirCopiesPublish) {
  // Large enough, at 2400 x 1800, to need a display copy in kind 2.
  WritePicture(Path("src/far.jpg"), FIF_JPEG, 2400, 1800);
  {
    // The scope closes both Exiv2 images once far.jpg has the located picture's Exif and XMP
    // written into it.
    Exiv2::Image::AutoPtr located = Exiv2::ImageFactory::open(Fixture("located.jpg"));
    located->readMetadata();
    Exiv2::Image::AutoPtr large = Exiv2::ImageFactory::open(Path("src/far.jpg"));
    large->setExifData(located->exifData());
    large->setXmpData(located->xmpData());
    large->writeMetadata();
  }
  // The source really carries a GPS key before the runs, so an empty result below means the key
  // was removed.
  ASSERT_THAT(test::PrivateKeysOf(ReadFileBytes(Path("src/far.jpg"))),
              Contains("Exif.GPSInfo.GPSLatitude"));
  Profile().GeneralOptions().GalleryKind().SetValue(2);
  for (const bool convert : {true, false}) {
    for (const bool keep : {false, true}) {
      SCOPED_TRACE(testing::Message() << "convert " << convert << " keep " << keep);
      fs::remove_all(Path("gallery"));
      Profile().ImageOptions().Convert().SetValue(convert);
      Profile().ImageOptions().KeepLocation().SetValue(keep);
      auto job = RunJob({Path("src/far.jpg")});
      ASSERT_TRUE(Done());
      const std::string display = Path("gallery/images/display_far.jpg");
      EXPECT_EQ(ReadPicture(display).width, 2048);
      const std::vector<std::string> keys = test::MetadataKeysOf(ReadFileBytes(display));
      // The display copy keeps ordinary keys such as the camera make.
      EXPECT_THAT(keys, Contains("Exif.Image.Make"));
      EXPECT_EQ(std::count(keys.begin(), keys.end(), "Exif.GPSInfo.GPSLatitude"), keep ? 1 : 0);
      // Any private key left must be a GPS key, and only when the location is kept; serial numbers
      // and owner never remain.
      for (const std::string& key : test::PrivateKeysOf(ReadFileBytes(display)))
        EXPECT_TRUE(keep && key.find("GPS") != std::string::npos) << key;
    }
  }
}

// Exiv2 cannot write HEIF: a plain copy would publish the location, so the
// picture stays out with a row; converted, it is published without it.
TEST_F(GalleryLocationTest, HeifThatWouldTellWhereItWasTakenIsLeftOutOfAPlainCopy) {
  // A plain copy of HEIF would be the source's bytes. located.heic is left out with its row, while
  // quarters.heic is copied.
  Profile().ImageOptions().Convert().SetValue(false);
  auto job = RunJob({Fixture("located.heic"), Fixture("quarters.heic")});
  EXPECT_THAT(Messages(JobMessage::WM_JOB_ERROR),
              ElementsAre(RecordedMessage{JobMessage::WM_JOB_ERROR, 0,
                                          "located.heic was left out: the camera location (GPS) "
                                          "or serial numbers in it could not be removed"}));
  EXPECT_THAT(job->GalleryImages(), ElementsAre(Path("gallery/images/quarters.heic")));
  EXPECT_FALSE(fs::exists(Path("gallery/images/located.heic")));
  EXPECT_FALSE(fs::exists(Path("gallery/images/th_located.heic")));
  // Only quarters.heic is in the archive.
  EXPECT_EQ(ZipEntryCount(Path("gallery/") + job->ZipFileName()), 1);
  EXPECT_TRUE(Done());

  fs::remove_all(Path("gallery"));
  // Converted, the picture is re-encoded. The copy keeps its make but no private keys.
  Profile().ImageOptions().Convert().SetValue(true);
  auto converted = RunJob({Fixture("located.heic")});
  ASSERT_EQ(converted->GalleryImages().size(), 1u);
  const std::string copy = ReadFileBytes(converted->GalleryImages()[0]);
  EXPECT_THAT(test::MetadataKeysOf(copy), Contains("Exif.Image.Make"));
  EXPECT_THAT(test::PrivateKeysOf(copy), IsEmpty());
}

// Compares runs with helper threads against runs without, and checks how a stop reaches the
// helpers.
class GalleryPipelineTest : public WebGalleryThreadTest {
 protected:
  // Small pictures of several formats and depths, an unreadable file and
  // two sources of one name.
  std::vector<std::string> Mixed() {
    fs::create_directories(Path("src/other"));
    // The five formats, extensions and depths cycle with i % 5.
    const FREE_IMAGE_FORMAT formats[] = {FIF_JPEG, FIF_PNG, FIF_BMP, FIF_GIF, FIF_PNG};
    const char* extensions[] = {"jpg", "png", "bmp", "gif", "png"};
    const int depths[] = {24, 24, 24, 8, 32};
    std::vector<std::string> files;
    for (int i = 0; i < 24; ++i) {
      const std::string path = Path("src/p" + std::to_string(i) + "." + extensions[i % 5]);
      // Source 9 (p9.png) is no picture.
      if (i == 9)
        test::WriteFileBytes(path, "not a picture");
      else
        WritePicture(path, formats[i % 5], 30 + 41 * i % 220, 20 + 29 * i % 160, depths[i % 5]);
      files.push_back(path);
    }
    // other/p3.jpg shares the stem p3 with p3.gif. Once both are converted to JPEG their names
    // meet.
    WritePicture(Path("src/other/p3.jpg"), FIF_JPEG, 64, 64);
    files.push_back(Path("src/other/p3.jpg"));
    return files;
  }
  std::vector<RecordedMessage> RunWith(unsigned threads, const std::vector<std::string>& files,
                                       const std::string& folder, PrefetchOptions options = {}) {
    // Each run has its own sink, so the returned rows are this run's only and runs can be compared
    // directly.
    RecordingSink sink;
    TWebGalleryThread job;
    job.SetWebProgressWindow(&sink);
    job.SetGalleryFolder(folder);
    job.SetProfile(Profile());
    job.SetFiles(files);
    options.threads = threads;
    // A caller that gives an onStart callback sets its own ahead and held bytes.
    if (!options.onStart) {
      // As far ahead as the jobs go by default.
      options.ahead = 4 * threads;
      options.heldBytes = GalleryPrefetchOptions().heldBytes;
    }
    job.SetPrefetch(std::move(options));
    job.Resume();
    job.WaitFor();
    // Neither run may end with a fatal error; rows alone would not show one.
    EXPECT_EQ(job.FatalError(), "");
    return sink.Messages();
  }
};

TEST_F(GalleryPipelineTest, CopiesThumbnailsAndRowsAreThoseOfOnePictureAtATime) {
  const std::vector<std::string> files = Mixed();
  const struct {
    const char* name;
    bool convert, reshrink;
    int format, method;
  } profiles[] = {
      {"jpeg", true, false, 0, 1},
      {"plain", false, false, 0, 1},
      {"reduced-png", true, true, 1, 1},
      {"halved-gif", true, true, 2, 0},
  };
  TXMLImageOptionsType options = Profile().ImageOptions();
  options.WidthXY().SetValue(40);
  options.Percentage().SetValue(50);
  for (const auto& p : profiles) {
    SCOPED_TRACE(p.name);
    options.Convert().SetValue(p.convert);
    options.Reshrink().SetValue(p.reshrink);
    options.ConvertFormat().SetValue(p.format);
    options.ReshrinkMethod().SetValue(p.method);
    const std::string alone = Path(std::string(p.name) + "-alone");
    // threads 0 runs alone. Its rows are the reference that the run with 2 helpers must match
    // exactly, order included.
    const auto expected = RunWith(0, files, alone);
    const std::string helped = Path(std::string(p.name) + "-helped");
    EXPECT_EQ(RunWith(2, files, helped), expected);
    const std::vector<std::string> images = FolderNames(alone + "/images");
    // A copy and a thumbnail of each, but for the unreadable file: without
    // a thumbnail its copy stays out too.
    EXPECT_EQ(images.size(), 2 * files.size() - 2);
    ASSERT_EQ(FolderNames(helped + "/images"), images);
    for (const std::string& name : images)
      EXPECT_EQ(ReadFileBytes(helped + "/images/" + name), ReadFileBytes(alone + "/images/" + name))
          << name;
  }
}

TEST_F(GalleryPipelineTest, NoPictureIsStartedAfterAnAbort) {
  const std::vector<std::string> files = Mixed();
  std::vector<std::size_t> started;
  TWebGalleryThread job;
  job.SetWebProgressWindow(&sink_);
  job.SetGalleryFolder(Path("gallery"));
  job.SetProfile(Profile());
  job.SetFiles(files);
  // Called under the pipeline's lock: nothing else starts while the stop is set.
  job.SetPrefetch({2, [&](std::size_t index) {
                     started.push_back(index);
                     if (index == 5) job.Stopped = true;
                   }});
  job.Resume();
  job.WaitFor();
  // Helpers may start pictures out of order, so the indices are sorted before the comparison.
  std::sort(started.begin(), started.end());
  // The job may have asked for the next picture just before the stop came;
  // nothing beyond that one starts.
  std::vector<std::size_t> expected{0, 1, 2, 3, 4, 5};
  // Index 6 may already have been asked for when the stop came; nothing past it may start.
  if (started.size() == 7) expected.push_back(6);
  EXPECT_EQ(started, expected);
  // Copies only of the pictures reached before the stop, their thumbnails
  // beside them; the job's list keeps just the copies it made.
  const std::vector<std::string>& made = job.GalleryImages();
  // At least one copy must be made, and no more than the pictures started.
  EXPECT_GE(made.size(), 1u);
  EXPECT_LE(made.size(), expected.size());
  for (const std::string& copy : made) {
    EXPECT_TRUE(fs::exists(copy)) << copy;
    EXPECT_TRUE(
        fs::exists(fs::path(copy).parent_path() / ("th_" + fs::path(copy).filename().string())));
  }
  // Each listed copy has exactly one thumbnail, and no file in images belongs to an unlisted copy.
  EXPECT_EQ(FolderNames(Path("gallery/images")).size(), 2 * made.size());
  // A stopped job sends no WM_JOB_DONE.
  EXPECT_TRUE(Messages(JobMessage::WM_JOB_DONE).empty());
}

}  // namespace
}  // namespace kivra
