// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch flip: every picture mirrored, written as the convert job writes.

#include "batch/convert_thread.h"

namespace kivra {

class TFlipThread : public TConvertThread {
 public:
  ~TFlipThread() override;

  // true: top to bottom; false: left to right.
  void SetVertical(bool vertical) { Vertical = vertical; }

  bool Vertical = false;

 protected:
  ImageOperation Operation() const override;
  void ProcessFile(int index, EncodedFiles& encoded) override;
};

}  // namespace kivra
