// SPDX-License-Identifier: GPL-3.0-or-later
// Every job over real-world pictures into every output format it offers,
// once one picture at a time and then with 1, 2 and 16 helper threads: no run
// may crash or report an error, every picture must come out, every picture
// written must decode, and every run must write the same bytes and report
// the same rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/convert_thread.h"
#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "core/image_library.h"
#include "isolated_run.h"
#include "jobs/prefetch_options.h"
#include "jobs/recording_sink.h"
#include "output_tree.h"
#include "poppler_tools.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "thumbpages/thumb_page_thread.h"
#include "web/web_gallery_thread.h"
#include "web/web_profiles.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;

// An output the job offers: a format entry of the batch jobs, a page
// format of the thumb pages, a conversion of the gallery (-1: copies).
struct Output {
  std::string name;
  TExportFormat entry;
  int index = -1;
};

struct MatrixJob {
  const char* name;
  std::vector<Output> (*outputs)();
  // Sets the job up for one output; the runner gives it files, folder and sink.
  std::function<std::unique_ptr<TKvThread>(const Output&, const std::string& folder)> make;
  // "" when the outputs hold what the pictures should have given.
  std::function<std::string(const std::vector<std::string>& pictures, const std::string& folder)>
      complete;
  // What a run names differently by design, made alike before the runs are compared.
  std::function<void(const std::string& folder)> settle = {};
};

std::vector<std::string> Pictures() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(KIVRA_MATRIX_PICTURES))
    if (entry.path().filename() != "SOURCES") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every picture gave at least one file named after it (icons give one per page).
std::string OnePerPicture(const std::vector<std::string>& pictures, const std::string& folder) {
  const std::vector<std::string> written = FilesBelow(folder);
  std::string missing;
  for (const std::string& picture : pictures) {
    const std::string stem = Lower(fs::path(picture).stem().string());
    const bool found = std::any_of(written.begin(), written.end(), [&](const std::string& file) {
      return fs::path(file).filename().string().rfind(stem, 0) == 0;
    });
    if (!found) missing += " " + fs::path(picture).filename().string();
  }
  return missing.empty() ? "" : "nothing written for" + missing;
}

// ---- batch jobs ---------------------------------------------------------

std::vector<Output> BatchOutputs() {
  std::vector<Output> outputs;
  // Two formats may share an extension (plain and raw PBM): the library's number tells them apart.
  for (const TExportFormat& entry : ExportFormats())
    outputs.push_back({entry.Extension() + "-" + std::to_string(entry.id), entry});
  return outputs;
}

template <class Job>
std::function<std::unique_ptr<TKvThread>(const Output&, const std::string&)> Batch(
    std::function<void(Job&)> configure) {
  return [configure](const Output& output, const std::string& folder) {
    auto job = std::make_unique<Job>();
    configure(*job);
    job->SetOutputFolder(folder);
    job->SetOutputFormat(output.entry.id);
    job->SetFormatEntry(output.entry);
    return std::unique_ptr<TKvThread>(std::move(job));
  };
}

// ---- thumb pages --------------------------------------------------------

constexpr int PageRows = 3;
constexpr int PageCols = 3;

std::vector<Output> PageOutputs() {
  std::vector<Output> outputs;
  for (int i = 0; i < ThumbPageFormatCount; ++i)
    outputs.push_back({ThumbPageFormats[i].extension, {}, i});
  return outputs;
}

std::unique_ptr<TKvThread> MakeThumbPages(const Output& output, const std::string& folder) {
  // No date or time in the titles: both runs must give the same bytes.
  TProfileObject profile = DefaultProfile();
  profile.Rows = PageRows;
  profile.Cols = PageCols;
  profile.TopCenter = "Matrix $f";
  profile.BottomCenter = "Page $p of $n, $a pictures";
  profile.Flags = ProfileBordered;
  TXMLProfilesType profiles = NewProfilesDocument();
  TXMLProfileType node = profiles.Add();
  StoreProfile(profile, node);
  auto job = std::make_unique<TThumbPageThread>();
  job->SetProfile(node);
  job->SetOutputFolder(folder);
  job->SetBaseName("sheet");
  job->SetFormatIndex(output.index);
  return job;
}

std::string AllPages(const std::vector<std::string>& pictures, const std::string& folder) {
  const std::size_t pages = (pictures.size() + PageRows * PageCols - 1) / (PageRows * PageCols);
  const std::vector<std::string> files = FilesBelow(folder);
  // A PDF document holds every page.
  const bool pdf = files.size() == 1 && fs::path(files[0]).extension() == ".pdf";
  const std::size_t written =
      pdf ? std::size_t(PdfPageCount(PdfInfo(folder + "/" + files[0]))) : files.size();
  return written == pages ? "" : std::to_string(written) + " pages for " + std::to_string(pages);
}

