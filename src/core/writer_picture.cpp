// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/writer_picture.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/image_formats.h"
#include "core/resampler.h"

namespace kivra {

namespace {

// The icon writer takes squares of 16 to 256 pixels.
constexpr int SmallestIcon = 16;
constexpr int LargestIcon = 256;

// Hands made to converted, which frees any bitmap it held, and returns it; a conversion that
// failed gives null, and the caller gets that null as a picture that cannot be made.
FIBITMAP* Converted(FiBitmap& converted, FIBITMAP* made) {
  converted.reset(made);
  return converted.get();
}

bool IsTrueColour(FIBITMAP* image) {
  const unsigned bpp = FreeImage_GetBPP(image);
  return bpp == 24 || bpp == 32;
}

// Returns the picture unchanged when the writer exports its bit depth. Otherwise it is converted
// to 32 bits if the writer takes them, which keeps an alpha channel, and else to 24 bits.
FIBITMAP* OwnDepth(int format, FIBITMAP* image, FiBitmap& converted) {
  const auto fif = FREE_IMAGE_FORMAT(format);
  if (FreeImage_FIFSupportsExportBPP(fif, int(FreeImage_GetBPP(image)))) return image;
  if (FreeImage_FIFSupportsExportBPP(fif, 32))
    return Converted(converted, FreeImage_ConvertTo32Bits(image));
  return Converted(converted, FreeImage_ConvertTo24Bits(image));
}

FIBITMAP* Quantised(FIBITMAP* image, FiBitmap& converted) {
  // The quantiser takes 24 and 32 bits only; icon pages may have fewer.
  if (IsTrueColour(image)) return Converted(converted, FreeImage_ColorQuantize(image, FIQ_WUQUANT));
  // wide is freed on return and only the quantised copy stays, in converted. A failed widening
  // yields null instead of quantising nothing.
  FiBitmap wide(FreeImage_ConvertTo24Bits(image));
  return Converted(converted, wide ? FreeImage_ColorQuantize(wide.get(), FIQ_WUQUANT) : nullptr);
}

// The JPEG 2000 writers take 8 bits only as grey levels.
FIBITMAP* WithoutPalette(int format, FIBITMAP* image, FiBitmap& converted) {
  // Grey 8-bit pictures and every depth other than 8 take the AsGiven path; only an 8-bit palette
  // is widened here.
  if (FreeImage_GetBPP(image) != 8 || FreeImage_GetColorType(image) == FIC_MINISBLACK)
    return OwnDepth(format, image, converted);
  // A transparent palette goes to 32 bits so that its transparent entries become alpha; an opaque
  // one goes to 24 bits.
  if (FreeImage_IsTransparent(image)) return Converted(converted, FreeImage_ConvertTo32Bits(image));
  return Converted(converted, FreeImage_ConvertTo24Bits(image));
}

// The picture scaled to fit the icon's square, centred on transparency.
FIBITMAP* OnIconSquare(FIBITMAP* image, FiBitmap& converted) {
  const int width = int(FreeImage_GetWidth(image));
  const int height = int(FreeImage_GetHeight(image));
  // Example: a 300×150 picture gets side 256 and is scaled down to fit it. A 10×5 one gets side 16
  // and is scaled up. A 64×32 one already fits and is only widened to 32 bits.
  const int side = IconSide(width, height);
  FiBitmap wide(FreeImage_ConvertTo32Bits(image));
  if (!wide) return nullptr;
  if (std::max(width, height) != side) {
    const TSize size = ScaleToLongestSide(side, width, height);
    // The floor of 1 keeps a very thin picture, such as 1000×2 scaled to a side of 256, from
    // coming out 0 pixels high.
    wide = Rescale(wide.get(), std::max(size.width, 1), std::max(size.height, 1), FILTER_BICUBIC);
    if (!wide) return nullptr;
  }
  converted.reset(FreeImage_Allocate(side, side, 32));  // zero: transparent
  if (!converted) return nullptr;
  // Integer halving puts any odd pixel of margin on the far side; a 256×128 result lands at 0, 64.
  const int left = (side - int(FreeImage_GetWidth(wide.get()))) / 2;
  const int top = (side - int(FreeImage_GetHeight(wide.get()))) / 2;
  // An alpha above 255 makes the paste copy the source pixels, alpha included, instead of blending
  // them. On failure converted is emptied, so null comes back.
  if (!FreeImage_Paste(converted.get(), wide.get(), left, top, 256)) converted.reset();
  return converted.get();
}

}  // namespace

WriterDepth WriterDepthOf(int format) {
  switch (format) {
    case FormatBMP:
    case FormatJPEG:
    case FormatXPM:
    case FIF_PPM:
    case FIF_PPMRAW:
    case FIF_JXR:
      return WriterDepth::Rgb24;
    case FormatPGM:
    case FormatPGMRAW:
      // The PGM writer stores each 8-bit value as a grey level, palette or
      // not: only a grey image keeps the picture recognisable.
      return WriterDepth::Grey8;
    case FormatGIF:
      return WriterDepth::Palette8;
    case FormatWBMP:
    case FIF_PBM:
    case FIF_PBMRAW:
      return WriterDepth::Bilevel;
    case FormatICO:
      return WriterDepth::Icon;
    case FIF_J2K:
    case FIF_JP2:
      return WriterDepth::NoPalette;
    default:
      return WriterDepth::AsGiven;
  }
}

// Example: JPEG 85 gives 85. WebP 100, or 150 after clamping, gives lossless. A setting of −5
// clamps to 0, the writer's default. PNG gives 0.
int QualitySaveFlags(int format, int quality) {
  constexpr int Best = 100;
  quality = std::clamp(quality, 0, Best);
  if (format == FormatJPEG) return quality;
  if (format == FormatWEBP) return quality == Best ? WEBP_LOSSLESS : quality;
  return 0;
}

int IconSide(int width, int height) {
  return std::clamp(std::max(width, height), SmallestIcon, LargestIcon);
}

// The returned pointer may be converted.get(), so converted must outlive every use of it. A null
// image or a failed conversion yields null.
FIBITMAP* PictureForWriter(int format, FIBITMAP* image, FiBitmap& converted) {
  if (!image) return nullptr;
  switch (WriterDepthOf(format)) {
    case WriterDepth::Rgb24:
      // The library's conversion of a 24-bit picture is a plain copy.
      if (FreeImage_GetBPP(image) == 24) return image;
      return Converted(converted, FreeImage_ConvertTo24Bits(image));
    case WriterDepth::Grey8:
      return Converted(converted, FreeImage_ConvertToGreyscale(image));
    case WriterDepth::Palette8:
      return Quantised(image, converted);
    case WriterDepth::Bilevel:
      return Converted(converted, FreeImage_Dither(image, FID_FS));
    case WriterDepth::Icon:
      return OnIconSquare(image, converted);
    case WriterDepth::NoPalette:
      return WithoutPalette(format, image, converted);
    case WriterDepth::AsGiven:
      break;
  }
  return OwnDepth(format, image, converted);
}

}  // namespace kivra
