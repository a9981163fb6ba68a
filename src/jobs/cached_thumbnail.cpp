// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/cached_thumbnail.h"

#include <algorithm>
#include <filesystem>

#include "core/colour_management.h"
#include "core/resampler.h"
#include "core/standard_bitmap.h"
#include "jobs/source_picture.h"

namespace kivra {

namespace {

// Used both to make the cached thumbnail and to refit it to the list's box, so the two passes
// resample alike.
constexpr FREE_IMAGE_FILTER ThumbnailFilter = FILTER_LANCZOS3;

// Within the box, never larger than the picture.
TSize ShrunkInto(int box, int width, int height) {
  // A picture already inside the box keeps its own size, raised to at least 1 pixel a side; e.g.
  // box 256 and 100x40 stays 100x40, while larger pictures take the size FitSize gives for the
  // box.
  if (width <= box && height <= box) return {std::max(width, 1), std::max(height, 1)};
  const TRect fitted = FitSize(box, box, width, height);
  return {std::max(fitted.Width(), 1), std::max(fitted.Height(), 1)};
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  // An empty string when the path cannot be made absolute, which the caller takes as failure;
  // lexically_normal drops "." and ".." parts, so the same file always gives the same path.
  return ec ? std::string() : absolute.lexically_normal().string();
}

// Opaque pictures go out without an alpha channel, a quarter less to store.
FiBitmap PlainPixels(FIBITMAP* dib) {
  // holder is handed to AsStandardBitmap and outlives the conversion below, which still reads
  // plain.
  FiBitmap holder;
  FIBITMAP* plain = AsStandardBitmap(dib, holder);
  if (!plain) return {};
  return FiBitmap(FreeImage_IsTransparent(plain) ? FreeImage_ConvertTo32Bits(plain)
                                                 : FreeImage_ConvertTo24Bits(plain));
}

}  // namespace

FiBitmap MakeThumbnail(const std::string& path, ThumbnailFolder folder, TSize& original) {
  const int box = ThumbnailFolderPixels(folder);
  // The same size rule goes to the loader and is applied again below to the stored size, so the
  // rescale targets the size the loader was told about.
  const auto finalSize = [box](int width, int height) { return ShrunkInto(box, width, height); };
  // The format from the content only: a misnamed file still shows.
  SourcePicture picture = LoadSourcePicture(path, FormatUnknown, finalSize);
  if (!picture.bitmap) return {};
  // original is set only when the load succeeds; on failure the caller's value is left as it was.
  original = picture.stored;
  const TSize size = finalSize(picture.stored.width, picture.stored.height);
  FiBitmap small = Rescale(picture.bitmap.get(), size.width, size.height, ThumbnailFilter);
  if (!small) return {};
  // Thumbnails are sRGB, for us as for every other reader of the cache.
  MakeSrgb(small.get(), picture.colour);
  return PlainPixels(small.get());
}

QImage ThumbnailImage(FIBITMAP* dib) {
  FiBitmap holder;
  FIBITMAP* plain = AsStandardBitmap(dib, holder);
  if (!plain) return {};
  // Transparency is checked before converting, since the 32-bit copy always has a fourth channel;
  // opaque pictures become Format_RGB32.
  const bool alpha = FreeImage_IsTransparent(plain);
  const FiBitmap rgba(FreeImage_ConvertTo32Bits(plain));
  if (!rgba) return {};
  QImage image(static_cast<int>(FreeImage_GetWidth(rgba.get())),
               static_cast<int>(FreeImage_GetHeight(rgba.get())),
               alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return {};
  // The library's 32-bit pixels are B, G, R, A in memory, as the image's are.
  FreeImage_ConvertToRawBits(image.bits(), rgba.get(), static_cast<int>(image.bytesPerLine()), 32,
                             FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE);
  return image;
}

QImage CachedThumbnail(const std::string& path, const TThumbnailCache& cache, int boxPixels) {
  const std::string absolute = AbsolutePath(path);
  // Pictures inside the cache itself give a null image, so thumbnails are never made of
  // thumbnails.
  if (absolute.empty() || cache.Holds(absolute)) return {};
  ThumbnailSource source;
  if (!StatThumbnailSource(absolute, source)) return {};
  const ThumbnailFolder folder = ThumbnailFolderFor(boxPixels);
  // On a miss the thumbnail is made and written back, so the next call finds it.
  FiBitmap thumbnail = cache.Read(source, folder);
  if (!thumbnail) {
    TSize original;
    thumbnail = MakeThumbnail(absolute, folder, original);
    if (!thumbnail) return {};
    cache.Write(source, folder, thumbnail.get(), original);
  }
  const int width = static_cast<int>(FreeImage_GetWidth(thumbnail.get()));
  const int height = static_cast<int>(FreeImage_GetHeight(thumbnail.get()));
  // boxPixels can be smaller than the folder's size, so the cached bitmap is fitted again; when it
  // already fits, it is converted without rescaling.
  const TSize shown = ShrunkInto(boxPixels, width, height);
  if (shown == TSize{width, height}) return ThumbnailImage(thumbnail.get());
  const FiBitmap fitted = Rescale(thumbnail.get(), shown.width, shown.height, ThumbnailFilter);
  return fitted ? ThumbnailImage(fitted.get()) : QImage();
}

}  // namespace kivra
