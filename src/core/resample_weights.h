// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contributions of source pixels to each pixel of one axis of a rescale:
// for every target pixel, the first source pixel it reads and one weight per
// source pixel from there on, summing to one.

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivra {

class ResampleWeights {
 public:
  // The axis from sourceLength to targetLength pixels (both at least 1).
  ResampleWeights(FREE_IMAGE_FILTER filter, int sourceLength, int targetLength);

  int Taps() const { return taps_; }
  int First(int target) const { return first_[std::size_t(target)]; }
  int Count(int target) const { return count_[std::size_t(target)]; }
  // Taps() weights for the target pixel, those past Count() zero.
  const float* Weights(int target) const { return &weights_[std::size_t(target) * taps_]; }
  // The same in fixed point, FixedOne being one, summing to exactly FixedOne.
  static constexpr int FixedBits = 14;
  static constexpr int FixedOne = 1 << FixedBits;
  const std::int16_t* FixedWeights(int target) const {
    return &fixed_[std::size_t(target) * taps_];
  }

 private:
  void SetFixed(int target);

  int taps_ = 0;
  std::vector<int> first_;
  std::vector<int> count_;
  std::vector<float> weights_;
  std::vector<std::int16_t> fixed_;
};

}  // namespace kivra
