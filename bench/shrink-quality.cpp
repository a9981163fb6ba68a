// How close the picture loader's reduced decodes come to the full decode:
// for every picture, the final picture is made twice with the same resample
// filter, once from the reduced decode and once from the whole picture, and
// their PSNR is taken. Built and run by bench/shrink-quality.sh:
//   shrink-quality box|longest WIDTH HEIGHT FILTER FILE...
#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/picture_loader.h"

namespace {

double Psnr(FIBITMAP* a, FIBITMAP* b) {
  const unsigned width = FreeImage_GetWidth(a), height = FreeImage_GetHeight(a);
  const unsigned bytes = width * FreeImage_GetBPP(a) / 8;
  double squares = 0;
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* p = FreeImage_GetScanLine(a, y);
    const BYTE* q = FreeImage_GetScanLine(b, y);
    for (unsigned x = 0; x < bytes; ++x) squares += (double(p[x]) - q[x]) * (double(p[x]) - q[x]);
  }
  const double mse = squares / (double(bytes) * height);
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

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
    kivra::FiBitmap a(FreeImage_Rescale(full.bitmap.get(), size.width, size.height, filter));
    kivra::FiBitmap b(FreeImage_Rescale(reduced.bitmap.get(), size.width, size.height, filter));
    psnrs.push_back(Psnr(a.get(), b.get()));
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
