// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/flip_thread.h"

namespace kivra {

TFlipThread::~TFlipThread() { EndWorker(); }

// No final size, so the decoder delivers the whole picture; mirroring moves whole pixels
// unchanged, so the operation is marked channel-wise.
TConvertThread::ImageOperation TFlipThread::Operation() const {
  return {{},
          [vertical = Vertical](FIBITMAP* image, TSize) {
            FiBitmap flipped(FreeImage_Clone(image));
            // A failed clone is returned empty, which skips the file with an error row.
            if (flipped) {
              if (vertical)
                FreeImage_FlipVertical(flipped.get());
              else
                FreeImage_FlipHorizontal(flipped.get());
            }
            return flipped;
          },
          true};
}

void TFlipThread::ProcessFile(int index, EncodedFiles& encoded) { TransformFile(index, encoded); }

}  // namespace kivra
