// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/resize_thread.h"

#include "core/enlarged_resolution.h"
#include "core/geometry.h"
#include "core/picture_limits.h"
#include "core/resampler.h"

namespace kivra {

TResizeThread::~TResizeThread() { EndWorker(); }

TConvertThread::ImageOperation TResizeThread::Operation() const {
  const FinalSizeOf newSize = [mode = ResizeMode, percentage = Percentage, length = TargetSize](
                                  int width, int height) {
    return mode == ResizeByPercentage ? ScaleByPercent(percentage, width, height)
                                      : ScaleToLongestSide(length, width, height);
  };
  // The sizes and the resolution rule go by the stored size; the decoder may
  // have delivered the picture smaller, never smaller than the new size.
  return {newSize,
          [newSize, filter = ResampleFilter](FIBITMAP* image, TSize stored) {
            const TSize size = newSize(stored.width, stored.height);
            // A size that rounds to nothing never gets here: the job reports it.
            if (!WithinPictureLimits(size.width, size.height, 4)) return FiBitmap();
            FiBitmap scaled = Rescale(image, size.width, size.height, FREE_IMAGE_FILTER(filter));
            if (scaled) RaiseEnlargedResolution(scaled.get(), stored, size);
            return scaled;
          },
          true};
}

void TResizeThread::ProcessFile(int index, EncodedFiles& encoded) { TransformFile(index, encoded); }

}  // namespace kivra
