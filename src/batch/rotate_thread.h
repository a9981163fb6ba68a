// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch rotate: every picture turned by one angle, written as the convert job writes.

#include "batch/convert_thread.h"

namespace kivra {

// Degrees either way, chosen in tenths of a degree.
inline constexpr int MaxRotateAngle = 360;
inline constexpr int AngleStepsPerDegree = 10;

// A new picture turned counter-clockwise by the angle in degrees, on a
// canvas grown to hold it. The dialog's preview turns its sample with this
// too, so that it shows what the job writes.
FiBitmap RotateImage(FIBITMAP* image, double angle);

class TRotateThread : public TConvertThread {
 public:
  ~TRotateThread() override;

  // Degrees, counter-clockwise, within MaxRotateAngle either way.
  void SetAngle(double angle) { Angle = angle; }

  double Angle = 0;

 protected:
  ImageOperation Operation() const override;
  void ProcessFile(int index, EncodedFiles& encoded) override;
};

}  // namespace kivra
