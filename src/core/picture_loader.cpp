// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_loader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/colour_management.h"
#include "core/decode_damage.h"
#include "core/decoder_wall.h"
#include "core/heif_plugin.h"
#include "core/jpeg_exif_guard.h"
#include "core/metadata.h"
#include "core/picture_limits.h"

namespace kivra {

namespace {

// A reduced decode leaves the resample filter at least this much reduction to
// do. The 1/2 and 1/4 decodes keep enough of each block for twice; the 1/8
// decode keeps only each block's average and needs three times. Measured on
// photographs, the thumbnails then stay within about 38 dB of those made from
// the full decode; closer margins lose several dB on detailed pictures.
struct JpegStep {
  int reduction;
  int filterShare;
};
constexpr JpegStep JpegSteps[] = {{8, 3}, {4, 2}, {2, 2}};
// The JPEG loader notes the full size under these keys when it reduces; a PNG
// or TIFF saver would write them out as text, so they go.
constexpr const char* OriginalWidthKey = "OriginalJPEGWidth";
constexpr const char* OriginalHeightKey = "OriginalJPEGHeight";

bool IsRegularFile(const std::string& path) {
  // A folder or a pipe is never a picture; sniffing a pipe would block.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

int DetectFormat(const std::string& path, int format) {
  if (format == FormatUnknown) format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FormatUnknown || !FreeImage_FIFSupportsReading(FREE_IMAGE_FORMAT(format)))
    return FormatUnknown;
  return format;
}

// What the file says about its orientation. The JPEG and WebP loaders decode
// Exif into tags; the TIFF loader keeps its own tag to itself; the RAW loader
// turns its pictures already, and HEIF and AVIF pictures come turned by their
// own rotation and mirroring, whatever their Exif block says.
Orientation StoredOrientation(int format, const std::string& path, FIBITMAP* dib) {
  if (format == FIF_TIFF) return OrientationFromTag(ReadTiffFileOrientation(path));
  if (format == FIF_RAW || DecodesUpright(format)) return Orientation::TopLeft;
  return ExifOrientation(dib);
}

PictureInfo InfoOf(int format, FIBITMAP* dib, Orientation orientation) {
  PictureInfo info;
  info.format = format;
  info.orientation = orientation;
  info.width = static_cast<int>(FreeImage_GetWidth(dib));
  info.height = static_cast<int>(FreeImage_GetHeight(dib));
  if (SwapsSides(orientation)) std::swap(info.width, info.height);
  return info;
}

bool HasSize(FIBITMAP* dib, TSize size) {
  return static_cast<int>(FreeImage_GetWidth(dib)) == size.width &&
         static_cast<int>(FreeImage_GetHeight(dib)) == size.height;
}

// Turns the picture upright and marks it so. A picture that cannot be turned
// is dropped rather than shown on its side.
void MakeUpright(Picture& picture) {
  FIBITMAP* dib = picture.bitmap.release();
  const bool turned = ApplyOrientation(dib, picture.info.orientation);
  picture.bitmap.reset(dib);
  if (!turned) picture.bitmap.reset();
  MarkUpright(picture.bitmap.get());
}

// JPEG pictures are turned here rather than by the loader's own Exif rotation:
// a reduced decode must first lose its partial last row and column, and those
// lie at the right and bottom of the picture as stored.
Picture LoadJpeg(const std::string& path, const FinalSize& finalSize) {
  Picture picture;
  picture.info.format = FIF_JPEG;
  FiBitmap header = LoadGuarded(FIF_JPEG, path, FIF_LOAD_NOPIXELS);
  if (!header) return picture;
  picture.info = InfoOf(FIF_JPEG, header.get(), ExifOrientation(header.get()));
  const int storedWidth = static_cast<int>(FreeImage_GetWidth(header.get()));
  const int storedHeight = static_cast<int>(FreeImage_GetHeight(header.get()));
  // CMYK is decoded as inks and shown through its profile; without one the
  // reader's own conversion stays.
  const ColourSpaceRef inks = CmykSpaceOf(header.get());
  const int cmykFlag = inks ? JPEG_CMYK : 0;
  header.reset();

  TSize final{picture.info.width, picture.info.height};
  if (finalSize) final = finalSize(picture.info.width, picture.info.height);
  final.width = std::max(final.width, 1);
  final.height = std::max(final.height, 1);
  const int reduction = JpegReduction({picture.info.width, picture.info.height}, final);

  const DecodeDamageWatch damage;
  if (reduction > 1) {
    // The loader reduces by the largest of 1/2, 1/4, 1/8 that keeps the longer
    // side at least this long; this length makes it pick exactly our reduction.
    const int hint = std::max(storedWidth, storedHeight) / reduction;
    FiBitmap reduced = LoadGuarded(FIF_JPEG, path, hint << 16 | cmykFlag);
    // The decoder rounds its size up, so the last column and row stand for
    // less than a whole block of the picture. Cut back to the nearest whole
    // size, or the final rescale drifts by up to a reduced pixel against the
    // full-size one. Any other size means another reduction: decode it all.
    const TSize decoded{(storedWidth + reduction - 1) / reduction,
                        (storedHeight + reduction - 1) / reduction};
    const int width = (storedWidth + reduction / 2) / reduction;
    const int height = (storedHeight + reduction / 2) / reduction;
    if (reduced && HasSize(reduced.get(), decoded)) {
      picture.bitmap.reset(FreeImage_Copy(reduced.get(), 0, 0, width, height));
      picture.reduction = reduction;
    }
  }
  if (!picture.bitmap) {
    picture.bitmap = LoadGuarded(FIF_JPEG, path, cmykFlag);
    picture.reduction = 1;
  }
  if (!picture.bitmap) return picture;
  picture.damaged = damage.Damaged();
  if (inks) picture.bitmap = CmykToSrgb(std::move(picture.bitmap), *inks);
  if (!picture.bitmap) return picture;
  RemoveTag(picture.bitmap.get(), FIMD_COMMENTS, OriginalWidthKey);
  RemoveTag(picture.bitmap.get(), FIMD_COMMENTS, OriginalHeightKey);
  MakeUpright(picture);
  return picture;
}

}  // namespace

FinalSize FitIntoBox(int boxWidth, int boxHeight) {
  return [boxWidth, boxHeight](int width, int height) {
    const TRect fitted = FitSize(boxWidth, boxHeight, width, height);
    return TSize{fitted.Width(), fitted.Height()};
  };
}

FinalSize LongestSide(int length) {
  return [length](int width, int height) { return ScaleToLongestSide(length, width, height); };
}

FinalSize ByPercent(double percent) {
  return [percent](int width, int height) { return ScaleByPercent(percent, width, height); };
}

int JpegReduction(TSize stored, TSize final) {
  for (const auto& step : JpegSteps) {
    const int factor = step.reduction * step.filterShare;
    if (stored.width >= final.width * factor && stored.height >= final.height * factor)
      return step.reduction;
  }
  return 1;
}

PictureInfo ReadPictureInfo(const std::string& path, int format) {
  PictureInfo info;
  if (!IsRegularFile(path)) return info;
  format = DetectFormat(path, format);
  if (format == FormatUnknown) return info;
  FiBitmap dib;
  if (DecodesBehindWall(format)) {
    // One trip to the helper, which decodes whole only what has no header read.
    dib = DecodeBehindWall(path, {format, 0, WallMode::Info}).bitmap;
  } else if (FreeImage_FIFSupportsNoPixels(FREE_IMAGE_FORMAT(format)))
    dib = LoadGuarded(format, path, FIF_LOAD_NOPIXELS);
  if (!dib && !DecodesBehindWall(format) && MayDecodePicture(path, format))
    dib = LoadGuarded(format, path, 0);
  if (!dib) {
    info.format = format;
    return info;
  }
  return InfoOf(format, dib.get(), StoredOrientation(format, path, dib.get()));
}

Picture LoadPicture(const std::string& path, const FinalSize& finalSize, int format) {
  Picture picture;
  if (!IsRegularFile(path)) return picture;
  format = DetectFormat(path, format);
  picture.info.format = format;
  if (format == FormatUnknown) return picture;
  // A few bytes of header can claim more pixels than the machine holds. The
  // wall's helper reads the header itself before it decodes.
  if (!DecodesBehindWall(format) && !MayDecodePicture(path, format)) return picture;
  if (format == FIF_JPEG) return LoadJpeg(path, finalSize);

  picture.bitmap = LoadGuarded(format, path, 0);
  if (!picture.bitmap) return picture;
  picture.info =
      InfoOf(format, picture.bitmap.get(), StoredOrientation(format, path, picture.bitmap.get()));
  MakeUpright(picture);
  return picture;
}

IconPage LoadIconPage(const std::string& path, int page) {
  WallAnswer answer = DecodeBehindWall(path, {FIF_ICO, 0, WallMode::IconPage, page});
  return {std::move(answer.bitmap), answer.pageCount};
}

}  // namespace kivra
