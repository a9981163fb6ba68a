// SPDX-License-Identifier: GPL-3.0-or-later
// How close the picture loader's reduced decodes come to the full decode:
// for every picture, the final picture is made twice with the same resample
// filter, once from the reduced decode and once from the whole picture, and
// their PSNR is taken. Built and run by bench/shrink-quality.sh:
//   shrink-quality box|longest WIDTH HEIGHT FILTER FILE...
#include <FreeImage.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/picture_loader.h"
#include "core/picture_psnr.h"
#include "core/resampler.h"

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  const std::string mode = argv[1];
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const auto filter = FREE_IMAGE_FILTER(std::atoi(argv[4]));
  const kivra::FinalSize final =
      mode == "box" ? kivra::FitIntoBox(width, height) : kivra::LongestSide(width);
  FreeImage_Initialise(FALSE);
  std::vector<double> psnrs;
  std::map<int, int> reductions;
  for (int i = 5; i < argc; ++i) {
    const kivra::Picture full = kivra::LoadPicture(argv[i]);
    const kivra::Picture reduced = kivra::LoadPicture(argv[i], final);
    if (!full.bitmap || !reduced.bitmap) {
      std::fprintf(stderr, "shrink-quality: cannot load %s\n", argv[i]);
      return 1;
    }
    ++reductions[reduced.reduction];
    if (reduced.reduction == 1) continue;
    const kivra::TSize size = final(full.info.width, full.info.height);
    const kivra::FiBitmap a = kivra::Rescale(full.bitmap.get(), size.width, size.height, filter);
    const kivra::FiBitmap b = kivra::Rescale(reduced.bitmap.get(), size.width, size.height, filter);
    psnrs.push_back(kivra::Psnr(a.get(), b.get()));
  }
  std::sort(psnrs.begin(), psnrs.end());
  std::printf("%s %dx%d filter %d: decoded at", mode.c_str(), width, height, int(filter));
  for (const auto& [reduction, count] : reductions) std::printf(" 1/%d: %d", reduction, count);
  if (!psnrs.empty()) {
    const auto below = std::count_if(psnrs.begin(), psnrs.end(), [](double p) { return p < 38; });
    std::printf(
        "; PSNR of the reduced ones: min %.1f, 1st percentile %.1f, median %.1f, %d below 38 dB",
        psnrs.front(), psnrs[psnrs.size() / 100], psnrs[psnrs.size() / 2], int(below));
  }
  std::printf("\n");
  FreeImage_DeInitialise();
  return 0;
}
