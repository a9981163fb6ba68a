#include "batch/rotate_thread.h"

namespace kivra {

// The library's classic rotation under its current name; no background
// colour, so the corners stay black (transparent in 32 bits).
FiBitmap RotateImage(FIBITMAP* image, double angle) {
  return FiBitmap(FreeImage_Rotate(image, angle, nullptr));
}

TRotateThread::~TRotateThread() { WaitFor(); }

TConvertThread::ImageOperation TRotateThread::Operation() const {
  // No turn at all is the convert operation.
  if (Angle == 0) return {};
  return {{}, [angle = Angle](FIBITMAP* image, TSize) { return RotateImage(image, angle); }};
}

void TRotateThread::ProcessFile(int index) {
  // No turn at all is a plain conversion, byte copies and icon pages included.
  if (Angle == 0) {
    TConvertThread::ProcessFile(index);
    return;
  }
  TransformFile(index);
}

}  // namespace kivra
