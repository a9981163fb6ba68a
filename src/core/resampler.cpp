#include "core/resampler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/resample_weights.h"

namespace kivra {

namespace {

bool OwnKind(FIBITMAP* image) {
  if (FreeImage_GetImageType(image) != FIT_BITMAP || !FreeImage_HasPixels(image)) return false;
  const unsigned bpp = FreeImage_GetBPP(image);
  return bpp == 24 || bpp == 32 || (bpp == 8 && FreeImage_GetColorType(image) == FIC_MINISBLACK);
}

// The line `out` as the weighted sum of source lines, `length` bytes each.
// Element by element in the same order on every machine: the wider
// instructions change the speed, not the sums.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void BlendLines(const BYTE* const* lines, const float* weights, int count, int length,
                float* out) {
  // In short pieces, so that the sums stay in the first-level cache.
  constexpr int Piece = 512;
  for (int start = 0; start < length; start += Piece) {
    const int end = std::min(start + Piece, length);
    const BYTE* first = lines[0];
    const float w0 = weights[0];
    for (int i = start; i < end; ++i) out[i] = w0 * float(first[i]);
    int k = 1;
    for (; k + 1 < count; k += 2) {
      const BYTE* a = lines[k];
      const BYTE* b = lines[k + 1];
      const float wa = weights[k], wb = weights[k + 1];
      for (int i = start; i < end; ++i) out[i] = out[i] + wa * float(a[i]) + wb * float(b[i]);
    }
    if (k < count) {
      const BYTE* a = lines[k];
      const float wa = weights[k];
      for (int i = start; i < end; ++i) out[i] = out[i] + wa * float(a[i]);
    }
  }
}

BYTE ToByte(float value) { return BYTE(std::clamp(int(value + 0.5f), 0, 255)); }

void BlendGreys(const float* line, const ResampleWeights& columns, int width, BYTE* out) {
  for (int x = 0; x < width; ++x) {
    const float* w = columns.Weights(x);
    const float* p = line + columns.First(x);
    float sum = 0;
    for (int k = 0, n = columns.Count(x); k < n; ++k) sum += w[k] * p[k];
    out[x] = ToByte(sum);
  }
}

// Three or four channels at once; the line has one spare value at its end
// so that a three-channel pixel can be read as four.
template <int Channels>
void BlendPixels(const float* line, const ResampleWeights& columns, int width, BYTE* out) {
  typedef float Four __attribute__((vector_size(16)));
  for (int x = 0; x < width; ++x) {
    const float* w = columns.Weights(x);
    const float* p = line + columns.First(x) * Channels;
    Four sum = {0, 0, 0, 0};
    for (int k = 0, n = columns.Count(x); k < n; ++k, p += Channels) {
      Four value;
      std::memcpy(&value, p, sizeof value);
      sum += w[k] * value;
    }
    for (int c = 0; c < Channels; ++c) out[x * Channels + c] = ToByte(sum[c]);
  }
}

void BlendColumns(int channels, const float* line, const ResampleWeights& columns, int width,
                  BYTE* out) {
  if (channels == 1)
    BlendGreys(line, columns, width, out);
  else if (channels == 3)
    BlendPixels<3>(line, columns, width, out);
  else
    BlendPixels<4>(line, columns, width, out);
}

FiBitmap Allocated(FIBITMAP* image, int width, int height) {
  const unsigned bpp = FreeImage_GetBPP(image);
  FiBitmap made(FreeImage_Allocate(width, height, int(bpp), FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                   FI_RGBA_BLUE_MASK));
  if (!made) return made;
  if (bpp == 8) {
    RGBQUAD* palette = FreeImage_GetPalette(made.get());
    for (int i = 0; i < 256; ++i)
      palette[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  }
  FreeImage_CloneMetadata(made.get(), image);
  return made;
}

FiBitmap Resample(FIBITMAP* image, int width, int height, FREE_IMAGE_FILTER filter) {
  FiBitmap made = Allocated(image, width, height);
  if (!made) return made;
  const int channels = int(FreeImage_GetBPP(image)) / 8;
  const int sourceWidth = int(FreeImage_GetWidth(image));
  const ResampleWeights columns(filter, sourceWidth, width);
  const ResampleWeights rows(filter, int(FreeImage_GetHeight(image)), height);
  std::vector<float> line(std::size_t(sourceWidth) * channels + 1);
  std::vector<const BYTE*> lines(std::size_t(rows.Taps()));
  for (int y = 0; y < height; ++y) {
    const int count = rows.Count(y);
    for (int k = 0; k < count; ++k)
      lines[std::size_t(k)] = FreeImage_GetScanLine(image, rows.First(y) + k);
    BlendLines(lines.data(), rows.Weights(y), count, sourceWidth * channels, line.data());
    BlendColumns(channels, line.data(), columns, width, FreeImage_GetScanLine(made.get(), y));
  }
  return made;
}

}  // namespace

FiBitmap Rescale(FIBITMAP* image, int width, int height, FREE_IMAGE_FILTER filter) {
  if (!image || width <= 0 || height <= 0) return {};
  if (!OwnKind(image)) return FiBitmap(FreeImage_Rescale(image, width, height, filter));
  return Resample(image, width, height, filter);
}

}  // namespace kivra
