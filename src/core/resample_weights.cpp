// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/resample_weights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivra {

namespace {

struct Kernel {
  double support;  // the kernel is zero beyond this distance
  double (*value)(double);
};

// The two-parameter cubics of Mitchell and Netravali, b and c in sixths.
template <int B6, int C6>
double Cubic(double x) {
  constexpr double b = B6 / 6.0, c = C6 / 6.0;
  x = std::fabs(x);
  if (x < 1)
    return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
  if (x < 2)
    return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x +
            (8 * b + 24 * c)) /
           6;
  return 0;
}

double Sinc(double x) {
  if (x == 0) return 1;
  const double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

double Box(double x) { return std::fabs(x) <= 0.5 ? 1 : 0; }
double Triangle(double x) { return std::max(1 - std::fabs(x), 0.0); }
double Lanczos3(double x) { return std::fabs(x) < 3 ? Sinc(x) * Sinc(x / 3) : 0; }

Kernel KernelOf(FREE_IMAGE_FILTER filter) {
  switch (filter) {
    case FILTER_BOX:
      return {0.5, Box};
    case FILTER_BILINEAR:
      return {1, Triangle};
    case FILTER_BSPLINE:
      return {2, Cubic<6, 0>};
    case FILTER_CATMULLROM:
      return {2, Cubic<0, 3>};
    case FILTER_LANCZOS3:
      return {3, Lanczos3};
    case FILTER_BICUBIC:
    default:
      return {2, Cubic<2, 2>};
  }
}

}  // namespace

ResampleWeights::ResampleWeights(FREE_IMAGE_FILTER filter, int sourceLength, int targetLength) {
  const Kernel kernel = KernelOf(filter);
  const double scale = double(targetLength) / sourceLength;
  // Shrinking stretches the kernel over the source so that every source pixel
  // counts; enlarging keeps it as it is.
  const double stretch = std::min(scale, 1.0);
  const double reach = kernel.support / stretch;
  taps_ = 2 * int(std::ceil(reach)) + 1;
  first_.resize(std::size_t(targetLength));
  count_.resize(std::size_t(targetLength));
  weights_.assign(std::size_t(targetLength) * taps_, 0.0f);
  fixed_.assign(std::size_t(targetLength) * taps_, 0);
  std::vector<double> row(static_cast<std::size_t>(taps_));
  for (int t = 0; t < targetLength; ++t) {
    // Pixel centres at half-integers on both axes.
    const double centre = t / scale + 0.5 / scale;
    const int left = std::max(0, int(centre - reach + 0.5));
    const int right = std::min(int(centre + reach + 0.5), sourceLength);
    double total = 0;
    int count = 0;
    for (int s = left; s < right && count < taps_; ++s, ++count) {
      row[std::size_t(count)] = stretch * kernel.value(stretch * (s + 0.5 - centre));
      total += row[std::size_t(count)];
    }
    // Near the edges the kernel is cut; what remains is scaled back to one.
    if (total != 0)
      for (int k = 0; k < count; ++k) row[std::size_t(k)] /= total;
    // Zero weights at either end are left out.
    int skip = 0;
    while (skip < count - 1 && row[std::size_t(skip)] == 0) ++skip;
    while (count > skip + 1 && row[std::size_t(count - 1)] == 0) --count;
    first_[std::size_t(t)] = left + skip;
    count_[std::size_t(t)] = count - skip;
    float* weights = &weights_[std::size_t(t) * taps_];
    for (int k = skip; k < count; ++k) weights[k - skip] = float(row[std::size_t(k)]);
    SetFixed(t);
  }
}

void ResampleWeights::SetFixed(int target) {
  const float* weights = Weights(target);
  std::int16_t* fixed = &fixed_[std::size_t(target) * taps_];
  int total = 0, largest = 0;
  for (int k = 0, n = Count(target); k < n; ++k) {
    fixed[k] = std::int16_t(std::clamp(std::lround(weights[k] * FixedOne), -32768L, 32767L));
    total += fixed[k];
    if (fixed[k] > fixed[largest]) largest = k;
  }
  // What rounding took or added goes to the largest weight, so that a flat
  // picture stays exactly as it was.
  fixed[largest] = std::int16_t(fixed[largest] + FixedOne - total);
}

}  // namespace kivra
