// SPDX-License-Identifier: GPL-3.0-or-later
// The looks on a light and on a dark desktop: text stays readable on the
// colours each look paints.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "ui/looks.h"

namespace kivra {
namespace {

// Contrast ratio of two colours as the web's accessibility guidelines define it.
double Luminance(const QColor& colour) {
  // Turns a channel in 0..1 into linear light; values up to 0.03928 lie on the curve's straight
  // part.
  auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights sum to 1, so white gives 1 and black 0.
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 offsets keep the ratio finite at black: white on black gives 1.05 / 0.05 = 21, and
  // the test asks for at least 4.5.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A palette as a light or dark desktop might hand over, each text role set against its background.
QPalette DesktopPalette(bool dark) {
  QPalette palette(dark ? QColor("#353535") : QColor("#efefef"),
                   dark ? QColor("#2a2a2a") : QColor("#ffffff"));
  palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
  palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
  palette.setColor(QPalette::ButtonText, dark ? Qt::white : Qt::black);
  palette.setColor(QPalette::Base, dark ? QColor("#1e1e1e") : Qt::white);
  palette.setColor(QPalette::Highlight, QColor("#2a5fa8"));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

class LooksTest : public ::testing::TestWithParam<bool> {
 protected:
  // Restores the palette the application had when the fixture was built, and the standard look, so
  // later tests see neither change.
  void TearDown() override {
    RememberNativePalette(saved_);
    ApplyLook(TLookAndFeel::Standard);
  }
  QPalette saved_ = QApplication::palette();
};

TEST_P(LooksTest, EveryLookFollowsTheDesktopsSchemeWithReadableText) {
  const bool dark = GetParam();
  // Each look is applied on top of this palette, taken as the desktop's own.
  RememberNativePalette(DesktopPalette(dark));
  const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
      {QPalette::Text, QPalette::Base},
      {QPalette::WindowText, QPalette::Window},
      {QPalette::ButtonText, QPalette::Button},
      {QPalette::HighlightedText, QPalette::Highlight}};
  for (auto look : {TLookAndFeel::Flat, TLookAndFeel::Standard, TLookAndFeel::UltraFlat,
                    TLookAndFeel::Office11}) {
    SCOPED_TRACE(static_cast<int>(look));
    ApplyLook(look);
    const QPalette palette = QApplication::palette();
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // On a dark desktop the window must be darker than its text, on a light one lighter.
    EXPECT_EQ(window.lightnessF() < text.lightnessF(), dark)
        << window.name().toStdString() << " under " << text.name().toStdString();
    for (const auto& [fore, back] : pairs)
      EXPECT_GE(Contrast(palette.color(fore), palette.color(back)), 4.5) << fore << " on " << back;
  }
}

// Runs the test once as Light and once as Dark.
INSTANTIATE_TEST_SUITE_P(Desktop, LooksTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace kivra
