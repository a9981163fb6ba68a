// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/looks.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

namespace kivra {

namespace {

// One record of the desktop's own style name and palette, filled before any look changes them;
// known stops a later capture from recording a painted look as the desktop's.
struct NativeLook {
  QString styleName;
  QPalette palette;
  bool known = false;
};

// A function-local static, so the whole process shares one record, built on the first call.
NativeLook& Native() {
  static NativeLook look;
  return look;
}

// The look last passed to ApplyLook. It starts as Standard, so CurrentLook reports Standard until
// a look has been applied.
TLookAndFeel& Current() {
  static TLookAndFeel look = TLookAndFeel::Standard;
  return look;
}

// The ten colours a painted look sets. PaletteOf maps them onto palette roles, and the
// initializers below fill them in this field order.
struct Scheme {
  QColor window, base, alternate, button, text, highlight, highlightText, mid, dark, light;
};

// Starts from the palette Qt derives from the button and window colours, then overrides roles.
// Text, WindowText and ButtonText share one colour, and Midlight reuses the light colour. Tooltip,
// placeholder and link colours depend only on dark, not on the scheme.
QPalette PaletteOf(const Scheme& s, bool dark) {
  QPalette p(s.button, s.window);
  p.setColor(QPalette::Base, s.base);
  p.setColor(QPalette::AlternateBase, s.alternate);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, s.text);
  p.setColor(QPalette::Highlight, s.highlight);
  p.setColor(QPalette::HighlightedText, s.highlightText);
  // Set after the all-groups highlight, so only the Inactive group is changed: 30% lighter, via
  // lighter(130).
  p.setColor(QPalette::Inactive, QPalette::Highlight, s.highlight.lighter(130));
  p.setColor(QPalette::Mid, s.mid);
  p.setColor(QPalette::Dark, s.dark);
  p.setColor(QPalette::Light, s.light);
  p.setColor(QPalette::Midlight, s.light);
  p.setColor(QPalette::ToolTipBase, dark ? QColor(0x3a, 0x3a, 0x30) : QColor(0xff, 0xff, 0xe1));
  p.setColor(QPalette::ToolTipText, dark ? Qt::white : Qt::black);
  p.setColor(QPalette::PlaceholderText, dark ? QColor(0x90, 0x90, 0x90) : QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Link, dark ? QColor(0x7a, 0xb0, 0xff) : QColor(0x00, 0x48, 0xc8));
  // The disabled text colours must be set after the earlier loop. That loop sets text for every
  // colour group, Disabled included, so doing this first would leave disabled text looking
  // enabled.
  const QColor grey = dark ? QColor(0x80, 0x80, 0x80) : QColor(0x8a, 0x8a, 0x8a);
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

// Holds the same selectors and rules as FlatSheet; only the colours differ.
const char* FlatDarkSheet = R"(
QToolBar { background: #2b2b2b; border: none; border-bottom: 1px solid #444444; spacing: 2px; }
QToolBar QToolButton { border: 1px solid transparent; padding: 3px; }
QToolBar QToolButton:hover { background: #3a4350; border-color: #5d7290; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #2f4866; }
QMenuBar { background: #2b2b2b; }
QStatusBar { background: #2b2b2b; border-top: 1px solid #444444; }
QStatusBar QLabel { border: 1px solid #4a4a4a; padding: 0 3px; }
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

// The same blue on near-black bars.
const char* UltraFlatDarkSheet = R"(
QToolBar { background: #1f1f1f; border: none; border-bottom: 1px solid #3a3a3a; spacing: 2px; }
QToolBar QToolButton { border: 1px solid transparent; padding: 3px; }
QToolBar QToolButton:hover { background: #24406b; border-color: #5b8ee0; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #2d5594; border-color: #5b8ee0; }
QMenuBar { background: #1f1f1f; }
QMenuBar::item:selected { background: #24406b; border: 1px solid #5b8ee0; }
QMenu::item:selected { background: #24406b; color: white; }
QStatusBar { background: #1f1f1f; border-top: 1px solid #3a3a3a; }
QStatusBar QLabel { border: none; border-right: 1px solid #3a3a3a; padding: 0 3px; }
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

// Night blue gradient bars; the orange hot tracking stays, dimmed.
const char* Office11DarkSheet = R"(
QMainWindow { background: #1a2740; }
QToolBar { border: none; spacing: 2px; padding: 2px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2c4266, stop:0.5 #22344f, stop:1 #16233a); }
QToolBar::separator { background: #4a6896; width: 1px; margin: 6px 4px; }
QToolBar QToolButton { border: 1px solid transparent; padding: 3px; }
QToolBar QToolButton:hover { border-color: #e0a040;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6b5424, stop:1 #8a5a1c); }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { border-color: #e0a040;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8a5a1c, stop:1 #a8581c); }
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a3f60, stop:1 #1f3150); }
QMenuBar::item:selected { border: 1px solid #e0a040;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6b5424, stop:1 #8a5a1c); }
QMenu::item:selected { background: #6b5424; color: white; }
QStatusBar { color: #c4daf9;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #22344f, stop:1 #16233a); }
QStatusBar QLabel { border: none; border-right: 1px solid #4a6896; padding: 0 3px; color: #c4daf9; }
)";

// A painted look: its colours and bars for a light desktop and for a dark one.
struct PaintedLook {
  // Which scheme is used is decided at apply time by NativeIsDark, not stored per look.
  Scheme light, dark;
  // The sheets are string literals with static storage, so these pointers stay valid for the whole
  // run.
  const char* lightSheet;
  const char* darkSheet;
};

// Each brace list fills Scheme in field order: window, base, alternate, button, text, highlight,
// highlightText, mid, dark, light.
const PaintedLook FlatLook{{"#f2f2f2", "#ffffff", "#f7f7f7", "#f2f2f2", "#1e1e1e", "#3671cc",
                            "#ffffff", "#c4c4c4", "#9a9a9a", "#ffffff"},
                           {"#2b2b2b", "#1e1e1e", "#262626", "#333333", "#e6e6e6", "#3671cc",
                            "#ffffff", "#4a4a4a", "#1a1a1a", "#3c3c3c"},
                           FlatSheet,
                           FlatDarkSheet};
// Both variants share the same highlight colour; only the bars and backgrounds change between
// light and dark.
const PaintedLook UltraFlatLook{{"#fbfbfb", "#ffffff", "#f5f8fc", "#f7f7f7", "#000000", "#316ac5",
                                 "#ffffff", "#c8c8c8", "#a0a0a0", "#ffffff"},
                                {"#1f1f1f", "#141414", "#1b1f26", "#262626", "#ffffff", "#316ac5",
                                 "#ffffff", "#3a3a3a", "#101010", "#333333"},
                                UltraFlatSheet,
                                UltraFlatDarkSheet};
// As with the other looks, the light scheme comes first, then the dark one, then their two sheets.
const PaintedLook Office11Look{{"#dbe7f8", "#ffffff", "#eef4fd", "#e3effe", "#0b1f44", "#316ac5",
                                "#ffffff", "#9ebbe6", "#6a8ccb", "#f4f8ff"},
                               {"#1c2a3f", "#111b2b", "#18253a", "#22344f", "#e3effe", "#316ac5",
                                "#ffffff", "#3b5680", "#0d1626", "#2d4569"},
                               Office11Sheet,
                               Office11DarkSheet};

// Makes a new style object on every call. QApplication::setStyle takes ownership of the style it
// is given.
QStyle* FusionStyle() { return QStyleFactory::create("Fusion"); }

// The desktop's theme is dark when its windows are darker than their text.
bool NativeIsDark() {
  // Reads the remembered desktop palette, not the application's current one. After a painted look
  // has been applied, the current palette is the look's own and would say nothing about the
  // desktop. Example: window lightness 0.17 against text 0.9 gives dark.
  const QPalette& palette = Native().palette;
  return palette.color(QPalette::Window).lightnessF() <
         palette.color(QPalette::WindowText).lightnessF();
}

// The dark flag is computed once, so the palette and the style sheet always come from the same
// variant.
void ApplyPainted(QApplication& app, const PaintedLook& look) {
  const bool dark = NativeIsDark();
  QApplication::setStyle(FusionStyle());
  QApplication::setPalette(PaletteOf(dark ? look.dark : look.light, dark));
  app.setStyleSheet(dark ? look.darkSheet : look.lightSheet);
}

}  // namespace

// The number is clamped to the enum's range: -5 gives Flat, 7 gives Office11, 2 gives UltraFlat.
// The values are the enum's own, not menu order, so Standard is 1.
TLookAndFeel LookFromNumber(int number) {
  return static_cast<TLookAndFeel>(std::clamp(number, 0, 3));
}

// Only the first call captures anything. Later calls return at once, so the desktop's look is
// never overwritten by a look this code applied.
void RememberNativeLook() {
  NativeLook& native = Native();
  if (native.known) return;
  // Kept so the Standard look can later recreate the desktop's style by name.
  native.styleName = QApplication::style()->name();
  native.palette = QApplication::palette();
  native.known = true;
}

// RememberNativeLook is called first so that known is set. Otherwise a later capture would replace
// this palette with the application's current one. Only the record changes here; the screen
// changes at the next ApplyLook.
void RememberNativePalette(const QPalette& palette) {
  RememberNativeLook();
  Native().palette = palette;
}

// Capturing first means the very first ApplyLook records the desktop's look before replacing it.
void ApplyLook(TLookAndFeel look) {
  RememberNativeLook();
  // Without a QApplication instance nothing is applied, and the current look is not updated
  // either.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  Current() = look;
  switch (look) {
    case TLookAndFeel::Standard: {
      // The desktop's own drawing: the only look that uses it.
      QStyle* native = QStyleFactory::create(Native().styleName);
      QApplication::setStyle(native ? native : FusionStyle());
      QApplication::setPalette(Native().palette);
      // An empty sheet clears the bar colours a painted look may have set.
      app->setStyleSheet({});
      break;
    }
    case TLookAndFeel::Flat:
      ApplyPainted(*app, FlatLook);
      break;
    case TLookAndFeel::UltraFlat:
      ApplyPainted(*app, UltraFlatLook);
      break;
    case TLookAndFeel::Office11:
      ApplyPainted(*app, Office11Look);
      break;
  }
}

// Reports the last requested look, including one requested when no QApplication existed.
TLookAndFeel CurrentLook() { return Current(); }

}  // namespace kivra
