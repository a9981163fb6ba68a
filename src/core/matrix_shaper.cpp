// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matrix_shaper.h"

#include <algorithm>
#include <cmath>
#include <memory>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace kivra {

namespace {

// Fine enough that the steepest part of sRGB's curve (near black) moves by
// less than a quarter of an 8-bit level from one step to the next.
constexpr int EncodeSteps = 16384;

using Matrix = std::array<double, 9>;

// The colorants as columns: RGB to the connection space's XYZ.
std::optional<Matrix> Colorants(cmsHPROFILE profile) {
  // cmsReadTag yields null for a missing colorant tag, and any one missing makes the whole matrix
  // empty.
  const auto* r = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigRedColorantTag));
  const auto* g = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigGreenColorantTag));
  const auto* b = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigBlueColorantTag));
  if (!r || !g || !b) return std::nullopt;
  // Row-major with X, Y and Z as rows and red, green and blue as columns, so element 3 * row +
  // column is that channel's share of X, Y or Z.
  return Matrix{r->X, g->X, b->X, r->Y, g->Y, b->Y, r->Z, g->Z, b->Z};
}

// The adjugate divided by the determinant; a determinant near zero (colorants that do not span
// XYZ) gives no inverse, and From then gives nothing.
std::optional<Matrix> Inverse(const Matrix& m) {
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (std::abs(det) < 1e-9) return std::nullopt;
  return Matrix{(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det,
                (m[1] * m[5] - m[2] * m[4]) / det, (m[5] * m[6] - m[3] * m[8]) / det,
                (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
                (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det,
                (m[0] * m[4] - m[1] * m[3]) / det};
}

// Row-major 3x3 product: p applies b first, then a.
Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix p{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) p[3 * i + j] += a[3 * i + k] * b[3 * k + j];
  return p;
}

// A null profile fails here before Little CMS is asked about it.
bool IsRgbMatrixShaper(cmsHPROFILE profile) {
  return profile && cmsGetColorSpace(profile) == cmsSigRgbData && cmsIsMatrixShaper(profile);
}

struct ProfileClose {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct CurveFree {
  void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};

}  // namespace

// Both ends must be matrix shapers so that source linear RGB reaches sRGB linear RGB through one
// 3x3 matrix; any missing tag, curve or inverse makes the result empty.
std::optional<MatrixShaperToSrgb> MatrixShaperToSrgb::From(cmsHPROFILE profile) {
  const std::unique_ptr<void, ProfileClose> srgb(cmsCreate_sRGBProfile());
  if (!IsRgbMatrixShaper(profile) || !IsRgbMatrixShaper(srgb.get())) return std::nullopt;
  const std::optional<Matrix> from = Colorants(profile), to = Colorants(srgb.get());
  const std::optional<Matrix> toInverse = to ? Inverse(*to) : std::nullopt;
  if (!from || !toInverse) return std::nullopt;
  const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  // The reverse of sRGB's red curve serves as the encoding of all three output channels.
  const auto* srgbCurve = static_cast<const cmsToneCurve*>(cmsReadTag(srgb.get(), cmsSigRedTRCTag));
  if (!srgbCurve) return std::nullopt;
  const std::unique_ptr<cmsToneCurve, CurveFree> encode(cmsReverseToneCurve(srgbCurve));
  if (!encode) return std::nullopt;

  // Source colorants first (RGB to XYZ), then the inverse of sRGB's (XYZ to sRGB linear RGB);
  // element 3 * out + c is input channel c's share of output channel out.
  const Matrix combined = Product(*toInverse, *from);
  MatrixShaperToSrgb made;
  for (int c = 0; c < 3; ++c) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[c]));
    if (!curve) return std::nullopt;
    // Example: level 255 gives linear 1.0, and a share of 1.0 becomes 16383, the table's last
    // step; shares may be negative, and only the later sum is clamped.
    for (int level = 0; level < 256; ++level) {
      const double linear = cmsEvalToneCurveFloat(curve, float(level) / 255);
      for (int out = 0; out < 3; ++out)
        made.shares_[c][level].of[out] =
            std::int32_t(std::lround(combined[3 * out + c] * linear * (EncodeSteps - 1)));
    }
  }
  // Entry i stands for linear i / 16383: entry 0 gives 0, entry 16383 gives 255; values outside 0
  // to 1 are clamped before scaling.
  made.encode_.resize(EncodeSteps);
  for (int i = 0; i < EncodeSteps; ++i) {
    const float value = cmsEvalToneCurveFloat(encode.get(), float(i) / (EncodeSteps - 1));
    made.encode_[i] = std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  }
  return made;
}

