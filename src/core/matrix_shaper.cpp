// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/matrix_shaper.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivra {

namespace {

// Fine enough that the steepest part of sRGB's curve (near black) moves by
// less than a quarter of an 8-bit level from one step to the next.
constexpr int EncodeSteps = 16384;

using Matrix = std::array<double, 9>;

// The colorants as columns: RGB to the connection space's XYZ.
std::optional<Matrix> Colorants(cmsHPROFILE profile) {
  const auto* r = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigRedColorantTag));
  const auto* g = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigGreenColorantTag));
  const auto* b = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigBlueColorantTag));
  if (!r || !g || !b) return std::nullopt;
  return Matrix{r->X, g->X, b->X, r->Y, g->Y, b->Y, r->Z, g->Z, b->Z};
}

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

Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix p{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) p[3 * i + j] += a[3 * i + k] * b[3 * k + j];
  return p;
}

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

std::optional<MatrixShaperToSrgb> MatrixShaperToSrgb::From(cmsHPROFILE profile) {
  const std::unique_ptr<void, ProfileClose> srgb(cmsCreate_sRGBProfile());
  if (!IsRgbMatrixShaper(profile) || !IsRgbMatrixShaper(srgb.get())) return std::nullopt;
  const std::optional<Matrix> from = Colorants(profile), to = Colorants(srgb.get());
  const std::optional<Matrix> toInverse = to ? Inverse(*to) : std::nullopt;
  if (!from || !toInverse) return std::nullopt;
  const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  const auto* srgbCurve = static_cast<const cmsToneCurve*>(cmsReadTag(srgb.get(), cmsSigRedTRCTag));
  if (!srgbCurve) return std::nullopt;
  const std::unique_ptr<cmsToneCurve, CurveFree> encode(cmsReverseToneCurve(srgbCurve));
  if (!encode) return std::nullopt;

  const Matrix combined = Product(*toInverse, *from);
  MatrixShaperToSrgb made;
  for (int c = 0; c < 3; ++c) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[c]));
    if (!curve) return std::nullopt;
    for (int level = 0; level < 256; ++level) {
      const double linear = cmsEvalToneCurveFloat(curve, float(level) / 255);
      for (int out = 0; out < 3; ++out)
        made.shares_[out][c][level] =
            std::int32_t(std::lround(combined[3 * out + c] * linear * (EncodeSteps - 1)));
    }
  }
  made.encode_.resize(EncodeSteps);
  for (int i = 0; i < EncodeSteps; ++i) {
    const float value = cmsEvalToneCurveFloat(encode.get(), float(i) / (EncodeSteps - 1));
    made.encode_[i] = std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  }
  return made;
}

void MatrixShaperToSrgb::ConvertRow(std::uint8_t* row, unsigned width, unsigned step) const {
  const std::uint8_t* encode = encode_.data();
  const auto& [red, green, blue] = shares_;
  const auto level = [encode](std::int32_t sum) {
    return encode[std::clamp(sum, std::int32_t(0), std::int32_t(EncodeSteps - 1))];
  };
  for (unsigned x = 0; x < width; ++x, row += step) {
    // FreeImage keeps blue first.
    const std::uint8_t r = row[2], g = row[1], b = row[0];
    row[2] = level(red[0][r] + red[1][g] + red[2][b]);
    row[1] = level(green[0][r] + green[1][g] + green[2][b]);
    row[0] = level(blue[0][r] + blue[1][g] + blue[2][b]);
  }
}

}  // namespace kivra
