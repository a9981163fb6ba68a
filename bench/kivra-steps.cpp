// SPDX-License-Identifier: GPL-3.0-or-later
// The web gallery's steps done with kivra's own code, timed one by one, to
// stand beside bench/vips-steps.c: decode of the whole picture for the copy,
// encode of the copy (JPEG, the saver's defaults), the 100-pixel thumbnail as
// the gallery makes it next to a full-size copy (the decoded pixels averaged
// down as a reduced decode would shrink them, Lanczos, JPEG), and deflate of the
// copy as the ZIP archive does it (CRC and raw deflate, level 9). One picture
// per thread at a time; a step's time per picture is its summed wall time
// divided by the pictures and the threads, as in vips-steps. Built and run by
// bench/gallery.sh:
//   kivra-steps THREADS FILE...
#include <FreeImage.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/encoded_picture.h"
#include "core/geometry.h"
#include "core/resampler.h"
#include "jobs/source_picture.h"
#include "web/zip_records.h"

namespace {

enum Step { Decode, Encode, Thumbnail, Deflate, Steps };
constexpr std::array<const char*, Steps> StepNames = {"decode", "encode", "thumbnail", "deflate"};

constexpr int ThumbnailSide = 100;  // as the gallery's thumbnails
const auto ThumbnailSize = [](int width, int height) {
  return kivra::ScaleToLongestSide(ThumbnailSide, width, height);
};

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char* what, const std::string& file) {
  std::fprintf(stderr, "kivra-steps: %s failed on %s\n", what, file.c_str());
  std::exit(1);
}

void Process(const std::string& file, std::array<double, Steps>& seconds) {
  auto start = Clock::now();
  kivra::SourcePicture picture = kivra::LoadSourcePicture(file);
  if (!picture.bitmap) Fail("decode", file);
  seconds[Decode] += Since(start);

  start = Clock::now();
  const kivra::EncodedPicture copy =
      kivra::EncodedPicture::Encode(FIF_JPEG, picture.bitmap.get(), 0);
  if (!copy) Fail("encode", file);
  seconds[Encode] += Since(start);

  start = Clock::now();
  const kivra::TSize size = ThumbnailSize(picture.stored.width, picture.stored.height);
  const kivra::SourcePicture shrunk = kivra::ShrunkLikeTheDecoder(picture, size);
  const kivra::SourcePicture& source = shrunk.bitmap ? shrunk : picture;
  const kivra::FiBitmap thumbnail =
      kivra::Rescale(source.bitmap.get(), size.width, size.height, FILTER_LANCZOS3);
  if (!thumbnail || !kivra::EncodedPicture::Encode(FIF_JPEG, thumbnail.get(), 0))
    Fail("thumbnail", file);
  seconds[Thumbnail] += Since(start);
  picture.bitmap.reset();

  start = Clock::now();
  kivra::TRawDeflater deflater;
  std::size_t compressed = 0;
  const std::string_view bytes = copy.Bytes();
  volatile uint32_t crc = kivra::ZipCrc32(0, bytes);
  (void)crc;
  deflater.Compress(bytes, true, [&](std::string_view piece) { compressed += piece.size(); });
  if (compressed == 0) Fail("deflate", file);
  seconds[Deflate] += Since(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int threads = std::atoi(argv[1]);
  if (threads < 1 || threads > 64) return 2;
  const std::vector<std::string> files(argv + 2, argv + argc);
  FreeImage_Initialise();
  std::atomic<std::size_t> next{0};
  std::array<double, Steps> total{};
  std::mutex lock;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      std::array<double, Steps> seconds{};
      for (std::size_t i; (i = next++) < files.size();) Process(files[i], seconds);
      std::lock_guard guard(lock);
      for (int s = 0; s < Steps; ++s) total[s] += seconds[s];
    });
  for (std::thread& worker : workers) worker.join();
  FreeImage_DeInitialise();
  for (int s = 0; s < Steps; ++s)
    std::printf("%s %.1f\n", StepNames[s], 1000.0 * total[s] / files.size() / threads);
  return 0;
}
