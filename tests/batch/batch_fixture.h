// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the batch job tests: small pictures with known pixels, a job
// runner that records the report, and the output format entries.

#include <FreeImage.h>

#include <string>
#include <vector>

#include "batch/convert_thread.h"
#include "core/fi_bitmap.h"
#include "core/image_formats.h"
#include "jobs/recording_sink.h"
#include "test_support.h"

namespace kivra::test {

// Pixel (x, y) has red 10 * x, green 10 * y and blue 200, so every pixel
// of a picture up to 25 x 25 is told apart from every other. A 32-bit
// picture with alpha below 255 is marked transparent.
FiBitmap MakePattern(int width, int height, int bpp = 24, BYTE alpha = 255);
void WritePattern(const std::string& path, FREE_IMAGE_FORMAT format, int width, int height,
                  int bpp = 24, BYTE alpha = 255);
// The format from the content, else from the name (WBMP has no signature).
FiBitmap LoadPicture(const std::string& path);
unsigned BitsPerPixel(const std::string& path);
// RGB of pixel (x, y), rows counted from the bottom as the library does.
unsigned PixelRgb(FIBITMAP* dib, int x, int y);

// The entry of the export format list, or one made here for a format that
// the list leaves out (WBMP cannot be written at 8 bits).
TExportFormat OutputEntry(int id, const char* extension);

class BatchTest : public TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the job to its end over the files into the folder, and returns its report.
  std::vector<RecordedMessage> RunBatch(TConvertThread& job, const std::vector<std::string>& files,
                                        const std::string& folder, const TExportFormat& format);
  // Plain names of the entries of a folder, sorted.
  std::vector<std::string> FolderEntries(const std::string& folder) const;

  RecordingSink sink_;

 private:
  std::string previousLockPath_;
};

}  // namespace kivra::test
