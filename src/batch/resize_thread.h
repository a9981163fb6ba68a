// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch resize: every picture scaled by a percentage or to a longest side,
// written as the convert job writes.

#include "batch/convert_thread.h"
#include "core/geometry.h"

namespace kivra {

inline constexpr int MinResizePercent = MinScalePercent;
inline constexpr int MaxResizePercent = 500;
inline constexpr int DefaultResizePercent = 100;
// An index into the resample filter table.
inline constexpr int DefaultResizeFilterIndex = 2;

enum TResizeMode : int {
  ResizeByPercentage = 0,
  ResizeToLongestSide = 1,  // any value other than 0 means this
};

class TResizeThread : public TConvertThread {
 public:
  ~TResizeThread() override;

  void SetResizeMode(int mode) { ResizeMode = mode; }
  // MinResizePercent..MaxResizePercent.
  void SetPercentage(int percent) { Percentage = percent; }
  // New length of the longer side, MinLongestSide..MaxLongestSide.
  void SetTargetSize(int length) { TargetSize = length; }
  // The filter comes from the resample filter table (SetResampleFilter).

  int ResizeMode = ResizeByPercentage;
  int Percentage = DefaultResizePercent;
  int TargetSize = DefaultLongestSide;

 protected:
  ImageOperation Operation() const override;
  void ProcessFile(int index, EncodedFiles& encoded) override;
};

}  // namespace kivra
