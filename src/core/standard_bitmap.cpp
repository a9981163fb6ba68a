// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/standard_bitmap.h"

#include <algorithm>

namespace kivra {

namespace {

// Floating-point colour whose values all lie within 0..1 is a picture like
// any other, stored finely: it is scaled to bytes as it is. Only values
// beyond white call for tone mapping.
template <typename Pixel>
bool WithinUnitRange(FIBITMAP* dib) {
  const unsigned width = FreeImage_GetWidth(dib);
  for (unsigned y = 0; y < FreeImage_GetHeight(dib); ++y) {
    const auto* pixel = reinterpret_cast<const Pixel*>(FreeImage_GetScanLine(dib, y));
    for (unsigned x = 0; x < width; ++x, ++pixel)
      if (!(pixel->red >= 0 && pixel->red <= 1 && pixel->green >= 0 && pixel->green <= 1 &&
            pixel->blue >= 0 && pixel->blue <= 1))
        return false;
  }
  return true;
}

BYTE ToByte(float value) { return BYTE(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

template <typename Pixel>
FIBITMAP* ScaledToBytes(FIBITMAP* dib, bool alpha) {
  const unsigned width = FreeImage_GetWidth(dib);
  const unsigned height = FreeImage_GetHeight(dib);
  FIBITMAP* plain = FreeImage_Allocate(int(width), int(height), alpha ? 32 : 24);
  if (!plain) return nullptr;
  const unsigned step = alpha ? 4 : 3;
  for (unsigned y = 0; y < height; ++y) {
    const auto* pixel = reinterpret_cast<const Pixel*>(FreeImage_GetScanLine(dib, y));
    BYTE* out = FreeImage_GetScanLine(plain, y);
    for (unsigned x = 0; x < width; ++x, ++pixel, out += step) {
      out[FI_RGBA_RED] = ToByte(pixel->red);
      out[FI_RGBA_GREEN] = ToByte(pixel->green);
      out[FI_RGBA_BLUE] = ToByte(pixel->blue);
      if constexpr (requires { pixel->alpha; }) out[FI_RGBA_ALPHA] = ToByte(pixel->alpha);
    }
  }
  FreeImage_SetDotsPerMeterX(plain, FreeImage_GetDotsPerMeterX(dib));
  FreeImage_SetDotsPerMeterY(plain, FreeImage_GetDotsPerMeterY(dib));
  return plain;
}

template <typename Pixel>
FIBITMAP* FloatColour(FIBITMAP* dib, bool alpha) {
  if (WithinUnitRange<Pixel>(dib)) return ScaledToBytes<Pixel>(dib, alpha);
  // High dynamic range colour has no plain form; it is tone mapped.
  return FreeImage_ToneMapping(dib, FITMO_DRAGO03, 0, 0);
}

}  // namespace

FIBITMAP* AsStandardBitmap(FIBITMAP* dib, FiBitmap& holder) {
  if (!dib) return nullptr;
  switch (FreeImage_GetImageType(dib)) {
    case FIT_BITMAP:
      return dib;
    case FIT_UINT16:
      // The upper byte of each level: the greys keep their brightness, where
      // a linear stretch would change the picture's contrast.
      holder.reset(FreeImage_ConvertTo8Bits(dib));
      break;
    case FIT_RGB16:
      holder.reset(FreeImage_ConvertTo24Bits(dib));
      break;
    case FIT_RGBA16:
      holder.reset(FreeImage_ConvertTo32Bits(dib));
      break;
    case FIT_RGBF:
      holder.reset(FloatColour<FIRGBF>(dib, false));
      break;
    case FIT_RGBAF:
      holder.reset(FloatColour<FIRGBAF>(dib, true));
      break;
    default:
      // One channel of other numbers: stretched linearly from the smallest
      // value to the largest.
      holder.reset(FreeImage_ConvertToStandardType(dib, TRUE));
      break;
  }
  return holder.get();
}

}  // namespace kivra
