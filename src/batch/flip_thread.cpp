#include "batch/flip_thread.h"

namespace kivra {

TFlipThread::~TFlipThread() { WaitFor(); }

void TFlipThread::ProcessFile(int index) {
  TransformFile(index, [this](FIBITMAP* image) {
    FiBitmap flipped(FreeImage_Clone(image));
    if (flipped) {
      if (Vertical)
        FreeImage_FlipVertical(flipped.get());
      else
        FreeImage_FlipHorizontal(flipped.get());
    }
    return flipped;
  });
}

}  // namespace kivra
