// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gallery_pictures.h"

#include <algorithm>

#include "core/colour_management.h"
#include "core/enlarged_resolution.h"
#include "core/fi_bitmap.h"
#include "core/geometry.h"
#include "core/image_formats.h"
#include "core/picture_limits.h"
#include "core/resampler.h"

namespace kivra {

namespace {

TSize ThumbnailSize(int width, int height) {
  return ScaleToLongestSide(GalleryThumbnailSize, width, height);
}

TSize Thumbnail2xSize(int width, int height) {
  return ScaleToLongestSide(GalleryThumbnail2xSize, width, height);
}

TSize BitmapSize(FIBITMAP* dib) {
  return {static_cast<int>(FreeImage_GetWidth(dib)), static_cast<int>(FreeImage_GetHeight(dib))};
}

// The thumbnails of this kind of gallery from a loaded picture, into made.
void MakeThumbnails(const SourcePicture& picture, const GalleryPictureSettings& settings,
                    GalleryPicture& made) {
  made.thumbnail = EncodeGalleryThumbnail(picture, GalleryThumbnailSize, &made.sizes.thumbnail);
  if (settings.modern)
    made.thumbnail2x =
        EncodeGalleryThumbnail(picture, GalleryThumbnail2xSize, &made.sizes.thumbnail2x);
}

// The thumbnails from a picture loaded with more pixels than they need:
// averaged down first, as the decoder would have delivered it for them.
void MakeThumbnailsFromLarger(const SourcePicture& loaded, const GalleryPictureSettings& settings,
                              GalleryPicture& made) {
  if (!loaded.bitmap) return;
  const SourcePicture shrunk = ShrunkLikeTheDecoder(
      loaded, GalleryThumbnailsSize(settings)(loaded.stored.width, loaded.stored.height));
  MakeThumbnails(shrunk.bitmap ? shrunk : loaded, settings, made);
}

// Browsers show these; a copy in any other format gets a display copy in JPEG.
int DisplayCopyFormat(int copyFormat) {
  for (const int format : {FormatJPEG, FormatPNG, FormatGIF, FormatWEBP})
    if (copyFormat == format) return format;
  return FormatJPEG;
}

// The display copy of a copy of copySize, from the picture as loaded. It is
// made from the decoded pixels as the copy is: in sRGB, and without the
// fields that the copy leaves out.
void MakeDisplayCopy(const SourcePicture& loaded, TSize copySize, int copyFormat,
                     const GalleryPictureSettings& settings, GalleryPicture& made) {
  if (!settings.modern || !loaded.bitmap) return;
  const TSize size = DisplayCopySize(copySize);
  if (size.width <= 0 || size.height <= 0) return;
  made.sizes.display = size;
  const SourcePicture shrunk = ShrunkLikeTheDecoder(loaded, size);
  FiBitmap display = Rescale((shrunk.bitmap ? shrunk : loaded).bitmap.get(), size.width,
                             size.height, GalleryDisplayFilter);
  if (!display) return;
  MakeSrgb(display.get(), loaded.colour);
  RemovePrivateFields(display.get(), settings.location);
  SaveGalleryCopy(display.get(), DisplayCopyFormat(copyFormat),
                  [&](FREE_IMAGE_FORMAT fif, FIBITMAP* dib) {
                    made.display = EncodedPicture::Encode(fif, dib, 0);
                    return bool(made.display);
                  });
}

// A copy of the source's own bytes: decoded for the thumbnails and the
// display copy only, and edited where the file tells more than the settings
// publish.
void MakePlainCopy(const std::string& source, int format, const GalleryPictureSettings& settings,
                   GalleryPicture& made) {
  const SourcePicture loaded =
      LoadSourcePicture(source, FormatUnknown, GalleryNeededSize(settings));
  made.unread = !loaded.bitmap;
  MakeThumbnailsFromLarger(loaded, settings, made);
  made.sizes.picture = loaded.stored;
  MakeDisplayCopy(loaded, loaded.stored, format, settings, made);
  PublishableFile file = PublishableFileAt(source, settings.location);
  // A HEIF file's Exif, for one, is found by our reader and not by Exiv2,
  // which could not write the file either.
  if (file.edit == PublishableFile::Edit::None &&
      CarriesPrivateFields(loaded.bitmap.get(), settings.location))
    file.edit = PublishableFile::Edit::Impossible;
  if (file.edit == PublishableFile::Edit::Edited)
    made.copy = EncodedPicture::FromBytes(std::move(file.bytes));
  made.unpublishable = file.edit == PublishableFile::Edit::Impossible;
}

// A copy decoded, reduced where asked, converted to sRGB and encoded.
void MakeDecodedCopy(const std::string& source, int format, const GalleryPictureSettings& settings,
                     GalleryPicture& made) {
  const bool reshrink = settings.reshrink;
  const FinalSizeOf reducedSize = GalleryReducedSize(settings);
  // Without a reduction the copy needs every pixel; with one, the decoder
  // may deliver as few as the copy and the thumbnail need.
  SourcePicture loaded =
      LoadSourcePicture(source, FormatUnknown, reshrink ? GalleryNeededSize(settings) : nullptr);
  made.unread = !loaded.bitmap;
  FiBitmap scaled;
  bool tooLarge = false;
  if (reshrink && loaded.bitmap) {
    const TSize size = reducedSize(loaded.stored.width, loaded.stored.height);
    // A copy beyond the limits is not made, rather than made at another size.
    tooLarge = !WithinPictureLimits(size.width, size.height, 4);
    if (!tooLarge)
      scaled = Rescale(loaded.bitmap.get(), size.width, size.height,
                       static_cast<FREE_IMAGE_FILTER>(settings.filter));
    // Enlarging raises the stored resolution as the batch resize does.
    if (scaled) RaiseEnlargedResolution(scaled.get(), loaded.stored, size);
  }
  // The thumbnail shows the whole picture as loaded, before any reduction.
  // Next to a copy at full size, averaging the pixels down as the decoder
  // would shrink them costs far less than a second, reduced decode or than
  // filtering every pixel down to the thumbnail.
  MakeThumbnailsFromLarger(loaded, settings, made);
  if (scaled)
    MakeDisplayCopy(loaded, BitmapSize(scaled.get()), format, settings, made);
  else if (!reshrink && loaded.bitmap)
    MakeDisplayCopy(loaded, BitmapSize(loaded.bitmap.get()), format, settings, made);
  FiBitmap copy = scaled || tooLarge ? std::move(scaled) : std::move(loaded.bitmap);
  // A copy made by decoding goes on the web in sRGB, as its thumbnails do.
  MakeSrgb(copy.get(), loaded.colour);
  if (copy) {
    made.sizes.picture = BitmapSize(copy.get());
    RemovePrivateFields(copy.get(), settings.location);
    SaveGalleryCopy(copy.get(), format, [&](FREE_IMAGE_FORMAT fif, FIBITMAP* dib) {
      made.copy = EncodedPicture::Encode(fif, dib, 0);
      return bool(made.copy);
    });
  }
}

}  // namespace

GalleryPicture MakeGalleryPicture(const std::string& source, int format,
                                  const GalleryPictureSettings& settings) {
  GalleryPicture made;
  if (settings.ConvertsOrReduces())
    MakeDecodedCopy(source, format, settings, made);
  else
    MakePlainCopy(source, format, settings, made);
  return made;
}

FinalSizeOf GalleryThumbnailsSize(const GalleryPictureSettings& settings) {
  if (settings.modern) return Thumbnail2xSize;
  return ThumbnailSize;
}

FinalSizeOf GalleryReducedSize(const GalleryPictureSettings& settings) {
  return [settings](int width, int height) {
    return settings.byLongestSide ? ScaleToLongestSide(settings.widthXY, width, height)
                                  : ScaleByPercent(settings.percentage, width, height);
  };
}

TSize DisplayCopySize(TSize copy) {
  if (std::max(copy.width, copy.height) <= GalleryDisplayLongerSide) return {0, 0};
  return ScaleToLongestSide(GalleryDisplayLongerSide, copy.width, copy.height);
}

FinalSizeOf GalleryNeededSize(const GalleryPictureSettings& settings) {
  return [settings, reducedSize = GalleryReducedSize(settings),
          thumbnailsSize = GalleryThumbnailsSize(settings)](int width, int height) {
    const auto atLeast = [](TSize a, TSize b) {
      return TSize{std::max(a.width, b.width), std::max(a.height, b.height)};
    };
    TSize needed = thumbnailsSize(width, height);
    const TSize copy = settings.reshrink ? reducedSize(width, height) : TSize{width, height};
    if (settings.reshrink) needed = atLeast(copy, needed);
    if (settings.modern) needed = atLeast(needed, DisplayCopySize(copy));
    return needed;
  };
}

std::size_t GalleryWorkingBytes(const std::string& source, const GalleryPictureSettings& settings) {
  if (!settings.ConvertsOrReduces())
    return EstimatedWorkingBytes(source, GalleryNeededSize(settings));
  if (settings.reshrink) return EstimatedWorkingBytes(source, GalleryNeededSize(settings));
  // A copy at full size is encoded from the decoded pixels themselves.
  return EstimatedWorkingBytes(source, nullptr, WorkingResult::TheDecode);
}

}  // namespace kivra
