#include "batch/rotate_thread.h"

namespace kivra {

TRotateThread::~TRotateThread() { WaitFor(); }

void TRotateThread::ProcessFile(int index) {
  // No turn at all is a plain conversion, byte copies and icon pages included.
  if (Angle == 0) {
    TConvertThread::ProcessFile(index);
    return;
  }
  // The library's rotation that grows the canvas to hold the turned picture;
  // the dialog's preview turns its sample with the same call.
  TransformFile(
      index, [this](FIBITMAP* image) { return FiBitmap(FreeImage_Rotate(image, Angle, nullptr)); });
}

}  // namespace kivra