void MatrixShaperToSrgb::ConvertRow(std::uint8_t* row, unsigned width, unsigned step) const {
  const std::uint8_t* encode = encode_.data();
  // Plain references: clang before 16 cannot capture structured bindings.
  const auto &red = shares_[0], &green = shares_[1], &blue = shares_[2];
  unsigned x = 0;
#if defined(__SSE2__) && defined(__x86_64__)
  // Four pixels at a time: each pixel's three sums in one register, two
  // pixels' sums clamped at once; the encoding stays a table look-up, which
  // costs less than any curve computed in registers.
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi16(EncodeSteps - 1);
  // Lanes 0, 1 and 2 hold the output red, green and blue sums, lane 3 the zero padding; the
  // aligned load relies on Shares being 16-byte aligned.
  const auto sums = [&](const std::uint8_t* pixel) {
    const auto share = [](const Shares& s) {
      return _mm_load_si128(reinterpret_cast<const __m128i*>(s.of.data()));
    };
    return _mm_add_epi32(_mm_add_epi32(share(red[pixel[2]]), share(green[pixel[1]])),
                         share(blue[pixel[0]]));
  };
  const auto clamped = [&](const std::uint8_t* first, const std::uint8_t* second) {
    // packs_epi32 saturates each sum to 16 bits, then each lane is clamped to 0..16383; lanes 0-3
    // belong to the first pixel, 4-7 to the second.
    return _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(sums(first), sums(second)), zero), top);
  };
  // The low 64 bits hold one pixel's red, green and blue levels in their first three 16-bit lanes,
  // written back in BGR order.
  const auto store = [encode](std::uint8_t* pixel, std::uint64_t levels) {
    pixel[2] = encode[levels & 0xFFFF];
    pixel[1] = encode[(levels >> 16) & 0xFFFF];
    pixel[0] = encode[(levels >> 32) & 0xFFFF];
  };
  // Pointers advance by step, so a fourth alpha byte is never read or written.
  for (; x + 4 <= width; x += 4, row += 4 * step) {
    std::uint8_t *const p0 = row, *const p1 = p0 + step, *const p2 = p1 + step,
                        *const p3 = p2 + step;
    const __m128i first = clamped(p0, p1), second = clamped(p2, p3);
    store(p0, std::uint64_t(_mm_cvtsi128_si64(first)));
    // unpackhi moves the second pixel's four lanes into the low half for the 64-bit extract.
    store(p1, std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(first, first))));
    store(p2, std::uint64_t(_mm_cvtsi128_si64(second)));
    store(p3, std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(second, second))));
  }
#endif
  const auto level = [encode](std::int32_t sum) {
    return encode[std::clamp(sum, std::int32_t(0), std::int32_t(EncodeSteps - 1))];
  };
  // The pixels left over, all of them without SSE2, take the scalar path, where the sums stay
  // 32-bit until clamped.
  for (; x < width; ++x, row += step) {
    // FreeImage keeps blue first.
    const Shares &r = red[row[2]], &g = green[row[1]], &b = blue[row[0]];
    row[2] = level(r.of[0] + g.of[0] + b.of[0]);
    row[1] = level(r.of[1] + g.of[1] + b.of[1]);
    row[0] = level(r.of[2] + g.of[2] + b.of[2]);
  }
}

}  // namespace kivra
