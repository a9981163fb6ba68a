// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/resampler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/resample_weights.h"

namespace kivra {

namespace {

bool OwnKind(FIBITMAP* image) {
  if (FreeImage_GetImageType(image) != FIT_BITMAP || !FreeImage_HasPixels(image)) return false;
  const unsigned bpp = FreeImage_GetBPP(image);
  return bpp == 24 || bpp == 32 || (bpp == 8 && FreeImage_GetColorType(image) == FIC_MINISBLACK);
}

// One value of `out`: the weighted sum of the source lines at `i`, exact in
// integers, so that every way of computing it gives the same value.
inline float BlendedValue(const BYTE* const* lines, const std::int16_t* weights, int count, int i) {
  std::int32_t sum = 0;
  for (int k = 0; k < count; ++k) sum += std::int32_t(weights[k]) * lines[k][i];
  return float(sum) * (1.0f / ResampleWeights::FixedOne);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen values at a time, two lines per multiply-add, the sums kept in
// registers over all the lines.
__attribute__((target("avx2"))) void BlendLinesWide(const BYTE* const* lines,
                                                    const std::int16_t* weights, int count,
                                                    int length, float* out) {
  const __m256 scale = _mm256_set1_ps(1.0f / ResampleWeights::FixedOne);
  int i = 0;
  for (; i + 16 <= length; i += 16) {
    __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
    for (int k = 0; k < count; k += 2) {
      const bool pair = k + 1 < count;
      const __m256i a =
          _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[k] + i)));
      const __m256i b = pair ? _mm256_cvtepu8_epi16(_mm_loadu_si128(
                                   reinterpret_cast<const __m128i*>(lines[k + 1] + i)))
                             : _mm256_setzero_si256();
      const int wb = pair ? weights[k + 1] : 0;
      const __m256i w = _mm256_set1_epi32(int(std::uint16_t(weights[k])) | (wb << 16));
      // Each 32-bit lane pairs a value of one line with the same one of the next.
      const __m256i ab0 = _mm256_unpacklo_epi16(a, b), ab1 = _mm256_unpackhi_epi16(a, b);
      low = _mm256_add_epi32(low, _mm256_madd_epi16(ab0, w));
      high = _mm256_add_epi32(high, _mm256_madd_epi16(ab1, w));
    }
    // The unpacking works within 128-bit halves: values 0-3 and 8-11 are in
    // `low`, 4-7 and 12-15 in `high`.
    const __m256i first = _mm256_permute2x128_si256(low, high, 0x20);
    const __m256i second = _mm256_permute2x128_si256(low, high, 0x31);
    _mm256_storeu_ps(out + i, _mm256_mul_ps(_mm256_cvtepi32_ps(first), scale));
    _mm256_storeu_ps(out + i + 8, _mm256_mul_ps(_mm256_cvtepi32_ps(second), scale));
  }
  for (; i < length; ++i) out[i] = BlendedValue(lines, weights, count, i);
}

bool HasWideUnits() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The line `out` as the weighted sum of source lines, `length` bytes each.
void BlendLines(const BYTE* const* lines, const std::int16_t* weights, int count, int length,
                float* out) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasWideUnits()) return BlendLinesWide(lines, weights, count, length, out);
#endif
  for (int i = 0; i < length; ++i) out[i] = BlendedValue(lines, weights, count, i);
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
  typedef int Whole __attribute__((vector_size(16)));
  for (int x = 0; x < width; ++x) {
    const float* w = columns.Weights(x);
    const float* p = line + columns.First(x) * Channels;
    // Even and odd taps in sums of their own, so that no addition waits for
    // the one before.
    Four even = {0, 0, 0, 0}, odd = {0, 0, 0, 0};
    const int n = columns.Count(x);
    int k = 0;
    for (; k + 1 < n; k += 2, p += 2 * Channels) {
      Four a, b;
      std::memcpy(&a, p, sizeof a);
      std::memcpy(&b, p + Channels, sizeof b);
      even += w[k] * a;
      odd += w[k + 1] * b;
    }
    if (k < n) {
      Four a;
      std::memcpy(&a, p, sizeof a);
      even += w[k] * a;
    }
    // Rounded and held to 0..255 for the four at once, as ToByte does.
    Whole whole = __builtin_convertvector(even + odd + 0.5f, Whole);
    whole = whole < 0 ? 0 : whole;
    whole = whole > 255 ? 255 : whole;
    for (int c = 0; c < Channels; ++c) out[x * Channels + c] = BYTE(whole[c]);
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
    for (int i = 0; i < 256; ++i) palette[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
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
    BlendLines(lines.data(), rows.FixedWeights(y), count, sourceWidth * channels, line.data());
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
