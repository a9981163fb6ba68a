// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colour picker with a bound label. Values use the BackColor encoding
// (see system_colors.h).

#include <QComboBox>
#include <functional>
#include <vector>

#include "widgets/bound_label.h"
#include "widgets/system_colors.h"

namespace kivra {

enum TColorBoxStyle : unsigned {
  cbStandardColors = 1 << 0,
  cbExtendedColors = 1 << 1,
  cbSystemColors = 1 << 2,
  cbIncludeNone = 1 << 3,
  cbIncludeDefault = 1 << 4,
  cbCustomColor = 1 << 5,
  cbPrettyNames = 1 << 6,
  cbCustomColors = 1 << 7,
};

class TLabeledColorBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TLabeledColorBox(QWidget* parent = nullptr);

  unsigned Style() const { return style_; }
  void SetStyle(unsigned style);

  // Colours supplied by the owner (cbCustomColors), asked for when the list is built.
  using ColorsProvider = std::function<void(std::vector<TNamedColor>& colors)>;
  void SetColorsProvider(ColorsProvider provider);
  // The colour dialog; tests replace it. Returns false when cancelled.
  using ColorChooser = std::function<bool(QWidget* owner, QColor& color)>;
  static void SetColorChooser(ColorChooser chooser);

  void SetNoneColorColor(TColorValue value) { noneColor_ = value; }
  void SetDefaultColorColor(TColorValue value) { defaultColor_ = value; }

  TColorValue Selected() const;
  // A colour that is not listed goes into the "Custom..." entry.
  void SetSelected(TColorValue value);
  TColorValue ColorAt(int index) const;
  // The colour an entry is drawn with.
  QColor DrawnColor(int index) const;

  TBoundLabel* Binding() const { return binding_; }
  QLabel* SubLabel() const { return binding_->Label(); }

 signals:
  void SelectedChanged(TColorValue value);

 private:
  void Populate();
  void AddColor(TColorValue value, const QString& name);
  void OnActivated(int index);
  void ChooseCustomColor();
  int CustomIndex() const;

  unsigned style_ = cbStandardColors | cbExtendedColors | cbSystemColors;
  ColorsProvider provider_;
  TColorValue noneColor_ = 0;
  TColorValue defaultColor_ = 0;
  TBoundLabel* binding_;
};

}  // namespace kivra
