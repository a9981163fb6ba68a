#pragma once
// Batch rotate: every picture turned by one angle, written as the convert job writes.

#include "batch/convert_thread.h"

namespace kivra {

class TRotateThread : public TConvertThread {
 public:
  ~TRotateThread() override;

  // Degrees, counter-clockwise; the dialog offers -360.0..360.0 in steps of 0.1.
  void SetAngle(double angle) { Angle = angle; }

  double Angle = 0;

 protected:
  void ProcessFile(int index) override;
};

}  // namespace kivra
