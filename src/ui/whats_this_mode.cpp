// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/whats_this_mode.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "ui/help_system.h"

namespace kivra {

namespace {
// ContextOfPress returns this to let a press reach its target while the mode stays on. Leave opens
// help only for a positive context, and Escape passes 0.
constexpr int PassOn = -1;

// An item that opens a submenu only opens it; the mode goes on.
int ContextOfItem(const QAction* action) {
  // A null action (an empty spot of a bar), an item with a submenu and a separator all pass on, so
  // a submenu can open and the click that follows picks the item.
  if (!action || action->menu() || action->isSeparator()) return PassOn;
  return HelpContextOf(action);
}
}  // namespace

TWhatsThisMode& TWhatsThisMode::Instance() {
  static TWhatsThisMode* mode = new TWhatsThisMode;  // lives as long as the program
  return *mode;
}

void TWhatsThisMode::Start() {
  // Qt stacks override cursors and Leave restores only one, so a second Start would leave the help
  // cursor behind.
  if (active_) return;
  active_ = true;
  QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  qApp->installEventFilter(this);
}

void TWhatsThisMode::Leave(int context) {
  // The filter goes first, so closing the popup and showing help are not caught by the mode
  // itself.
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  active_ = false;
  // The press is swallowed, so an open menu never sees it; it is closed here instead.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (context > 0) ShowHelpContext(context);
}

int TWhatsThisMode::ContextOfPress(QWidget* widget, const QMouseEvent& press) const {
  const QPoint at = press.position().toPoint();
  if (auto* bar = qobject_cast<QMenuBar*>(widget)) return ContextOfItem(bar->actionAt(at));
  if (auto* menu = qobject_cast<QMenu*>(widget)) return ContextOfItem(menu->actionAt(at));
  if (auto* bar = qobject_cast<QToolBar*>(widget)) {
    const QAction* action = bar->actionAt(at);
    return action ? ContextOfItem(action) : PassOn;
  }
  // A press on a toolbar's button reaches the button, not the bar. A button with a menu, or whose
  // action has one, passes on so the menu opens.
  if (auto* button = qobject_cast<QToolButton*>(widget);
      button && qobject_cast<QToolBar*>(button->parentWidget())) {
    if (!button->defaultAction() || button->menu() || button->defaultAction()->menu())
      return PassOn;
    return HelpContextOf(button->defaultAction());
  }
  // Any other widget gets the context that InheritedHelpContext gives for it.
  return InheritedHelpContext(widget);
}

bool TWhatsThisMode::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Leave(0);
        // Swallowed, so the same Escape does not also close a dialog.
        return true;
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* press = static_cast<QMouseEvent*>(event);
      // The filter is installed on the application, so it sees events of non-widget objects too;
      // only left presses on widgets are looked at.
      if (press->button() != Qt::LeftButton || !watched->isWidgetType()) return false;
      const int context = ContextOfPress(static_cast<QWidget*>(watched), *press);
      if (context == PassOn) return false;
      Leave(context);
      // Swallowed, so the clicked control is not triggered.
      return true;
    }
    case QEvent::MouseButtonRelease:
      // The release of a press that opened a submenu belongs to it.
      return false;
    default:
      return false;
  }
}

}  // namespace kivra
