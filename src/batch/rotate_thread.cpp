// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/rotate_thread.h"

#include <cmath>
#include <numbers>

#include "core/picture_limits.h"

namespace kivra {

namespace {

// The canvas that holds the turned picture: up to twice the pixels of a square one.
bool RotatedWithinLimits(FIBITMAP* image, double angle) {
  const double radians = angle * std::numbers::pi / 180;
  const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
  const double width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
  return WithinPictureLimits(std::int64_t(std::ceil(width * c + height * s)),
                             std::int64_t(std::ceil(width * s + height * c)),
                             int(FreeImage_GetBPP(image) + 7) / 8);
}

}  // namespace

// The library's classic rotation under its current name; no background
// colour, so the corners stay black (transparent in 32 bits).
FiBitmap RotateImage(FIBITMAP* image, double angle) {
  if (!RotatedWithinLimits(image, angle)) return FiBitmap();
  return FiBitmap(FreeImage_Rotate(image, angle, nullptr));
}

TRotateThread::~TRotateThread() { EndWorker(); }

TConvertThread::ImageOperation TRotateThread::Operation() const {
  // No turn at all is the convert operation.
  if (Angle == 0) return {};
  return {{}, [angle = Angle](FIBITMAP* image, TSize) { return RotateImage(image, angle); }};
}

void TRotateThread::ProcessFile(int index, EncodedFiles& encoded) {
  // No turn at all is a plain conversion, byte copies and icon pages included.
  if (Angle == 0) {
    TConvertThread::ProcessFile(index, encoded);
    return;
  }
  TransformFile(index, encoded);
}

}  // namespace kivra
