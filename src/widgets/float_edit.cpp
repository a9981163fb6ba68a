// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/float_edit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "widgets/widget_beep.h"

namespace kivra {

namespace {

QString LocaleDecimalPoint() { return QLocale::system().decimalPoint(); }

// Characters below a space, and DEL, are not plain.
bool IsPlainChar(QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; }

}  // namespace

TFloatEdit::TFloatEdit(QWidget* parent) : QLineEdit(parent), binding_(new TBoundLabel(this)) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText("0");
  // A disabled field looks like a button face.
  QPalette p = palette();
  p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Button));
  setPalette(p);
  // textChanged also fires while WriteStepped writes its text. stepping_ hides that, so a step
  // emits Changed at most once, and only when the text really differs.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!stepping_) emit Changed();
  });
}

// The value is read with the old type and written back with the new one. For example, an integer
// field showing "255" that is switched to hex shows "FF" (after clamping, if a range is set).
void TFloatEdit::SetValueType(TValueType type) {
  const double value = Value();
  valueType_ = type;
  SetValue(value);
}

void TFloatEdit::SetRange(double minValue, double maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
}

void TFloatEdit::SetEditorEnabled(bool enabled) {
  editorEnabled_ = enabled;
  setAcceptDrops(enabled);
}

double TFloatEdit::Value() {
  // Because blank text is written back as "0", reading can fire textChanged and so Changed.
  if (text().trimmed().isEmpty()) setText("0");
  QString t = text();
  bool ok = false;
  double result = 0;
  switch (valueType_) {
    case TValueType::vtInteger:
      result = static_cast<double>(t.toLongLong(&ok, 10));
      break;
    case TValueType::vtHex:
      result = static_cast<double>(t.toLongLong(&ok, 16));
      break;
    case TValueType::vtFloat:
    case TValueType::vtScientific: {
      // The field takes the locale's decimal separator as well as ".".
      const QString point = LocaleDecimalPoint();
      // With a comma locale, "-,5" becomes "-.5" and then "-0.5". A trailing point, as in "3.", is
      // dropped before the C locale parses the text.
      if (point != ".") t.replace(point, ".");
      if (t.startsWith('.')) t.prepend('0');
      if (t.startsWith("-.")) t.insert(1, '0');
      if (t.endsWith('.')) t.chop(1);
      result = QLocale::c().toDouble(t, &ok);
      break;
    }
  }
  // Text that does not parse, such as "--3", reads as 0.
  return ok ? result : 0.0;
}

// In the default rounding mode, halves go to even: 2.5 gives 2 and 3.5 gives 4.
int TFloatEdit::ValueAsInteger() { return static_cast<int>(std::nearbyint(Value())); }

