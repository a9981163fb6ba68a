// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mac_gauge.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "texts/widget_texts.h"

namespace kivra {

namespace {

// This is both the stripe spacing in pixels and the number of timer ticks in one cycle of
// stripeOffset_.
constexpr int StripePeriod = 20;

// A channel moves by 32 or stays as it is, never clipping: Lighter leaves 230 at 230, and Darker
// leaves 20 at 20.
int Lighter(int c) { return c + 32 < 256 ? c + 32 : c; }
int Darker(int c) { return c < 32 ? c : c - 32; }

// Draws a one-pixel frame: light at top-left and dark at bottom-right when raised, the reverse
// when lowered. It then shrinks r by one pixel on each side, so the next frame or the fill goes
// inside. bvNone leaves r unchanged.
void DrawBevel(QPainter& p, QRect& r, TBevelCut cut, const QPalette& pal) {
  if (cut == TBevelCut::bvNone) return;
  const QColor topLeft = pal.color(cut == TBevelCut::bvLowered ? QPalette::Dark : QPalette::Light);
  const QColor bottomRight =
      pal.color(cut == TBevelCut::bvLowered ? QPalette::Light : QPalette::Dark);
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  r.adjust(1, 1, -1, -1);
}

}  // namespace

TMacGauge::TMacGauge(QWidget* parent) : QWidget(parent) {
  resize(100, 22);
  shades_ = MakeShades(GaugeColor());
  timer_.setInterval(interval_);
  connect(&timer_, &QTimer::timeout, this, &TMacGauge::AdvanceStripes);
}

void TMacGauge::SetMin(int value) {
  // The minimum is never below 0. Raising it above the maximum lifts the maximum too. The position
  // is not adjusted, so it can end up outside the range.
  min_ = std::max(value, 0);
  if (max_ < min_) max_ = min_;
  update();
}

void TMacGauge::SetMax(int value) {
  max_ = std::max(value, min_);
  update();
}

void TMacGauge::SetPosition(int value) {
  // A value that is unchanged or out of range is ignored without notice. repaint paints at once,
  // before OnChange is emitted.
  if (value == position_ || value < min_ || value > max_) return;
  position_ = value;
  repaint();
  emit OnChange();
}

void TMacGauge::SetOrientation(TGaugeOrientation orientation) {
  orientation_ = orientation;
  update();
}

void TMacGauge::SetShowPercent(bool value) {
  showPercent_ = value;
  update();
}

void TMacGauge::SetIndeterminate(bool value) {
  indeterminate_ = value;
  // The stripe animation starts again from offset 0 each time this is called.
  stripeOffset_ = 0;
  if (value)
    timer_.start();
  else
    timer_.stop();
  update();
}

void TMacGauge::SetIndeterminateInterval(int milliseconds) {
  // Values below 1 become 1. setInterval also takes effect on a timer that is already running.
  interval_ = std::max(1, milliseconds);
  timer_.setInterval(interval_);
}

QColor TMacGauge::GaugeColor() const {
  return gaugeColor_.isValid() ? gaugeColor_ : palette().color(QPalette::Highlight);
}

void TMacGauge::SetGaugeColor(const QColor& color) {
  gaugeColor_ = color;
  shades_ = MakeShades(GaugeColor());
  update();
}

void TMacGauge::SetBevelInner(TBevelCut cut) {
  bevelInner_ = cut;
  update();
}

void TMacGauge::SetBevelOuter(TBevelCut cut) {
  bevelOuter_ = cut;
  update();
}

void TMacGauge::SetBorderWidth(int width) {
  borderWidth_ = std::max(0, width);
  update();
}

TMacGauge::Shades TMacGauge::MakeShades(const QColor& base) {
  Shades s;
  QColor c = base;
  // Each shade builds on the one before it. For example, a red channel of 200 gives 232 for
  // lighter[0], and then stays at 232, because 264 would pass 255.
  for (QColor& shade : s.lighter) {
    c = QColor(Lighter(c.red()), Lighter(c.green()), Lighter(c.blue()));
    shade = c;
  }
  c = base;
  for (QColor& shade : s.darker) {
    c = QColor(Darker(c.red()), Darker(c.green()), Darker(c.blue()));
    shade = c;
  }
  return s;
}

QString TMacGauge::PercentText() const {
  if (!showPercent_ || indeterminate_) return {};
  // The percentage is the position over the maximum, ignoring the minimum. Position 50 with
  // maximum 100 shows 50 even when the minimum is 20. A maximum of 0 gives 0.
  const double percent = max_ == 0 ? 0.0 : static_cast<double>(position_) / max_ * 100.0;
  return QString::fromStdString(FormatText(texts::GaugePercent, percent));
}

int TMacGauge::FilledLength(int length) const {
  // An empty range draws no bar. Otherwise the length is rounded: width 98, range 0..100 and
  // position 33 give 32.34, which becomes 32.
  if (max_ == min_) return 0;
  return static_cast<int>(
      std::nearbyint(static_cast<double>(length) * (position_ - min_) / (max_ - min_)));
}

void TMacGauge::AdvanceStripes() {
  stripeOffset_ = (stripeOffset_ + 1) % StripePeriod;
  repaint();
}

void TMacGauge::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The shades are rebuilt because, without an explicit gauge colour, they follow the palette's
  // Highlight colour.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    shades_ = MakeShades(GaugeColor());
}

