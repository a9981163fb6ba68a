// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gallery_encoding.h"

#include "core/colour_management.h"
#include "core/fi_bitmap.h"
#include "core/image_formats.h"
#include "core/metadata.h"
#include "core/resampler.h"
#include "core/standard_bitmap.h"
#include "core/writer_picture.h"

namespace kivra {

namespace {

// Saves with the library's defaults through save (into a file or into
// memory). A saver that refuses the picture's depth (a JPEG of a picture
// with alpha) gets a 24-bit copy instead, so a gallery is not left with
// holes where such pictures should be.
bool SaveOrSave24Bits(FIBITMAP* image, const std::function<bool(FIBITMAP*)>& save) {
  if (save(image)) return true;
  if (FreeImage_GetImageType(image) == FIT_BITMAP && FreeImage_GetBPP(image) == 24) return false;
  FiBitmap standard(FreeImage_GetImageType(image) == FIT_BITMAP
                        ? nullptr
                        : FreeImage_ConvertToStandardType(image, TRUE));
  FiBitmap rgb(FreeImage_ConvertTo24Bits(standard ? standard.get() : image));
  return rgb && save(rgb.get());
}

EncodedPicture EncodeWithDefaults(FREE_IMAGE_FORMAT format, FIBITMAP* image) {
  EncodedPicture encoded;
  SaveOrSave24Bits(image, [&](FIBITMAP* dib) {
    encoded = EncodedPicture::Encode(format, dib, 0);
    return bool(encoded);
  });
  return encoded;
}

}  // namespace

bool SaveGalleryCopy(FIBITMAP* image, int format,
                     const std::function<bool(FREE_IMAGE_FORMAT, FIBITMAP*)>& save) {
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  if (!image) return false;
  if (format == FormatPGM || format == FormatPGMRAW || format == FormatGIF) {
    // The quantiser takes plain bitmaps only (not 16-bit grey, for one).
    FiBitmap standard;
    image = AsStandardBitmap(image, standard);
    if (!image) return false;
    FiBitmap reduced;
    if (FreeImage_GetBPP(image) != 8) {
      const unsigned bpp = FreeImage_GetBPP(image);
      const bool quantizable =
          FreeImage_GetImageType(image) == FIT_BITMAP && (bpp == 24 || bpp == 32);
      FiBitmap rgb(quantizable ? nullptr : FreeImage_ConvertTo24Bits(image));
      reduced.reset(FreeImage_ColorQuantize(rgb ? rgb.get() : image, FIQ_WUQUANT));
    }
    FIBITMAP* palette = FreeImage_GetBPP(image) == 8 ? image : reduced.get();
    return palette && save(fif, palette);
  }
  if (format == FormatWEBP) {
    // 24 or 32 bits, so that a palette's transparency stays.
    FiBitmap standard, converted;
    FIBITMAP* plain = AsStandardBitmap(image, standard);
    FIBITMAP* written = plain ? PictureForWriter(format, plain, converted) : nullptr;
    return written && save(fif, written);
  }
  return SaveOrSave24Bits(image, [&](FIBITMAP* dib) { return save(fif, dib); });
}

EncodedPicture EncodeGalleryThumbnail(const SourcePicture& picture, int longerSide, TSize* made) {
  if (!picture.bitmap) return {};
  const TSize size = ScaleToLongestSide(longerSide, picture.stored.width, picture.stored.height);
  FiBitmap thumbnail =
      Rescale(picture.bitmap.get(), size.width, size.height, GalleryThumbnailFilter);
  if (!thumbnail) return {};
  // The web is sRGB; the colours are converted once the picture is small.
  MakeSrgb(thumbnail.get(), picture.colour);
  if (made) *made = size;
  // A preview on the web has no use for the photograph's metadata.
  RemoveAllMetadata(thumbnail.get());
  return EncodeWithDefaults(FIF_JPEG, thumbnail.get());
}

}  // namespace kivra
