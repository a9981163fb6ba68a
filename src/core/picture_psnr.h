// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Peak signal to noise ratio over every byte of the pixels of two pictures of
// one size and depth; 99 when they are equal. The quality tools of bench/ and
// the tests measure rescaled and reduced pictures with it.

#include <FreeImage.h>

#include <cmath>

namespace kivra {

inline double Psnr(FIBITMAP* a, FIBITMAP* b) {
  const unsigned bytes = FreeImage_GetLine(a);
  const unsigned height = FreeImage_GetHeight(a);
  double squares = 0;
  for (unsigned y = 0; y < height; ++y) {
    const BYTE* p = FreeImage_GetScanLine(a, y);
    const BYTE* q = FreeImage_GetScanLine(b, y);
    for (unsigned x = 0; x < bytes; ++x) squares += (double(p[x]) - q[x]) * (double(p[x]) - q[x]);
  }
  const double mse = squares / (double(bytes) * height);
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace kivra
