// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/widget_beep.h"

#include <QApplication>

namespace kivra {

namespace {
// A function-local static is built on first use, so a call from any static initializer still finds
// it constructed.
BeepHandler& Handler() {
  static BeepHandler handler;
  return handler;
}
}  // namespace

void WidgetBeep() {
  if (Handler())
    Handler()();
  else
    QApplication::beep();
}

BeepHandler SetBeepHandler(BeepHandler handler) {
  // The moved-from slot is overwritten on the next line.
  BeepHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace kivra
