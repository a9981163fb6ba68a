// SPDX-License-Identifier: GPL-3.0-or-later
// Every output format the program offers, through every batch job with its
// helper threads, from every kind of picture the library reads.

#include <filesystem>
#include <functional>
#include <memory>

#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "batch_fixture.h"
#include "core/writer_picture.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;
using M = JobMessage;

// Large enough for the library's own JPEG 2000 writers (32 pixels a side).
constexpr int Width = 64;
constexpr int Height = 48;

// A picture of the library's pixel type with a gradient in every channel.
FiBitmap MakeTyped(FREE_IMAGE_TYPE type, int bpp) {
  FiBitmap dib(FreeImage_AllocateT(type, Width, Height, bpp));
  for (int y = 0; y < Height; ++y) {
    BYTE* line = FreeImage_GetScanLine(dib.get(), y);
    const int channels = FreeImage_GetLine(dib.get()) / Width;
    for (int x = 0; x < Width; ++x) {
      const double level = double(x + y) / (Width + Height);
      if (type == FIT_UINT16 || type == FIT_RGB16 || type == FIT_RGBA16) {
        auto* values = reinterpret_cast<WORD*>(line) + x * (channels / 2);
        for (int c = 0; c < channels / 2; ++c) values[c] = WORD(level * 65535);
      } else {
        auto* values = reinterpret_cast<float*>(line) + x * (channels / 4);
        for (int c = 0; c < channels / 4; ++c) values[c] = float(level);
      }
    }
  }
  return dib;
}

struct Source {
  const char* name;
  FREE_IMAGE_FORMAT format;
  std::function<FiBitmap()> make;
};

const Source Sources[] = {
    {"photo.jpg", FIF_JPEG, [] { return MakePattern(Width, Height, 24); }},
    {"alpha.png", FIF_PNG, [] { return MakePattern(Width, Height, 32, 128); }},
    {"palette.png", FIF_PNG,
     [] {
       FiBitmap rgb = MakePattern(Width, Height, 24);
       return FiBitmap(FreeImage_ColorQuantize(rgb.get(), FIQ_WUQUANT));
     }},
    {"grey16.png", FIF_PNG, [] { return MakeTyped(FIT_UINT16, 16); }},
    {"greytiff.tif", FIF_TIFF, [] { return MakeTyped(FIT_UINT16, 16); }},
    {"rgb16.png", FIF_PNG, [] { return MakeTyped(FIT_RGB16, 48); }},
    {"rgba16.png", FIF_PNG, [] { return MakeTyped(FIT_RGBA16, 64); }},
    {"float.tif", FIF_TIFF, [] { return MakeTyped(FIT_RGBF, 96); }},
};

struct Job {
  const char* name;
  std::function<std::unique_ptr<TConvertThread>()> make;
  TSize size;  // of the pictures it writes
};

const Job Jobs[] = {
    {"convert", [] { return std::make_unique<TConvertThread>(); }, {Width, Height}},
    {"rotate 90",
     [] {
       auto job = std::make_unique<TRotateThread>();
       job->SetAngle(90);
       return job;
     },
     {Height, Width}},
    {"flip", [] { return std::make_unique<TFlipThread>(); }, {Width, Height}},
    {"resize to 56",
     [] {
       auto job = std::make_unique<TResizeThread>();
       job->SetResizeMode(1);
       job->SetTargetSize(56);
       return job;
     },
     {56, 42}},
};

class OutputFormatsTest : public BatchTest {};

// Each job into each offered format: a decodable picture for every source,
// of the size the job makes (icons on their square), and no failure row.
TEST_F(OutputFormatsTest, EveryJobWritesEveryPictureIntoEveryOfferedFormat) {
  fs::create_directories(Path("in"));
  std::vector<std::string> files;
  for (const Source& source : Sources) {
    files.push_back(Path(std::string("in/") + source.name));
    FiBitmap picture = source.make();
    ASSERT_TRUE(picture) << source.name;
    ASSERT_TRUE(FreeImage_Save(source.format, picture.get(), files.back().c_str(), 0))
        << source.name;
  }
  for (const Job& job : Jobs) {
    for (const TExportFormat& format : ExportFormats()) {
#if defined(__SANITIZE_ADDRESS__)
      // The PSD saver leaks, which the sanitizer build stops at.
      if (format.id == FIF_PSD) continue;
#endif
      SCOPED_TRACE(testing::Message() << job.name << " into " << format.Description());
      const std::string folder = Path(std::string(job.name) + "-" + std::to_string(format.id));
      auto thread = job.make();
      const auto report = RunBatch(*thread, files, folder, format);
      for (const auto& row : report) EXPECT_NE(row.message, M::WM_JOB_ERROR) << row.text;
      for (const Source& source : Sources) {
        const std::string output =
            folder + "/" + fs::path(source.name).stem().string() + "." + format.Extension();
        SCOPED_TRACE(output);
        FiBitmap written = LoadPicture(output);
        ASSERT_TRUE(written);
        const bool icon = WriterDepthOf(format.id) == WriterDepth::Icon;
        const int side = IconSide(job.size.width, job.size.height);
        EXPECT_EQ(int(FreeImage_GetWidth(written.get())), icon ? side : job.size.width);
        EXPECT_EQ(int(FreeImage_GetHeight(written.get())), icon ? side : job.size.height);
      }
    }
  }
}

}  // namespace
}  // namespace kivra::test
