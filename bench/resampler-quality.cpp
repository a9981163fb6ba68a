// SPDX-License-Identifier: GPL-3.0-or-later
// How close the program's resampler comes to the image library's own
// rescale: every picture, decoded whole, is rescaled by both with each of the
// six filters to the final sizes of the jobs, and the lowest PSNR of each
// filter is printed. Built and run by bench/shrink-quality.sh:
//   resampler-quality FILE...
#include <FreeImage.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/picture_loader.h"
#include "core/picture_psnr.h"
#include "core/resampler.h"

namespace {

struct Final {
  const char* what;
  kivra::FinalSize size;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* names[] = {"box", "bicubic", "bilinear", "B-spline", "Catmull-Rom", "Lanczos 3"};
  const Final finals[] = {{"thumb page cell 136x122", kivra::FitIntoBox(136, 122)},
                          {"resize to 1024", kivra::LongestSide(1024)}};
  FreeImage_Initialise(FALSE);
  std::vector<double> lowest(6 * std::size(finals), 99.0);
  std::vector<std::string> where(lowest.size());
  for (int i = 1; i < argc; ++i) {
    const kivra::Picture full = kivra::LoadPicture(argv[i]);
    if (!full.bitmap) {
      std::fprintf(stderr, "resampler-quality: cannot load %s\n", argv[i]);
      return 1;
    }
    for (std::size_t f = 0; f < std::size(finals); ++f) {
      const kivra::TSize size = finals[f].size(full.info.width, full.info.height);
      for (int filter = 0; filter < 6; ++filter) {
        const auto fif = FREE_IMAGE_FILTER(filter);
        kivra::FiBitmap a(FreeImage_Rescale(full.bitmap.get(), size.width, size.height, fif));
        const kivra::FiBitmap b = kivra::Rescale(full.bitmap.get(), size.width, size.height, fif);
        const double psnr = kivra::Psnr(a.get(), b.get());
        const std::size_t k = f * 6 + std::size_t(filter);
        if (psnr < lowest[k]) lowest[k] = psnr, where[k] = argv[i];
      }
    }
  }
  for (std::size_t f = 0; f < std::size(finals); ++f)
    for (int filter = 0; filter < 6; ++filter) {
      const std::size_t k = f * 6 + std::size_t(filter);
      std::printf("%s, %s: lowest PSNR against the library's rescale %.1f dB (%s)\n",
                  finals[f].what, names[filter], lowest[k], where[k].c_str());
    }
  FreeImage_DeInitialise();
  return 0;
}
