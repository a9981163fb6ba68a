// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bound_label.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "widgets/labeled_combo_box.h"

namespace kivra {
namespace {

// The default gap is 3 pixels. Above puts the label at 100 − h − 3, and below at 100 + 20 + 3 =
// 123. Left puts it at 100 − w − 3, and right at 100 + 80 + 3 = 183, both centred vertically by
// (20 − h) / 2.
TEST(BoundLabelTest, PlacesTheLabelOnEachSide) {
  QWidget window;
  TLabeledComboBox box(&window);
  window.show();
  box.setGeometry(100, 100, 80, 20);
  box.Binding()->SetText("&Quality");
  QLabel* label = box.SubLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->objectName(), "SubLabel");
  // With the box as buddy, the "&Q" mnemonic moves focus to the box.
  EXPECT_EQ(label->buddy(), &box);
  const int w = label->width(), h = label->height();
  struct Case {
    TLabelPosition position;
    QPoint at;
  };
  const Case cases[] = {
      {TLabelPosition::lpAbove, {100, 100 - h - 3}},
      {TLabelPosition::lpBelow, {100, 123}},
      {TLabelPosition::lpLeft, {100 - w - 3, 100 + (20 - h) / 2}},
      {TLabelPosition::lpRight, {183, 100 + (20 - h) / 2}},
  };
  for (const Case& c : cases) {
    box.Binding()->SetPosition(c.position);
    EXPECT_EQ(label->pos(), c.at) << static_cast<int>(c.position);
  }
  // The position is still lpRight from the last loop pass. The new gap of 10 and the move both
  // reposition the label: 50 + 80 + 10 = 140.
  box.Binding()->SetSpacing(10);
  box.move(50, 60);
  EXPECT_EQ(label->pos(), QPoint(50 + 80 + 10, 60 + (20 - h) / 2));
}

// The label copies the box's enabled and visible state whenever the box changes.
TEST(BoundLabelTest, FollowsEnabledAndVisibleState) {
  QWidget window;
  TLabeledComboBox box(&window);
  window.show();
  QLabel* label = box.SubLabel();
  EXPECT_TRUE(label->isVisible());
  box.setEnabled(false);
  EXPECT_FALSE(label->isEnabled());
  box.setEnabled(true);
  EXPECT_TRUE(label->isEnabled());
  box.hide();
  EXPECT_FALSE(label->isVisible());
  box.show();
  EXPECT_TRUE(label->isVisible());
}

}  // namespace
}  // namespace kivra