double TFloatEdit::Clamp(double value) const {
  if (!HasRange()) return value;
  // The bounds may be given in either order. When they are equal there is no range, so the value
  // passes unclamped.
  return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

QString TFloatEdit::FormatValue(double value) const {
  switch (valueType_) {
    case TValueType::vtInteger:
      return QString::number(static_cast<qlonglong>(std::nearbyint(value)));
    case TValueType::vtHex: {
      const auto whole = static_cast<qlonglong>(std::nearbyint(value));
      if (whole < 0) return QString::number(static_cast<quint32>(whole), 16).toUpper();
      return QString::number(whole, 16).toUpper();
    }
    case TValueType::vtFloat: {
      // A count of 255 or more means as many decimals as needed: 15 fixed places, then trailing
      // zeros and a bare point are cut, so 2.5 shows "2.5" and 3.0 shows "3". A negative count
      // shows no decimals.
      if (decimal_ >= 255) {
        QString t = QString::number(value, 'f', 15);
        while (t.contains('.') && t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
        return t;
      }
      return QString::number(value, 'f', std::max(0, decimal_));
    }
    case TValueType::vtScientific:
      // There are always six digits after the point; 1234.5 gives "1.234500e+03".
      return QString::number(value, 'e', 6);
  }
  return {};
}

void TFloatEdit::SetValue(double value) { setText(FormatValue(Clamp(value))); }

void TFloatEdit::WriteStepped(double value) {
  if (isReadOnly()) {
    WidgetBeep();
    return;
  }
  const QString before = text();
  stepping_ = true;
  SetValue(value);
  stepping_ = false;
  // Case is ignored, so hex text that differs only in letter case does not count as a change.
  if (text().compare(before, Qt::CaseInsensitive) != 0) emit Changed();
}

void TFloatEdit::StepUp(double step) {
  if (isReadOnly()) {
    WidgetBeep();
    return;
  }
  // SetValue clamps the sum. With value 95, range 0..100 and page size 10, PageUp gives 100. With
  // no range there is no limit.
  WriteStepped(Value() + step);
}

bool TFloatEdit::IsValidChar(QChar c) const {
  // Control characters such as Backspace or Tab always pass, so they never beep here.
  if (!IsPlainChar(c)) return true;
  if (!editorEnabled_) return false;
  if (c.isDigit() && c.unicode() < 0x80) return true;
  if (c == '+' || c == '-') return true;
  const QString s(c);
  switch (valueType_) {
    case TValueType::vtInteger:
      return false;
    case TValueType::vtFloat:
      return s == "." || s == LocaleDecimalPoint();
    case TValueType::vtScientific:
      return s == "." || s == "E" || s == "e" || s == LocaleDecimalPoint();
    case TValueType::vtHex:
      return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || s == LocaleDecimalPoint();
  }
  return false;
}

void TFloatEdit::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Up:
      StepUp(increment_);
      return event->accept();
    case Qt::Key_Down:
      StepDown(increment_);
      return event->accept();
    case Qt::Key_PageUp:
      // With Ctrl, the value jumps straight to a bound. With no range set, both bounds are 0, so
      // the field becomes 0.
      if (ctrl)
        WriteStepped(maxValue_);
      else
        StepUp(pageSize_);
      return event->accept();
    case Qt::Key_PageDown:
      if (ctrl)
        WriteStepped(minValue_);
      else
        StepDown(pageSize_);
      return event->accept();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // The dialog's default and cancel buttons act on these.
      return event->ignore();
    default:
      break;
  }
  // Paste and cut carry no typed text, so they are checked before the character filter. When
  // editing is not allowed they are swallowed without a beep.
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
    if (!CanEditText()) return event->accept();
    return QLineEdit::keyPressEvent(event);
  }
  if (!editorEnabled_ && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
    WidgetBeep();
    return event->accept();
  }
  const QString typed = event->text();
  // Keys held with Ctrl or Alt skip the filter so shortcuts still work. One refused character
  // refuses the whole key press.
  if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    for (QChar c : typed) {
      if (!IsValidChar(c)) {
        WidgetBeep();
        return event->accept();
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TFloatEdit::wheelEvent(QWheelEvent* event) {
  // When enabled, each wheel event steps once by the increment, whatever the size of its delta. A
  // purely horizontal scroll has a y delta of 0, so it changes nothing but is still accepted.
  if (!isEnabled()) return QLineEdit::wheelEvent(event);
  const int delta = event->angleDelta().y();
  if (delta > 0)
    StepUp(increment_);
  else if (delta < 0)
    StepDown(increment_);
  event->accept();
}

void TFloatEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Only Tab, Shift+Tab or a shortcut, such as the bound label's access key, selects or deselects.
  // Other focus reasons, such as a mouse click, are left to QLineEdit.
  const bool fromKeyboard = event->reason() == Qt::TabFocusReason ||
                            event->reason() == Qt::BacktabFocusReason ||
                            event->reason() == Qt::ShortcutFocusReason;
  if (!fromKeyboard) return;
  if (autoSelect_)
    selectAll();
  else
    deselect();
}

void TFloatEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only an out-of-range value is rewritten, clamped. An in-range text such as "007" keeps its
  // form.
  if (!HasRange()) return;
  const double value = Value();
  if (value != Clamp(value)) SetValue(value);
}

void TFloatEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // The actions to block are found by their object names.
  if (!CanEditText()) {
    for (QAction* action : menu->actions()) {
      const QString name = action->objectName();
      if (name == "edit-paste" || name == "edit-cut" || name == "edit-delete")
        action->setEnabled(false);
    }
  }
  // popup returns at once, so the menu deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TFloatEdit::mousePressEvent(QMouseEvent* event) {
  // The selection paste of X11 is a paste like any other.
  if (event->button() == Qt::MiddleButton && !CanEditText()) return event->accept();
  QLineEdit::mousePressEvent(event);
}

}  // namespace kivra
