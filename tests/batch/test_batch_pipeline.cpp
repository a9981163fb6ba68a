// SPDX-License-Identifier: GPL-3.0-or-later
// The batch jobs decoding ahead on helper threads: rows, names and bytes as
// one file at a time, and no file started after an abort.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "batch_fixture.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;

struct JobCase {
  const char* name;
  std::function<std::unique_ptr<TConvertThread>()> make;
  int format;
  const char* extension;
};

const JobCase Jobs[] = {
    {"convert", [] { return std::make_unique<TConvertThread>(); }, FormatPNG, "png"},
    {"rotate",
     [] {
       auto job = std::make_unique<TRotateThread>();
       job->SetAngle(90);
       return job;
     },
     FormatGIF, "gif"},
    {"flip",
     [] {
       auto job = std::make_unique<TFlipThread>();
       job->SetVertical(true);
       return job;
     },
     FormatBMP, "bmp"},
    {"resize",
     [] {
       auto job = std::make_unique<TResizeThread>();
       job->SetResizeMode(ResizeToLongestSide);
       job->SetTargetSize(16);
       return job;
     },
     FormatJPEG, "jpg"},
};

class BatchPipelineTest : public BatchTest {
 protected:
  // Many small files: several formats, names that collide, an unreadable
  // file, a missing one and files already in some output format.
  std::vector<std::string> Mixed() {
    fs::create_directories(Path("in/a"));
    fs::create_directories(Path("in/b"));
    const FREE_IMAGE_FORMAT formats[] = {FIF_PNG, FIF_BMP, FIF_TIFF, FIF_JPEG, FIF_GIF};
    const char* extensions[] = {"png", "bmp", "tif", "jpg", "gif"};
    std::vector<std::string> files;
    for (int i = 0; i < 30; ++i) {
      const std::string folder = i % 2 ? "in/a/" : "in/b/";
      const std::string path =
          Path(folder + "Pic" + std::to_string(i % 12) + "." + extensions[i % 5]);
      if (i == 11)
        WriteFileBytes(path, "not a picture");
      else if (i != 17)  // stays missing
        WritePattern(path, formats[i % 5], 3 + i % 9, 2 + i % 7,
                     formats[i % 5] == FIF_GIF ? 8 : 24);
      files.push_back(path);
    }
    return files;
  }
  std::vector<RecordedMessage> RunWith(const JobCase& c, unsigned threads,
                                       const std::vector<std::string>& files,
                                       const std::string& folder) {
    std::unique_ptr<TConvertThread> job = c.make();
    // As far ahead as the jobs go by default.
    job->SetPrefetch({threads, {}, 4 * threads, JobPrefetchOptions().heldBytes});
    return RunBatch(*job, files, folder, OutputEntry(c.format, c.extension));
  }
};

TEST_F(BatchPipelineTest, RowsNamesAndBytesAreThoseOfOneFileAtATime) {
  const std::vector<std::string> files = Mixed();
  for (const JobCase& c : Jobs) {
    SCOPED_TRACE(c.name);
    const std::string alone = Path(std::string(c.name) + "-alone");
    const auto expected = RunWith(c, 0, files, alone);
    for (unsigned threads : {1u, 2u, 3u}) {
      SCOPED_TRACE(threads);
      const std::string helped = Path(std::string(c.name) + "-" + std::to_string(threads));
      EXPECT_EQ(RunWith(c, threads, files, helped), expected);
      ASSERT_EQ(FolderEntries(helped), FolderEntries(alone));
      for (const std::string& name : FolderEntries(alone))
        EXPECT_EQ(ReadFileBytes(helped + "/" + name), ReadFileBytes(alone + "/" + name)) << name;
    }
    // The rows follow the list.
    std::vector<std::string> rows;
    for (const RecordedMessage& m : expected)
      if (m.message == JobMessage::WM_JOB_PROCESSING) rows.push_back(m.text);
    std::vector<std::string> listed;
    for (const std::string& file : files)
      if (ReadableImageFormat(file) != FormatUnknown) listed.push_back(fs::path(file).filename());
    EXPECT_EQ(rows, listed);
  }
}

TEST_F(BatchPipelineTest, NoFileIsStartedAfterAnAbort) {
  const std::vector<std::string> files = Mixed();
  for (const JobCase& c : Jobs) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TConvertThread> job = c.make();
    std::vector<std::size_t> started;
    // Called under the pipeline's lock: nothing else starts while the stop is set.
    job->SetPrefetch({2, [&](std::size_t index) {
                        started.push_back(index);
                        if (index == 6) job->Stopped = true;
                      }});
    const std::string folder = Path(std::string(c.name) + "-stopped");
    const auto rows = RunBatch(*job, files, folder, OutputEntry(c.format, c.extension));
    // Nothing starts after the stop; a later file may have started just before
    // it (a helper's header read can end first). Files the job passed over
    // (copies, unreadable files) may never start.
    EXPECT_EQ(started.back(), 6u);
    std::sort(started.begin(), started.end());
    EXPECT_EQ(std::adjacent_find(started.begin(), started.end()), started.end());
    // The file in work when the stop came was finished; none after it was written.
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.back().message, JobMessage::WM_JOB_DONE);
    const auto lastProcessed = std::find_if(
        rows.rbegin(), rows.rend(),
        [](const RecordedMessage& m) { return m.message == JobMessage::WM_JOB_PROCESSING; });
    ASSERT_NE(lastProcessed, rows.rend());
    const std::size_t lastRow =
        std::find_if(files.begin(), files.end(),
                     [&](const std::string& file) {
                       return fs::path(file).filename() == lastProcessed->text;
                     }) -
        files.begin();
    EXPECT_LE(lastRow, 6u);
    EXPECT_LE(FolderEntries(folder).size(), rows.size());
  }
}

// The resize job writes img.png; a later entry of the list names that very
// file, which does not exist yet when the helpers read ahead.
TEST_F(BatchPipelineTest, ASourceThatAnEarlierFileWritesIsReadAsWritten) {
  fs::create_directories(Path("in"));
  // Large enough that the helpers read ahead while it is made.
  WritePattern(Path("in/img.bmp"), FIF_BMP, 1600, 1000);
  for (const auto& [threads, folder] : {std::pair{0u, "alone"}, std::pair{2u, "helped"}}) {
    TResizeThread job;
    job.SetResizeMode(ResizeByPercentage);
    job.SetPercentage(50);
    job.SetPrefetch({threads, {}});
    const std::string out = Path(folder);
    const auto rows =
        RunBatch(job, {Path("in/img.bmp"), out + "/img.png"}, out, OutputEntry(FormatPNG, "png"));
    EXPECT_EQ(rows.size(), 3u) << folder;
    EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"00000001-img.png", "img.png"}));
    FiBitmap twice = LoadPicture(out + "/00000001-img.png");
    ASSERT_TRUE(twice) << folder;
    EXPECT_EQ(FreeImage_GetWidth(twice.get()), 400u);
  }
}

}  // namespace
}  // namespace kivra::test
