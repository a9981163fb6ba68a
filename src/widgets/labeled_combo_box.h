// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drop-down list with a bound label.

#include <QComboBox>

#include "widgets/bound_label.h"

namespace kivra {

class TLabeledComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TLabeledComboBox(QWidget* parent = nullptr)
      : QComboBox(parent), binding_(new TBoundLabel(this)) {}

  TBoundLabel* Binding() const { return binding_; }
  QLabel* SubLabel() const { return binding_->Label(); }

 private:
  TBoundLabel* binding_;
};

}  // namespace kivra
