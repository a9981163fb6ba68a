// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label that the input widgets carry with them: it sits beside its
// control, follows it when it moves, and shares its enabled and visible state.

#include <QLabel>
#include <QObject>
#include <QPointer>

namespace kivra {

enum class TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

class TBoundLabel : public QObject {
  Q_OBJECT
 public:
  // The label is created at once and named "SubLabel"; its access key focuses control.
  explicit TBoundLabel(QWidget* control);
  ~TBoundLabel() override;

  QLabel* Label() const { return label_; }
  TLabelPosition Position() const { return position_; }
  void SetPosition(TLabelPosition position);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  void SetText(const QString& text);

  // Places the label again beside the control.
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowParent();

  QWidget* control_;
  QPointer<QLabel> label_;
  TLabelPosition position_ = TLabelPosition::lpAbove;
  int spacing_ = 3;
};

}  // namespace kivra