// A PDF document holds the time it was made.
void ClearCreationDates(const std::string& folder) {
  for (const std::string& name : FilesBelow(folder)) {
    if (fs::path(name).extension() != ".pdf") continue;
    std::string pdf = ReadFileBytes(folder + "/" + name);
    const std::size_t at = pdf.find("/CreationDate (");
    const std::size_t end = pdf.find(')', at);
    if (at != std::string::npos && end != std::string::npos)
      std::fill(pdf.begin() + std::ptrdiff_t(at + 15), pdf.begin() + std::ptrdiff_t(end), '0');
    WriteFileBytes(folder + "/" + name, pdf);
  }
}

// ---- gallery ------------------------------------------------------------

std::vector<Output> GalleryOutputs() {
  return {{"copies", {}, -1},
          {"jpg", {}, int(GalleryConvertFormat::Jpeg)},
          {"png", {}, int(GalleryConvertFormat::Png)},
          {"gif", {}, int(GalleryConvertFormat::Gif)},
          {"webp", {}, int(GalleryConvertFormat::Webp)}};
}

std::unique_ptr<TKvThread> MakeGallery(const Output& output, const std::string& folder) {
  TXMLWebProfilesType profiles = NewWebProfiles();
  AddDefaultWebProfile(profiles);
  const TXMLWebProfileType profile = profiles.Profile(0);
  TXMLImageOptionsType options = profile.ImageOptions();
  const bool convert = output.index >= 0;
  options.Convert().SetValue(convert);
  options.Reshrink().SetValue(convert);
  if (convert) {
    options.ConvertFormat().SetValue(output.index);
    options.ReshrinkMethod().SetValue(int(GalleryReshrinkMethod::ByLongestSide));
    options.WidthXY().SetValue(240);
  }
  auto job = std::make_unique<TWebGalleryThread>();
  job->SetGalleryFolder(folder);
  job->SetProfile(profile);
  return job;
}

std::string AllGalleryPictures(const std::vector<std::string>& pictures,
                               const std::string& folder) {
  return OnePerPicture(pictures, folder + "/" + ImagesDiskFolder);
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
  return value;
}

// Each entry of the archive holds the time its copy was written: zeroed.
void ClearEntryTimes(std::string& zip) {
  constexpr std::uint32_t LocalHeader = 0x04034b50, CentralHeader = 0x02014b50;
  std::size_t at = 0;
  while (at + 30 <= zip.size() && Le(zip, at, 4) == LocalHeader) {
    std::fill_n(zip.begin() + at + 10, 4, '\0');
    const bool descriptor = Le(zip, at + 6, 2) & 8;
    at += 30 + Le(zip, at + 26, 2) + Le(zip, at + 28, 2) + Le(zip, at + 18, 4);
    if (descriptor) at += Le(zip, at, 4) == 0x08074b50 ? 16 : 12;
  }
  while (at + 46 <= zip.size() && Le(zip, at, 4) == CentralHeader) {
    std::fill_n(zip.begin() + at + 12, 4, '\0');
    at += 46 + Le(zip, at + 28, 2) + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
  }
}

// The archive's name holds the time and a random part, and the index pages
// link to it: both become "gallery.zip", and its entries lose their times.
void NameTheArchiveAlike(const std::string& folder) {
  std::string archive;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".zip") archive = entry.path().filename().string();
  if (archive.empty()) return;
  std::string zip = ReadFileBytes(folder + "/" + archive);
  ClearEntryTimes(zip);
  fs::remove(folder + "/" + archive);
  WriteFileBytes(folder + "/gallery.zip", zip);
  for (const std::string& name : FilesBelow(folder)) {
    if (fs::path(name).extension() != ".html") continue;
    std::string page = ReadFileBytes(folder + "/" + name);
    for (std::size_t at; (at = page.find(archive)) != std::string::npos;)
      page.replace(at, archive.size(), "gallery.zip");
    WriteFileBytes(folder + "/" + name, page);
  }
}

// ---- the table ----------------------------------------------------------

const MatrixJob Jobs[] = {
    {"convert", BatchOutputs, Batch<TConvertThread>([](TConvertThread&) {}), OnePerPicture},
    {"rotate90", BatchOutputs, Batch<TRotateThread>([](TRotateThread& j) { j.SetAngle(90); }),
     OnePerPicture},
    {"rotate37_5", BatchOutputs, Batch<TRotateThread>([](TRotateThread& j) { j.SetAngle(37.5); }),
     OnePerPicture},
    {"flip", BatchOutputs, Batch<TFlipThread>([](TFlipThread& j) { j.SetVertical(true); }),
     OnePerPicture},
    {"resize_down", BatchOutputs, Batch<TResizeThread>([](TResizeThread& j) {
       j.SetResizeMode(ResizeByPercentage);
       j.SetPercentage(10);
     }),
     OnePerPicture},
    {"resize_up", BatchOutputs, Batch<TResizeThread>([](TResizeThread& j) {
       j.SetResizeMode(ResizeByPercentage);
       j.SetPercentage(150);
     }),
     OnePerPicture},
    {"thumb_pages", PageOutputs, MakeThumbPages, AllPages, ClearCreationDates},
    {"gallery", GalleryOutputs, MakeGallery, AllGalleryPictures, NameTheArchiveAlike},
};