QRect TMacGauge::DrawFrame(QPainter& p) const {
  // The rect is shrunk by one pixel so frame lines land on the last column and row. Then come the
  // outer bevel, the border gap and the inner bevel.
  QRect r = rect().adjusted(0, 0, -1, -1);
  DrawBevel(p, r, bevelOuter_, palette());
  r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  DrawBevel(p, r, bevelInner_, palette());
  return r;
}

void TMacGauge::DrawBar(QPainter& p, const QRect& bar) const {
  if (bar.width() <= 0 || bar.height() <= 0) return;
  const bool horizontal = orientation_ == TGaugeOrientation::goHoriz;
  p.fillRect(bar, shades_.lighter[2]);
  // Light along the leading edges, dark along the trailing ones: a rounded rod.
  QLinearGradient rod(bar.topLeft(), horizontal ? bar.bottomLeft() : bar.topRight());
  rod.setColorAt(0.0, shades_.lighter[1]);
  rod.setColorAt(0.35, shades_.lighter[2]);
  rod.setColorAt(0.65, shades_.lighter[0]);
  rod.setColorAt(1.0, GaugeColor());
  p.fillRect(bar.adjusted(1, 1, -1, -1), rod);
  p.setPen(shades_.darker[0]);
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The half-pixel inset puts the antialiased one-pixel outline on pixel centres.
  p.drawRoundedRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(shades_.darker[1]);
  // A darker line along the bottom or right edge stops 2 pixels short of each end, clear of the
  // rounded corners.
  if (horizontal)
    p.drawLine(bar.left() + 2, bar.bottom(), bar.right() - 2, bar.bottom());
  else
    p.drawLine(bar.right(), bar.top() + 2, bar.right(), bar.bottom() - 2);
}

void TMacGauge::DrawStripes(QPainter& p, const QRect& inside) const {
  p.save();
  p.setClipRect(inside);
  p.setRenderHint(QPainter::Antialiasing, true);
  const int h = inside.height();
  // Each stripe is a parallelogram half a period wide, slanted by the area's height h. Starting
  // one height plus one period to the left, and running one height past the right edge, fills the
  // corners, and the clip trims the rest. Each tick moves the stripes one pixel to the right.
  for (int x = inside.left() - h - StripePeriod + stripeOffset_; x < inside.right() + h;
       x += StripePeriod) {
    QPainterPath stripe;
    stripe.moveTo(x, inside.bottom() + 1);
    stripe.lineTo(x + StripePeriod / 2, inside.bottom() + 1);
    stripe.lineTo(x + StripePeriod / 2 + h, inside.top());
    stripe.lineTo(x + h, inside.top());
    stripe.closeSubpath();
    p.fillPath(stripe, shades_.lighter[0]);
  }
  p.restore();
}

void TMacGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  // The fill area is inset one more pixel on the left and top only.
  const QRect inside = DrawFrame(p).adjusted(1, 1, 0, 0);
  // A disabled gauge shows only its frame and, if enabled, the percent text.
  if (isEnabled()) {
    if (indeterminate_) {
      p.fillRect(inside, shades_.lighter[2]);
      DrawStripes(p, inside);
    } else if (orientation_ == TGaugeOrientation::goHoriz) {
      const int filled = FilledLength(inside.width());
      DrawBar(p, QRect(inside.left(), inside.top(), filled, inside.height()));
    } else {
      const int filled = FilledLength(inside.height());
      // The vertical bar grows upward from the bottom.
      DrawBar(p, QRect(inside.left(), inside.bottom() + 1 - filled, inside.width(), filled));
    }
  }
  const QString text = PercentText();
  if (!text.isEmpty()) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
  }
}

}  // namespace kivra
