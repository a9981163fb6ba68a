// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/labeled_color_box.h"

#include <gtest/gtest.h>

namespace kivra {
namespace {

// Colours use 0x00BBGGRR. The test uses 0xFF00000F for the button-face system colour. An unlisted
// value selects the Custom entry at index 0 but keeps its exact value. DrawnColor swaps the bytes
// to RGB, giving red 0x56, green 0x34 and blue 0x12.
TEST(LabeledColorBoxTest, SelectsListedColoursAndPutsOthersIntoCustom) {
  TLabeledColorBox box;
  box.SetStyle(cbCustomColor | cbStandardColors | cbExtendedColors | cbSystemColors);
  EXPECT_EQ(box.itemText(0), "Custom...");
  box.SetSelected(0x0000FF);  // red in the 0x00BBGGRR encoding
  EXPECT_EQ(box.currentText(), "Red");
  box.SetSelected(static_cast<TColorValue>(0xFF00000F));  // button face
  EXPECT_EQ(box.currentText(), "Button Face");
  box.SetSelected(0x123456);
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(box.Selected(), 0x123456);
  EXPECT_EQ(box.DrawnColor(0), QColor(0x56, 0x34, 0x12));
}

// Activating Custom passes the chooser the current colour. An accepted choice is stored as 10 | 20
// << 8 | 30 << 16 = 0x1E140A, and a cancelled one keeps the previous value.
TEST(LabeledColorBoxTest, CustomEntryTakesTheChosenColour) {
  TLabeledColorBox box;
  box.SetStyle(cbCustomColor | cbStandardColors);
  QColor offered;
  TLabeledColorBox::SetColorChooser([&](QWidget*, QColor& color) {
    offered = color;
    color = QColor(10, 20, 30);
    return true;
  });
  box.SetSelected(0x0000FF);
  box.setCurrentIndex(0);
  // Emitting activated stands in for the user picking the entry.
  emit box.activated(0);
  EXPECT_EQ(box.Selected(), 10 | (20 << 8) | (30 << 16));

  TLabeledColorBox::SetColorChooser([](QWidget*, QColor&) { return false; });
  emit box.activated(0);
  EXPECT_EQ(box.Selected(), 10 | (20 << 8) | (30 << 16));
}

}  // namespace
}  // namespace kivra