// Runs the job to its end; "" when it ended normally without an error row.
std::string RunJob(const MatrixJob& matrixJob, const Output& output,
                   const std::vector<std::string>& pictures, const std::string& folder,
                   unsigned helpers, const std::string& rowsFile) {
  fs::create_directories(folder);
  RecordingSink sink;
  std::unique_ptr<TKvThread> job = matrixJob.make(output, folder);
  job->SetFiles(pictures);
  job->SetProgressWindow(&sink);
  job->SetHelperThreads(helpers);
  job->Resume();
  job->WaitFor();
  std::string report = job->FatalError();
  const std::vector<RecordedMessage> rows = sink.Messages();
  // The run is a process of its own: its rows come back in a file.
  std::string rowTexts;
  for (const RecordedMessage& row : rows)
    rowTexts += std::to_string(static_cast<int>(row.message)) + " " + std::to_string(row.param) +
                " " + row.text + "\n";
  WriteFileBytes(rowsFile, rowTexts);
  for (const RecordedMessage& row : rows)
    if (row.message == JobMessage::WM_JOB_ERROR) report += (report.empty() ? "" : "; ") + row.text;
  if (rows.empty() || rows.back().message != JobMessage::WM_JOB_DONE)
    report += (report.empty() ? "" : "; ") + std::string("no Done at the end");
  return report;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

// One output of one job: a test of its own, so that the cells spread over
// as many processes as the test run allows.
struct MatrixCell {
  const MatrixJob* job;
  Output output;
};

void PrintTo(const MatrixCell& cell, std::ostream* out) {
  *out << cell.job->name << " -> " << cell.output.name;
}

std::vector<MatrixCell> Cells() {
  std::vector<MatrixCell> cells;
  for (const MatrixJob& job : Jobs)
    for (const Output& output : job.outputs()) cells.push_back({&job, output});
  return cells;
}

// Test names hold letters, digits and underscores only.
std::string CellName(const MatrixCell& cell) {
  std::string name = std::string(cell.job->name) + "_" + cell.output.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class JobMatrix : public TempDirTest, public ::testing::WithParamInterface<MatrixCell> {};

TEST_P(JobMatrix, EveryPictureAloneAndWithAnyHelpersAlike) {
  const MatrixJob& job = *GetParam().job;
  const Output& output = GetParam().output;
  const std::vector<std::string> pictures = Pictures();
  ASSERT_GE(pictures.size(), 12u);
  std::vector<std::string> failures;
  const auto fail = [&](const std::string& cell, const std::string& what) {
    failures.push_back(std::string(job.name) + " -> " + cell + ": " + what);
  };
  // The first run makes every picture on the job's own thread; the others
  // must write the same bytes and report the same rows, whatever the helpers.
  std::string reference;
  for (const unsigned helpers : {0u, 1u, 2u, 16u}) {
    const std::string name = helpers == 0 ? "alone" : std::to_string(helpers) + " helpers";
    const std::string folder = Path(output.name + "/" + name);
    const std::string cell = output.name + " " + name;
    const std::string rowsFile = folder + ".rows";
    const std::string failure =
        RunIsolated([&] { return RunJob(job, output, pictures, folder, helpers, rowsFile); });
    if (!failure.empty()) {
      fail(cell, failure);
      if (helpers == 0) break;
      continue;
    }
    if (job.settle) job.settle(folder);
    const std::string rows = ReadFileBytes(rowsFile);
    if (helpers == 0) {
      if (const std::string missing = job.complete(pictures, folder); !missing.empty())
        fail(cell, missing);
      if (const auto bad = UndecodablePictures(folder); !bad.empty()) fail(cell, Joined(bad));
      reference = rows;
      continue;
    }
    if (rows != reference) fail(cell, "rows other than alone:\n" + rows);
    const auto differences = Differences(Path(output.name + "/alone"), folder);
    if (!differences.empty()) fail(cell + " against alone", Joined(differences));
  }
  std::string all;
  for (const std::string& failure : failures) all += "\n  " + failure;
  EXPECT_TRUE(failures.empty()) << failures.size() << " failed runs:" << all;
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobMatrix, ::testing::ValuesIn(Cells()),
                         [](const auto& info) { return CellName(info.param); });

}  // namespace
}  // namespace kivra::test
