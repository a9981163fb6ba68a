#include "batch/resize_thread.h"

#include "core/geometry.h"

namespace kivra {

std::uint32_t EnlargedResolution(std::uint32_t dotsPerMeter, std::uint32_t newLength,
                                 std::uint32_t oldLength) {
  return dotsPerMeter * newLength / oldLength * 2;
}

TResizeThread::~TResizeThread() { WaitFor(); }

void TResizeThread::ProcessFile(int index) {
  TransformFile(index, [this](FIBITMAP* image) {
    const int width = int(FreeImage_GetWidth(image));
    const int height = int(FreeImage_GetHeight(image));
    const TSize size = ResizeMode == ResizeByPercentage
                           ? ScaleByPercent(Percentage, width, height)
                           : ScaleToLongestSide(TargetSize, width, height);
    // A size that rounds to nothing gives no image, and the file is skipped.
    FiBitmap scaled(
        FreeImage_Rescale(image, size.width, size.height, FREE_IMAGE_FILTER(ResampleFilter)));
    if (!scaled) return scaled;
    if (size.width > width)
      FreeImage_SetDotsPerMeterX(
          scaled.get(),
          EnlargedResolution(FreeImage_GetDotsPerMeterX(scaled.get()), size.width, width));
    if (size.height > height)
      FreeImage_SetDotsPerMeterY(
          scaled.get(),
          EnlargedResolution(FreeImage_GetDotsPerMeterY(scaled.get()), size.height, height));
    return scaled;
  });
}

}  // namespace kivra
