// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/file_helpers.h"

namespace kivra::test {

// Builds the picture in memory only; WritePattern saves it to a file and the pipeline tests
// compare the files it produces.
FiBitmap MakePattern(int width, int height, int bpp, BYTE alpha) {
  FiBitmap dib(FreeImage_Allocate(width, height, bpp));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // RGBQUAD holds blue, green, red, then a fourth byte, so this gives blue 200, green 10 * y,
      // red 10 * x. The fourth byte is the alpha, which only a 32-bit picture stores.
      RGBQUAD colour{200, BYTE(10 * y), BYTE(10 * x), alpha};
      FreeImage_SetPixelColor(dib.get(), x, y, &colour);
    }
  // At other depths the alpha byte is not kept, so only a 32-bit picture with alpha below 255 is
  // flagged as transparent.
  if (bpp == 32 && alpha < 255) FreeImage_SetTransparent(dib.get(), TRUE);
  return dib;
}

void WritePattern(const std::string& path, FREE_IMAGE_FORMAT format, int width, int height, int bpp,
                  BYTE alpha) {
  FiBitmap dib = MakePattern(width, height, bpp, alpha);
  // A failed save ends only this function, with the path in the failure message; the calling test
  // goes on.
  ASSERT_TRUE(FreeImage_Save(format, dib.get(), path.c_str(), 0)) << path;
}

FiBitmap LoadPicture(const std::string& path) {
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
  // A file that cannot be loaded gives an empty FiBitmap rather than an error.
  return FiBitmap(FreeImage_Load(format, path.c_str(), 0));
}

unsigned BitsPerPixel(const std::string& path) {
  FiBitmap dib = LoadPicture(path);
  // A result of 0 means the file is missing or could not be decoded.
  return dib ? FreeImage_GetBPP(dib.get()) : 0;
}

unsigned PixelRgb(FIBITMAP* dib, int x, int y) {
  RGBQUAD colour{};
  FreeImage_GetPixelColor(dib, x, y, &colour);
  // The colour is packed as 0xRRGGBB. For example, pixel (3, 2) of MakePattern has red 30, green
  // 20 and blue 200, which gives 0x1E14C8.
  return unsigned(colour.rgbRed) << 16 | unsigned(colour.rgbGreen) << 8 | colour.rgbBlue;
}

TExportFormat OutputEntry(int id, const char* extension) {
  TExportFormat entry;
  // The list's own entry is preferred, so the tests use the same entry as the program.
  if (FindExportFormat(id, entry)) return entry;
  entry.id = id;
  // At most the size of the field is copied from the extension.
  std::memcpy(entry.extension, extension, std::min(std::strlen(extension), sizeof entry.extension));
  return entry;
}

void BatchTest::SetUp() {
  TempDirTest::SetUp();
  // Other test programs copying at the same moment must not take our copies' lock.
  previousLockPath_ = CopyLockPath();
  SetCopyLockPath(Path("kivra_file.lock"));
}

void BatchTest::TearDown() {
  // The lock path is restored before the base teardown, which reverses the order of SetUp.
  SetCopyLockPath(previousLockPath_);
  TempDirTest::TearDown();
}

std::vector<RecordedMessage> BatchTest::RunBatch(TConvertThread& job,
                                                 const std::vector<std::string>& files,
                                                 const std::string& folder,
                                                 const TExportFormat& format) {
  // sink_ keeps every message of the test, so only the messages this run adds after this count are
  // returned.
  const std::size_t before = sink_.Messages().size();
  std::filesystem::create_directories(folder);
  job.SetOutputFolder(folder);
  job.SetOutputFormat(format.id);
  job.SetProgressWindow(&sink_);
  job.SetFiles(files);
  job.SetFormatEntry(format);
  job.Resume();
  // Resume starts the job and WaitFor blocks until it has ended, so the report and the folder are
  // complete here.
  job.WaitFor();
  // This check does not stop the test, so the report is still returned when a fatal error is
  // present.
  EXPECT_EQ(job.FatalError(), "");
  const auto all = sink_.Messages();
  return {all.begin() + std::ptrdiff_t(before), all.end()};
}

std::vector<std::string> BatchTest::FolderEntries(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory_iterator gives its entries in no fixed order, so they are sorted to make folders
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kivra::test
