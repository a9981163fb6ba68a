// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mac_gauge.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>

namespace kivra {
namespace {

// With the default range of 0..100, 150 and −1 are ignored, and setting the same 37 again emits no
// second OnChange.
TEST(MacGaugeTest, PositionOutsideTheRangeOrUnchangedIsIgnored) {
  TMacGauge gauge;
  QSignalSpy changed(&gauge, &TMacGauge::OnChange);
  gauge.SetPosition(37);
  EXPECT_EQ(gauge.PercentText(), "37%");
  EXPECT_EQ(changed.count(), 1);
  gauge.SetPosition(150);
  gauge.SetPosition(-1);
  gauge.SetPosition(37);
  EXPECT_EQ(gauge.Position(), 37);
  EXPECT_EQ(gauge.PercentText(), "37%");
  EXPECT_EQ(changed.count(), 1);
  gauge.SetPosition(100);
  EXPECT_EQ(gauge.PercentText(), "100%");
}

// Min cannot go below 0. A Max below Min becomes Min, so 10 and 0 both leave 20. PercentText and
// FilledLength scale differently, as the two checks below show.
TEST(MacGaugeTest, RangeRules) {
  TMacGauge gauge;
  gauge.SetMin(-5);
  EXPECT_EQ(gauge.Min(), 0);
  gauge.SetMin(20);
  gauge.SetMax(10);
  EXPECT_EQ(gauge.Max(), 20);
  gauge.SetMax(0);
  EXPECT_EQ(gauge.Max(), 20);
  gauge.SetMax(200);
  gauge.SetPosition(50);
  EXPECT_EQ(gauge.PercentText(), "25%");  // position over Max, whatever Min is
  EXPECT_EQ(gauge.FilledLength(90), 15);  // (50 - 20) / (200 - 20) of 90 pixels
}

// The percent text is blank when ShowPercent is off or the gauge is indeterminate.
TEST(MacGaugeTest, TextOnlyWhenShowingPercentAndNotIndeterminate) {
  TMacGauge gauge;
  gauge.SetPosition(50);
  gauge.SetShowPercent(false);
  EXPECT_EQ(gauge.PercentText(), "");
  gauge.SetShowPercent(true);
  gauge.SetIndeterminate(true);
  EXPECT_EQ(gauge.PercentText(), "");
}

// Each shade moves every channel 32 further from the previous shade, and a channel that would
// leave 0..255 keeps its last value. For example, red goes 200 → 232 and stays there, since 264 is
// too high, and blue stays at 20 when darkening.
TEST(MacGaugeTest, ShadesStepBy32AndStopAtTheLimits) {
  const auto shades = TMacGauge::MakeShades(QColor(200, 100, 20));
  EXPECT_EQ(shades.lighter[0], QColor(232, 132, 52));
  EXPECT_EQ(shades.lighter[1], QColor(232, 164, 84));
  EXPECT_EQ(shades.lighter[2], QColor(232, 196, 116));
  EXPECT_EQ(shades.darker[0], QColor(168, 68, 20));
  EXPECT_EQ(shades.darker[1], QColor(136, 36, 20));
}

// Only the middle row is sampled. x = 20 lies inside the 37 % fill and x = 150 outside it. The
// bound 2 + 0.37 × 197 ≈ 75 assumes the inside starts at x = 2 and is 197 pixels wide.
TEST(MacGaugeTest, PaintsTheFilledPartFromTheLeft) {
  TMacGauge gauge;
  gauge.resize(200, 22);
  gauge.SetShowPercent(false);
  gauge.SetGaugeColor(QColor(0, 64, 160));
  gauge.SetPosition(37);
  const QImage image = gauge.grab().toImage();
  const QColor base = gauge.palette().color(QPalette::Base);
  const int y = image.height() / 2;
  EXPECT_NE(image.pixelColor(20, y), base);
  EXPECT_EQ(image.pixelColor(150, y), base);
  // The end of the bar lies near 37 % of the inside.
  int end = 0;
  for (int x = 1; x < image.width() - 1; ++x)
    if (image.pixelColor(x, y) != base) end = x;
  EXPECT_NEAR(end, 2 + 0.37 * 197, 3);
}

// The stripe offset wraps at 20, so after 25 advances it is 25 mod 20 = 5, and it never reaches
// 20.
TEST(MacGaugeTest, StripeCounterRunsFromZeroToNineteen) {
  TMacGauge gauge;
  gauge.SetIndeterminateInterval(1);
  gauge.SetIndeterminate(true);
  EXPECT_EQ(gauge.StripeOffset(), 0);
  int seen = 0;
  for (int i = 0; i < 25; ++i) {
    gauge.AdvanceStripes();
    seen = gauge.StripeOffset();
    EXPECT_LT(seen, 20);
  }
  EXPECT_EQ(seen, 5);
}

}  // namespace
}  // namespace kivra
