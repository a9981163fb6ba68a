// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/float_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "widgets/widget_beep.h"

namespace kivra {
namespace {

// Each test swaps the beep for a counter. TearDown puts the previous handler back, so later tests
// get the normal beep again.
class FloatEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetBeepHandler([this] { ++beeps_; });
  }
  void TearDown() override { SetBeepHandler(previous_); }

  static void LoseFocus(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
  }
  // A delta of 120 is one wheel notch.
  static void Wheel(QWidget* w, int delta) {
    QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
  }

  int beeps_ = 0;
  BeepHandler previous_;
};

// The percentage field of the batch dialog.
TEST_F(FloatEditTest, PercentageFieldStepsAndKeepsItsRange) {
  // Up/Down step by 1, PageUp/PageDown by 10, a wheel notch by 1, and Ctrl+PageUp/PageDown jump to
  // the limits. Trace: 100 → 101 → 99 → 109 → 89 → 90 → 89 → 500 → 5. A step past a limit stays at
  // that limit without a beep.
  TFloatEdit edit;
  edit.SetRange(5, 500);
  edit.SetValue(100);
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(edit.text(), "101");
  QTest::keyClick(&edit, Qt::Key_Down);
  QTest::keyClick(&edit, Qt::Key_Down);
  EXPECT_EQ(edit.text(), "99");
  QTest::keyClick(&edit, Qt::Key_PageUp);
  EXPECT_EQ(edit.text(), "109");
  QTest::keyClick(&edit, Qt::Key_PageDown);
  QTest::keyClick(&edit, Qt::Key_PageDown);
  EXPECT_EQ(edit.text(), "89");
  Wheel(&edit, 120);
  EXPECT_EQ(edit.text(), "90");
  Wheel(&edit, -120);
  EXPECT_EQ(edit.text(), "89");
  QTest::keyClick(&edit, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "500");
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(edit.text(), "500");
  QTest::keyClick(&edit, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "5");
  QTest::keyClick(&edit, Qt::Key_PageDown);
  EXPECT_EQ(edit.text(), "5");
  EXPECT_EQ(beeps_, 0);
}

// Empty text counts as 0 and the field then shows "0". Losing focus clamps into the range: 0
// becomes 5, 9999 becomes 500, and 42 stays.
TEST_F(FloatEditTest, EmptyFieldReadsZeroAndClampsWhenLeft) {
  TFloatEdit edit;
  edit.SetRange(5, 500);
  edit.setText("");
  EXPECT_EQ(edit.Value(), 0.0);
  EXPECT_EQ(edit.text(), "0");
  LoseFocus(&edit);
  EXPECT_EQ(edit.text(), "5");

  edit.setText("9999");
  LoseFocus(&edit);
  EXPECT_EQ(edit.text(), "500");
  edit.setText("42");
  LoseFocus(&edit);
  EXPECT_EQ(edit.text(), "42");
}

// With no range set, losing focus keeps even a large negative value.
TEST_F(FloatEditTest, FieldWithoutRangeKeepsAnyValue) {
  TFloatEdit edit;
  edit.SetValue(-123456);
  LoseFocus(&edit);
  EXPECT_EQ(edit.text(), "-123456");
}

// Integer fields take digits and '-'. Float adds '.', scientific adds 'E', and hex takes a–f in
// either case. A refused key beeps once and leaves the text as it was. The cursor sits at the end,
// so an accepted key appends.
TEST_F(FloatEditTest, RefusedCharactersBeepAndChangeNothing) {
  struct Case {
    TValueType type;
    QString typed;
    bool accepted;
  };
  const Case cases[] = {
      {TValueType::vtInteger, "a", false},   {TValueType::vtInteger, "7", true},
      {TValueType::vtInteger, "-", true},    {TValueType::vtInteger, ".", false},
      {TValueType::vtFloat, ".", true},      {TValueType::vtFloat, "e", false},
      {TValueType::vtScientific, "E", true}, {TValueType::vtHex, "f", true},
      {TValueType::vtHex, "g", false},       {TValueType::vtHex, "C", true},
  };
  for (const Case& c : cases) {
    TFloatEdit edit;
    edit.SetValueType(c.type);
    edit.setText("1");
    edit.setCursorPosition(1);
    // The counter lives in the fixture, so it is reset for each case.
    beeps_ = 0;
    QTest::keyClicks(&edit, c.typed);
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(edit.text(), c.accepted ? "1" + c.typed : "1");
    EXPECT_EQ(beeps_, c.accepted ? 0 : 1);
  }
}

