// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the two sample pictures of the dialogs' previews:
//   sample_128.png      128 x 128, the batch dialog's rotation and flip previews
//   sample_259x194.png  259 x 194, the profile manager's resample preview
// Usage: make-samples <output folder>. Run it with QT_QPA_PLATFORM=offscreen.
// Both pictures are lopsided on purpose, so that a turn or a flip shows at once,
// and the larger one keeps fine lines and letters in its top-left quarter,
// where the resample preview looks.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

void DrawLandscape(QPainter& p, int w, int h) {
  QLinearGradient sky(0, 0, 0, h * 0.65);
  sky.setColorAt(0, QColor(40, 90, 170));
  sky.setColorAt(1, QColor(250, 200, 150));
  p.fillRect(0, 0, w, h, sky);

  // Sun, upper left.
  const QPointF sun(w * 0.24, h * 0.26);
  QRadialGradient glow(sun, w * 0.2);
  glow.setColorAt(0, QColor(255, 240, 170, 230));
  glow.setColorAt(1, QColor(255, 240, 170, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(sun, w * 0.2, w * 0.2);
  p.setBrush(QColor(255, 220, 90));
  p.drawEllipse(sun, w * 0.08, w * 0.08);

  // Two mountain ridges.
  QPainterPath far;
  far.moveTo(0, h * 0.62);
  far.lineTo(w * 0.3, h * 0.38);
  far.lineTo(w * 0.5, h * 0.55);
  far.lineTo(w * 0.78, h * 0.3);
  far.lineTo(w, h * 0.5);
  far.lineTo(w, h);
  far.lineTo(0, h);
  p.setBrush(QColor(95, 100, 150));
  p.drawPath(far);
  QPainterPath snow;
  snow.moveTo(w * 0.78, h * 0.3);
  snow.lineTo(w * 0.72, h * 0.36);
  snow.lineTo(w * 0.76, h * 0.35);
  snow.lineTo(w * 0.79, h * 0.38);
  snow.lineTo(w * 0.84, h * 0.34);
  snow.closeSubpath();
  p.setBrush(QColor(245, 245, 255));
  p.drawPath(snow);

  QLinearGradient meadow(0, h * 0.6, 0, h);
  meadow.setColorAt(0, QColor(120, 180, 70));
  meadow.setColorAt(1, QColor(40, 110, 40));
  QPainterPath hill;
  hill.moveTo(0, h * 0.7);
  hill.cubicTo(w * 0.3, h * 0.58, w * 0.6, h * 0.8, w, h * 0.66);
  hill.lineTo(w, h);
  hill.lineTo(0, h);
  p.setBrush(meadow);
  p.drawPath(hill);

  // A red house on the right, a tree on the left.
  const qreal hx = w * 0.66, hy = h * 0.66, hw = w * 0.18, hh = h * 0.13;
  p.setBrush(QColor(225, 225, 210));
  p.drawRect(QRectF(hx, hy, hw, hh));
  QPainterPath roof;
  roof.moveTo(hx - hw * 0.12, hy);
  roof.lineTo(hx + hw / 2, hy - hh * 0.8);
  roof.lineTo(hx + hw * 1.12, hy);
  roof.closeSubpath();
  p.setBrush(QColor(190, 40, 40));
  p.drawPath(roof);
  p.setBrush(QColor(80, 50, 30));
  p.drawRect(QRectF(hx + hw * 0.4, hy + hh * 0.45, hw * 0.22, hh * 0.55));
  p.setBrush(QColor(120, 180, 230));
  p.drawRect(QRectF(hx + hw * 0.1, hy + hh * 0.2, hw * 0.2, hh * 0.25));

  p.setBrush(QColor(100, 65, 35));
  p.drawRect(QRectF(w * 0.17, h * 0.62, w * 0.03, h * 0.2));
  p.setBrush(QColor(30, 120, 50));
  p.drawEllipse(QPointF(w * 0.185, h * 0.58), w * 0.09, h * 0.1);
  p.setBrush(QColor(50, 150, 60));
  p.drawEllipse(QPointF(w * 0.16, h * 0.55), w * 0.05, h * 0.06);

  // A path winding to the house.
  QPainterPath track;
  track.moveTo(w * 0.45, h);
  track.cubicTo(w * 0.5, h * 0.9, w * 0.8, h * 0.88, w * 0.73, h * 0.79);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 170, 110), std::max(2.0, w * 0.03), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(track);
}

void DrawFineDetail(QPainter& p) {
  // Fine lines, a fan of rays and small letters: what a resample filter smooths or keeps.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(255, 255, 255), 1));
  for (int i = 0; i < 9; ++i) p.drawLine(8 + i * 2, 8, 8 + i * 2, 30);
  p.setPen(QPen(QColor(20, 20, 60), 1));
  for (int i = 0; i < 9; ++i) p.drawLine(28, 8 + i * 2, 50, 8 + i * 2);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(255, 250, 220), 1));
  const QPointF centre(100, 40);
  for (int i = 0; i <= 12; ++i) {
    const double a = M_PI * i / 12.0;
    p.drawLine(centre, centre + QPointF(std::cos(a) * 34, -std::sin(a) * 34 + 0.0));
  }
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255));
  p.drawText(QPointF(8, 46), "Kivra 1:1");
  p.setPen(QColor(30, 30, 30));
  for (int y = 52; y < 84; y += 4)
    for (int x = 8; x < 40; x += 4)
      p.fillRect(((x + y) / 4) % 2 ? x : x + 2, y, 2, 2, QColor(30, 30, 30));
}

bool Save(const QImage& image, const QString& path) {
  if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-samples <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);

  QImage small(128, 128, QImage::Format_RGB32);
  {
    QPainter p(&small);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLandscape(p, 128, 128);
  }
  QImage large(259, 194, QImage::Format_RGB32);
  {
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLandscape(p, 259, 194);
    DrawFineDetail(p);
  }
  const bool ok =
      Save(small, folder + "/sample_128.png") && Save(large, folder + "/sample_259x194.png");
  return ok ? 0 : 1;
}
