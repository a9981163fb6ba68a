// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/button_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace kivra {
namespace {

// Alt+Down fires the same ButtonClick as the button. It is blocked on a read-only field unless
// AlwaysEnable is set, and with no button (width 0) it never fires. The text is never altered.
TEST(ButtonEditTest, ClickKeyFiresLikeTheButton) {
  struct Case {
    const char* name;
    bool readOnly;
    bool alwaysEnable;
    int buttonWidth;
    int clicks;
  };
  const Case cases[] = {
      {"writable", false, false, 21, 1},
      {"read-only", true, false, 21, 0},
      {"read-only, always enabled", true, true, 21, 1},
      {"no button", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TButtonEdit edit;
    edit.SetReadOnly(c.readOnly);
    edit.SetAlwaysEnable(c.alwaysEnable);
    edit.SetButtonWidth(c.buttonWidth);
    edit.setText("folder");
    QSignalSpy clicked(&edit, &TButtonEdit::ButtonClick);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), c.clicks);
    EXPECT_EQ(edit.text(), "folder");
    // A real mouse click must fire exactly as often as the key did, doubling the count. The
    // read-only case still expects 0.
    if (c.buttonWidth > 0) {
      edit.resize(200, 24);
      edit.show();
      QTest::mouseClick(edit.Button(), Qt::LeftButton);
      EXPECT_EQ(clicked.count(), 2 * c.clicks);
    }
  }
}

// SetClickKey replaces Alt+Down rather than adding a second key.
TEST(ButtonEditTest, OtherClickKeyReplacesAltDown) {
  TButtonEdit edit;
  edit.SetClickKey(QKeySequence(Qt::Key_F4));
  QSignalSpy clicked(&edit, &TButtonEdit::ButtonClick);
  QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(clicked.count(), 0);
  QTest::keyClick(&edit, Qt::Key_F4);
  EXPECT_EQ(clicked.count(), 1);
}

// Typing is refused when direct input is off. It is also refused when the field is read-only, even
// after direct input is back on.
TEST(ButtonEditTest, TypingNeedsDirectInputAndAWritableField) {
  TButtonEdit edit;
  QTest::keyClicks(&edit, "ab");
  EXPECT_EQ(edit.text(), "ab");
  edit.SetDirectInput(false);
  QTest::keyClicks(&edit, "cd");
  EXPECT_EQ(edit.text(), "ab");
  edit.SetDirectInput(true);
  edit.SetReadOnly(true);
  QTest::keyClicks(&edit, "ef");
  EXPECT_EQ(edit.text(), "ab");
}

// The 21-pixel button lies within 4 pixels of the right edge, 200 − 21 − 4 = 175. A right text
// margin equal to the button width keeps typed text out from under it.
TEST(ButtonEditTest, ButtonSitsInsideTheRightEdgeAndTextNeverRunsUnderIt) {
  TButtonEdit edit;
  edit.SetGlyphKind(TGlyphKind::gkEllipsis);
  edit.resize(200, 24);
  edit.show();
  const QRect button = edit.Button()->geometry();
  EXPECT_EQ(button.width(), 21);
  EXPECT_LE(button.right(), edit.width() - 1);
  EXPECT_GE(button.left(), 200 - 21 - 4);
  EXPECT_EQ(edit.textMargins().right(), 21);
}

TEST(ButtonEditTest, DroppedFileReplacesTheTextOfAWritableField) {
  // An enter event is sent before the drop, as in a real drag.
  auto drop = [](TButtonEdit& edit) {
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile("/pictures/first.png"), QUrl::fromLocalFile("/pictures/second.png")});
    edit.show();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &event);
  };
  TButtonEdit writable;
  writable.setText("old");
  drop(writable);
  // Of two dropped files, only the first path is used.
  EXPECT_EQ(writable.text(), "/pictures/first.png");

  TButtonEdit readOnly;
  readOnly.setText("old");
  readOnly.SetReadOnly(true);
  drop(readOnly);
  EXPECT_EQ(readOnly.text(), "old");

  TButtonEdit refusing;
  refusing.setText("old");
  refusing.SetAcceptFiles(false);
  drop(refusing);
  // This only checks that the dropped path was not taken, not that "old" survived.
  EXPECT_NE(refusing.text(), "/pictures/first.png");
}

}  // namespace
}  // namespace kivra
