// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What's-this mode: the help cursor until the next click, which opens the
// help page of the item or control clicked. Escape leaves without help.

#include <QObject>

class QMouseEvent;
class QWidget;

namespace kivra {

class TWhatsThisMode : public QObject {
  Q_OBJECT
 public:
  static TWhatsThisMode& Instance();

  // Does nothing when the mode is already on.
  void Start();
  bool Active() const { return active_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TWhatsThisMode() = default;
  // The context the press asks for; -1: let the press through and go on.
  int ContextOfPress(QWidget* widget, const QMouseEvent& press) const;
  void Leave(int context);

  bool active_ = false;
};

}  // namespace kivra
