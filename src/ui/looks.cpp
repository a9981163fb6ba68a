#include "ui/looks.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

namespace kivra {

namespace {

struct NativeLook {
  QString styleName;
  QPalette palette;
  bool known = false;
};

NativeLook& Native() {
  static NativeLook look;
  return look;
}

TLookAndFeel& Current() {
  static TLookAndFeel look = TLookAndFeel::Standard;
  return look;
}

struct Scheme {
  QColor window, base, alternate, button, text, highlight, highlightText, mid, dark, light;
};

QPalette PaletteOf(const Scheme& s) {
  QPalette p(s.button, s.window);
  p.setColor(QPalette::Base, s.base);
  p.setColor(QPalette::AlternateBase, s.alternate);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, s.text);
  p.setColor(QPalette::Highlight, s.highlight);
  p.setColor(QPalette::HighlightedText, s.highlightText);
  p.setColor(QPalette::Inactive, QPalette::Highlight, s.highlight.lighter(130));
  p.setColor(QPalette::Mid, s.mid);
  p.setColor(QPalette::Dark, s.dark);
  p.setColor(QPalette::Light, s.light);
  p.setColor(QPalette::Midlight, s.light);
  p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
  p.setColor(QPalette::ToolTipText, Qt::black);
  const QColor grey(0x8a, 0x8a, 0x8a);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, grey);
  return p;
}

// Flat: no gradients, a quiet grey, buttons that only show a frame under the mouse.
const char* FlatSheet = R"(
QToolBar { background: #f2f2f2; border: none; border-bottom: 1px solid #d6d6d6; spacing: 2px; }
QToolBar QToolButton { border: 1px solid transparent; padding: 3px; }
QToolBar QToolButton:hover { background: #e2e8f0; border-color: #a8b8cc; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #cfd9e6; }
QMenuBar { background: #f2f2f2; }
QStatusBar { background: #f2f2f2; border-top: 1px solid #d6d6d6; }
QStatusBar QLabel { border: 1px solid #d0d0d0; padding: 0 3px; }
)";

// Ultra flat: white bars and the strong blue hover of the DotNet designers.
const char* UltraFlatSheet = R"(
QToolBar { background: #fbfbfb; border: none; border-bottom: 1px solid #c8c8c8; spacing: 2px; }
QToolBar QToolButton { border: 1px solid transparent; padding: 3px; }
QToolBar QToolButton:hover { background: #c1d2ee; border-color: #316ac5; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #98b5e2; border-color: #316ac5; }
QMenuBar { background: #fbfbfb; }
QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }
QMenu::item:selected { background: #c1d2ee; color: black; }
QStatusBar { background: #fbfbfb; border-top: 1px solid #c8c8c8; }
QStatusBar QLabel { border: none; border-right: 1px solid #c8c8c8; padding: 0 3px; }
)";

// Office 11: blue gradient bars with warm orange hot tracking.
const char* Office11Sheet = R"(
QMainWindow { background: #c4daf9; }
QToolBar { border: none; spacing: 2px; padding: 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3effe, stop:0.5 #c4daf9, stop:1 #8db2e3); }
QToolBar::separator { background: #6a8ccb; width: 1px; margin: 6px 4px; }
QToolBar QToolButton { border: 1px solid transparent; padding: 3px; }
QToolBar QToolButton:hover { border-color: #000080;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cc, stop:1 #ffd38e); }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { border-color: #000080;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fed08b, stop:1 #fb8c3c); }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dcebfe, stop:1 #b3cff5); }
QMenuBar::item:selected { border: 1px solid #000080;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cc, stop:1 #ffd38e); }
QMenu::item:selected { background: #ffeec2; color: black; }
QStatusBar { color: #15428b;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c4daf9, stop:1 #a3c3f0); }
QStatusBar QLabel { border: none; border-right: 1px solid #7a9cd3; padding: 0 3px; color: #15428b; }
)";

QStyle* FusionStyle() { return QStyleFactory::create("Fusion"); }

}  // namespace

TLookAndFeel LookFromNumber(int number) {
  return static_cast<TLookAndFeel>(std::clamp(number, 0, 3));
}

void RememberNativeLook() {
  NativeLook& native = Native();
  if (native.known) return;
  native.styleName = QApplication::style()->name();
  native.palette = QApplication::palette();
  native.known = true;
}

void ApplyLook(TLookAndFeel look) {
  RememberNativeLook();
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  Current() = look;
  switch (look) {
    case TLookAndFeel::Standard: {
      // The desktop's own drawing: the only look that uses it.
      QStyle* native = QStyleFactory::create(Native().styleName);
      QApplication::setStyle(native ? native : FusionStyle());
      QApplication::setPalette(Native().palette);
      app->setStyleSheet({});
      break;
    }
    case TLookAndFeel::Flat:
      QApplication::setStyle(FusionStyle());
      QApplication::setPalette(PaletteOf({"#f2f2f2", "#ffffff", "#f7f7f7", "#f2f2f2", "#1e1e1e",
                                          "#3d7bd9", "#ffffff", "#c4c4c4", "#9a9a9a", "#ffffff"}));
      app->setStyleSheet(FlatSheet);
      break;
    case TLookAndFeel::UltraFlat:
      QApplication::setStyle(FusionStyle());
      QApplication::setPalette(PaletteOf({"#fbfbfb", "#ffffff", "#f5f8fc", "#f7f7f7", "#000000",
                                          "#316ac5", "#ffffff", "#c8c8c8", "#a0a0a0", "#ffffff"}));
      app->setStyleSheet(UltraFlatSheet);
      break;
    case TLookAndFeel::Office11:
      QApplication::setStyle(FusionStyle());
      QApplication::setPalette(PaletteOf({"#dbe7f8", "#ffffff", "#eef4fd", "#e3effe", "#0b1f44",
                                          "#316ac5", "#ffffff", "#9ebbe6", "#6a8ccb", "#f4f8ff"}));
      app->setStyleSheet(Office11Sheet);
      break;
  }
}

TLookAndFeel CurrentLook() { return Current(); }

}  // namespace kivra
