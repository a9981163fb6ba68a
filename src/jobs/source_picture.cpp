// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/source_picture.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/picture_limits.h"
#include "core/picture_loader.h"
#include "core/resampler.h"

namespace kivra {

SourcePicture LoadSourcePicture(const std::string& path, int format, const FinalSizeOf& finalSize) {
  Picture picture = LoadPicture(path, finalSize, format);
  // A damaged decode keeps no pixels, so the result has an empty bitmap with damaged set. The
  // colour-space lookup then gets a null bitmap.
  if (picture.damaged) picture.bitmap.reset();
  ColourSpaceRef colour = PictureColourSpace(picture.bitmap.get(), path, picture.info.format);
  SourcePicture source{std::move(picture.bitmap),
                       {picture.info.width, picture.info.height},
                       picture.info.format,
                       picture.reduction,
                       std::move(colour)};
  // damaged comes after colour in SourcePicture and is not in the brace list above, so it is set
  // here.
  source.damaged = picture.damaged;
  return source;
}

std::size_t EstimatedWorkingBytes(const std::string& path, const FinalSizeOf& finalSize,
                                  WorkingResult result) {
  const int format = ReadableImageFormat(path);
  // An unreadable format or a header without a size gives 0, meaning the need cannot be told.
  if (format == FormatUnknown) return 0;
  const std::optional<TSize> declared = DeclaredPictureSize(path, format);
  if (!declared) return 0;
  const TSize stored = *declared;
  TSize final = finalSize ? finalSize(stored.width, stored.height) : stored;
  // Each side is at least 1 before the JPEG reduction is chosen from it.
  final = {std::max(final.width, 1), std::max(final.height, 1)};
  const std::int64_t reduction = format == FIF_JPEG ? JpegReduction(stored, final) : 1;
  const auto pixels = [](std::int64_t width, std::int64_t height) {
    return std::max<std::int64_t>(width, 0) * std::max<std::int64_t>(height, 0);
  };
  // 32-bit copies of the decoded picture and of the result, when that is another.
  const std::int64_t decoded = pixels((stored.width + reduction - 1) / reduction,
                                      (stored.height + reduction - 1) / reduction);
  // Worked example: a 4000x3000 JPEG with reduction 4 decodes to 1000x750, which is 750000 pixels.
  // With Apart and a final size of 800x600 (480000 pixels), the estimate is 4 * 1230000 = 4920000
  // bytes.
  const std::int64_t made = result == WorkingResult::Apart ? pixels(final.width, final.height) : 0;
  const std::int64_t bytes = 4 * (decoded + made);
  // The estimate is capped at half of INT64_MAX before it becomes a size_t.
  return std::size_t(std::min<std::int64_t>(bytes, INT64_MAX / 2));
}

SourcePicture ShrunkLikeTheDecoder(const SourcePicture& picture, TSize finalSize) {
  // Only a loaded JPEG is matched to the decoder; anything else gives an empty result.
  if (!picture.bitmap || picture.format != FIF_JPEG) return {};
  const int reduction = JpegReduction(picture.stored, finalSize);
  // If the decoder already reduced by at least this much, there is nothing further to shrink.
  if (reduction <= picture.reduction) return {};
  // This is the step from the pixels as loaded: loaded at 2, wanted at 8, gives a factor of 4.
  const int factor = reduction / picture.reduction;
  // Whole sizes, as the reduced decode is cut back to.
  const int width = static_cast<int>(FreeImage_GetWidth(picture.bitmap.get()));
  const int height = static_cast<int>(FreeImage_GetHeight(picture.bitmap.get()));
  // Each side is rounded to the nearest whole and is at least 1, and box filtering averages the
  // pixels. For example, 1001 wide at factor 4 gives (1001+2)/4 = 250.
  FiBitmap shrunk = Rescale(picture.bitmap.get(), std::max((width + factor / 2) / factor, 1),
                            std::max((height + factor / 2) / factor, 1), FILTER_BOX);
  if (!shrunk) return {};
  // The stored size, format and colour space are carried over, and reduction now records the total
  // shrink from the stored size.
  return {std::move(shrunk), picture.stored, picture.format, reduction, picture.colour};
}

}  // namespace kivra
