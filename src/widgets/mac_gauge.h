// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress bar of the progress window: a rounded, shaded bar with its
// percentage on top, or moving stripes when the amount is unknown.

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <array>

namespace kivra {

enum class TGaugeOrientation { goHoriz, goVert };
enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TMacGauge : public QWidget {
  Q_OBJECT
 public:
  explicit TMacGauge(QWidget* parent = nullptr);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // Min is at least 0; Max is at least Min.
  void SetMin(int value);
  void SetMax(int value);
  // Ignored when equal to the current position or outside Min..Max.
  void SetPosition(int value);

  TGaugeOrientation Orientation() const { return orientation_; }
  void SetOrientation(TGaugeOrientation orientation);
  bool ShowPercent() const { return showPercent_; }
  void SetShowPercent(bool value);
  bool Indeterminate() const { return indeterminate_; }
  void SetIndeterminate(bool value);
  int IndeterminateInterval() const { return interval_; }
  void SetIndeterminateInterval(int milliseconds);
  // Invalid colour: the system's highlight colour.
  QColor GaugeColor() const;
  void SetGaugeColor(const QColor& color);
  void SetBevelInner(TBevelCut cut);
  void SetBevelOuter(TBevelCut cut);
  void SetBorderWidth(int width);

  // The text drawn over the bar, "" when none.
  QString PercentText() const;
  // Three lighter and two darker shades of the gauge colour, lightest first.
  struct Shades {
    std::array<QColor, 3> lighter;  // [0] one step lighter ... [2] lightest
    std::array<QColor, 2> darker;   // [0] one step darker, [1] two steps
  };
  static Shades MakeShades(const QColor& base);
  // Length in pixels of the filled part for an inside length.
  int FilledLength(int length) const;
  int StripeOffset() const { return stripeOffset_; }
  // One tick of the stripe timer: the stripes move on by one pixel.
  void AdvanceStripes();

  QSize sizeHint() const override { return {100, 22}; }

 signals:
  void OnChange();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect DrawFrame(QPainter& p) const;
  void DrawBar(QPainter& p, const QRect& bar) const;
  void DrawStripes(QPainter& p, const QRect& inside) const;

  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  TGaugeOrientation orientation_ = TGaugeOrientation::goHoriz;
  bool showPercent_ = true;
  bool indeterminate_ = false;
  int interval_ = 25;
  QColor gaugeColor_;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  TBevelCut bevelOuter_ = TBevelCut::bvLowered;
  int borderWidth_ = 0;
  Shades shades_;
  int stripeOffset_ = 0;
  QTimer timer_;
};

}  // namespace kivra
