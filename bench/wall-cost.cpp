// SPDX-License-Identifier: GPL-3.0-or-later
// What the decoder wall costs for each picture it decodes: the same file
// decoded in this process and behind the wall (a helper started, its answer
// mapped and copied), N times each, and the mean of each in milliseconds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/decoder_wall.h"
#include "core/fi_bitmap.h"
#include "core/image_formats.h"
#include "core/image_library.h"

namespace {

template <typename Decode>
double MeanMilliseconds(int runs, Decode decode) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i)
    if (!decode()) std::fprintf(stderr, "no picture\n");
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wall-cost FILE... (KIVRA_WALL_RUNS, default 50)\n");
    return 2;
  }
  const kivra::ImageLibraryScope library;
  const int runs = std::getenv("KIVRA_WALL_RUNS") ? std::atoi(std::getenv("KIVRA_WALL_RUNS")) : 50;
  std::printf("%-28s %10s %12s %12s %10s\n", "file", "pixels", "here ms", "walled ms", "cost ms");
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const int format = kivra::ReadableImageFormat(path);
    kivra::FiBitmap probe(FreeImage_Load(FREE_IMAGE_FORMAT(format), path.c_str(), 0));
    if (!probe) continue;
    const double here = MeanMilliseconds(runs, [&] {
      return kivra::FiBitmap(FreeImage_Load(FREE_IMAGE_FORMAT(format), path.c_str(), 0));
    });
    const double walled = MeanMilliseconds(runs, [&] {
      return kivra::DecodeBehindWall(path, {format, 0, kivra::WallMode::Picture}).bitmap;
    });
    const double pixels =
        double(FreeImage_GetWidth(probe.get())) * FreeImage_GetHeight(probe.get());
    std::printf("%-28s %10.0f %12.2f %12.2f %10.2f\n", path.substr(path.rfind('/') + 1).c_str(),
                pixels, here, walled, walled - here);
  }
  return 0;
}
