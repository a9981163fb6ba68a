// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A numeric entry field with a bound label: typed characters are checked
// against the value type, the arrow and page keys and the wheel step the
// value, and the value is kept in its range.

#include <QLineEdit>

#include "widgets/bound_label.h"

namespace kivra {

enum class TValueType { vtInteger, vtFloat, vtHex, vtScientific };

class TFloatEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TFloatEdit(QWidget* parent = nullptr);

  TValueType ValueType() const { return valueType_; }
  void SetValueType(TValueType type);

  // Reading parses the text (a blank text becomes "0"); writing keeps the
  // value in range and formats it.
  double Value();
  void SetValue(double value);
  // The value rounded to the nearest integer, halves to even.
  int ValueAsInteger();

  double MinValue() const { return minValue_; }
  double MaxValue() const { return maxValue_; }
  void SetMinValue(double value) { minValue_ = value; }
  void SetMaxValue(double value) { maxValue_ = value; }
  void SetRange(double minValue, double maxValue);
  bool HasRange() const { return minValue_ != maxValue_; }

  double Increment() const { return increment_; }
  void SetIncrement(double step) { increment_ = step; }
  double PageSize() const { return pageSize_; }
  void SetPageSize(double step) { pageSize_ = step; }
  int Decimal() const { return decimal_; }
  void SetDecimal(int decimals) { decimal_ = decimals; }
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool enabled);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }

  // Adds or subtracts a step; a read-only field only beeps.
  void StepUp(double step);
  void StepDown(double step) { StepUp(-step); }

  TBoundLabel* Binding() const { return binding_; }
  QLabel* SubLabel() const { return binding_->Label(); }

 signals:
  // The text changed; a step notifies once, and only for a real change.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool IsValidChar(QChar c) const;
  bool CanEditText() const { return editorEnabled_ && !isReadOnly(); }
  QString FormatValue(double value) const;
  double Clamp(double value) const;
  void WriteStepped(double value);

  TValueType valueType_ = TValueType::vtInteger;
  double minValue_ = 0;
  double maxValue_ = 0;
  double increment_ = 1;
  double pageSize_ = 10;
  int decimal_ = 2;
  bool editorEnabled_ = true;
  bool autoSelect_ = true;
  bool stepping_ = false;
  TBoundLabel* binding_;
};

}  // namespace kivra