// With the editor disabled, the typed digit and the Backspace each beep (2 in total), and Cut
// leaves the text. Up still steps 12 to 13.
TEST_F(FloatEditTest, EditorDisabledAllowsStepsOnly) {
  TFloatEdit edit;
  edit.SetEditorEnabled(false);
  edit.setText("12");
  edit.setCursorPosition(2);
  QTest::keyClick(&edit, Qt::Key_3);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "12");
  EXPECT_EQ(beeps_, 2);
  edit.selectAll();
  QTest::keySequence(&edit, QKeySequence::Cut);
  EXPECT_EQ(edit.text(), "12");
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(edit.text(), "13");
}

// On a read-only field, each step attempt (key and wheel) beeps once instead of changing the
// value.
TEST_F(FloatEditTest, StepOnReadOnlyFieldOnlyBeeps) {
  TFloatEdit edit;
  edit.setReadOnly(true);
  edit.SetValue(4);
  QTest::keyClick(&edit, Qt::Key_Up);
  Wheel(&edit, 120);
  EXPECT_EQ(edit.text(), "4");
  EXPECT_EQ(beeps_, 2);
}

// Changed is emitted only when a step changes the value. 9 to 10 signals once, and Up at the
// maximum 10 signals nothing.
TEST_F(FloatEditTest, StepNotifiesOnceAndOnlyOnRealChange) {
  TFloatEdit edit;
  edit.SetRange(0, 10);
  edit.SetValue(9);
  QSignalSpy changed(&edit, &TFloatEdit::Changed);
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(changed.count(), 1);
  QTest::keyClick(&edit, Qt::Key_Up);  // already at the maximum
  EXPECT_EQ(changed.count(), 1);

  TFloatEdit hex;
  hex.SetValueType(TValueType::vtHex);
  hex.setText("1a");
  QSignalSpy hexChanged(&hex, &TFloatEdit::Changed);
  // A zero step only rewrites the text in upper case, and that rewrite must not emit Changed.
  hex.StepUp(0);  // "1A" differs only in letter case
  EXPECT_EQ(hex.text(), "1A");
  EXPECT_EQ(hexChanged.count(), 0);
}

// Each case reads the text as a value and writes it back. Text that cannot be parsed reads as 0.
// Floats print with the given number of decimals, but 255 gives the shortest form ("2.5"). Hex
// prints in upper case, and scientific uses a six-digit mantissa whatever the decimals.
TEST_F(FloatEditTest, ReadsAndWritesEachValueType) {
  struct Case {
    TValueType type;
    int decimals;
    QString text;
    double value;
    QString written;
  };
  const Case cases[] = {
      {TValueType::vtInteger, 2, "42", 42, "42"},
      {TValueType::vtInteger, 2, "4x", 0, "0"},
      {TValueType::vtFloat, 2, ".5", 0.5, "0.50"},
      {TValueType::vtFloat, 2, "-.25", -0.25, "-0.25"},
      {TValueType::vtFloat, 1, "3.", 3, "3.0"},
      {TValueType::vtFloat, 255, "2.50", 2.5, "2.5"},
      {TValueType::vtHex, 2, "1F", 31, "1F"},
      {TValueType::vtHex, 2, "zz", 0, "0"},
      {TValueType::vtScientific, 2, "1e3", 1000, "1.000000e+03"},
  };
  for (const Case& c : cases) {
    TFloatEdit edit;
    edit.SetValueType(c.type);
    edit.SetDecimal(c.decimals);
    edit.setText(c.text);
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_DOUBLE_EQ(edit.Value(), c.value);
    edit.SetValue(edit.Value());
    EXPECT_EQ(edit.text(), c.written);
  }
}

// ValueAsInteger rounds halves to even: 2.5 gives 2, 3.5 gives 4 and −2.5 gives −2. An integer
// field shows 2.5 the same way, as "2".
TEST_F(FloatEditTest, WholeNumberRoundsHalvesToEven) {
  TFloatEdit edit;
  edit.SetValueType(TValueType::vtFloat);
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {2.6, 3}};
  for (auto [value, whole] : cases) {
    edit.SetValue(value);
    EXPECT_EQ(edit.ValueAsInteger(), whole) << value;
  }
  TFloatEdit integer;
  integer.SetValue(2.5);
  EXPECT_EQ(integer.text(), "2");
}

// The edit does not consume Return, so the dialog's default button receives it and accepts the
// dialog.
TEST_F(FloatEditTest, EnterReachesTheDialogsDefaultButton) {
  QDialog dialog;
  auto* edit = new TFloatEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  dialog.show();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kivra
