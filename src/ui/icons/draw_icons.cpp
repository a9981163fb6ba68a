// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the command pictures and the application icon as PNG files.
// The pictures are part of the sources; run this after changing a drawing:
//   ninja kivra_draw_icons && ./kivra_draw_icons <folder of this file>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&)>;

// The default pen colour of frames, sheets and cards.
const QColor Outline(0x4a, 0x55, 0x60);

// Leaves its pen and brush set on the painter, so later drawing inherits them unless it sets its
// own.
void RoundedFrame(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill,
                  const QColor& pen = Outline, qreal width = 1.5) {
  p.setPen(QPen(pen, width));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
}

// A photograph: white card with a small landscape.
void Photo(QPainter& p, const QRectF& r) {
  // The landscape sits 3 units inside the card: QRectF(4, 11, 32, 26) gives an inside of (7, 14,
  // 26, 20).
  RoundedFrame(p, r, 2.5, Qt::white);
  const QRectF inside = r.adjusted(3, 3, -3, -3);
  // The save/restore pair keeps the clip, pen and brush of the landscape away from the border
  // drawn after it.
  p.save();
  p.setClipRect(inside);
  QLinearGradient sky(inside.topLeft(), inside.bottomLeft());
  sky.setColorAt(0, QColor(0x5d, 0xa9, 0xf0));
  sky.setColorAt(1, QColor(0xc4, 0xe4, 0xff));
  p.fillRect(inside, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xc9, 0x3c));
  // Sun and hills are placed by fractions of the inside height, so they scale with the card. For s
  // = 20, the sun's centre is 5.6 units in from the right and the top, with radius 2.8.
  const qreal s = inside.height();
  p.drawEllipse(QPointF(inside.right() - s * 0.28, inside.top() + s * 0.28), s * 0.14, s * 0.14);
  QPainterPath hills;
  hills.moveTo(inside.left(), inside.bottom());
  // The hills start on the left edge at 0.7 s, run through two quadratic curves to the right edge
  // at 0.66 s, and close along the bottom.
  hills.lineTo(inside.left(), inside.top() + s * 0.7);
  hills.quadTo(inside.left() + inside.width() * 0.3, inside.top() + s * 0.35,
               inside.left() + inside.width() * 0.55, inside.top() + s * 0.68);
  hills.quadTo(inside.left() + inside.width() * 0.8, inside.top() + s * 0.5, inside.right(),
               inside.top() + s * 0.66);
  hills.lineTo(inside.right(), inside.bottom());
  hills.closeSubpath();
  // The grass gradient spans the whole inside height, but only the hill shape is filled with it,
  // so the part above 0.4 mostly falls in the sky.
  QLinearGradient grass(inside.topLeft(), inside.bottomLeft());
  grass.setColorAt(0.4, QColor(0x6c, 0xc0, 0x4a));
  grass.setColorAt(1, QColor(0x2f, 0x8a, 0x3a));
  p.setBrush(grass);
  p.drawPath(hills);
  p.restore();
  // Drawn after the restore, so the clip no longer applies and the thin translucent border lies
  // over the picture's edge.
  p.setPen(QPen(QColor(0, 0, 0, 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(inside);
}

// A page with a folded corner.
void Sheet(QPainter& p, const QRectF& r, const QColor& paper = Qt::white) {
  // The fold is 28% of the width; a 34-unit sheet gets a 9.52-unit corner.
  const qreal fold = r.width() * 0.28;
  QPainterPath page;
  // The page outline cuts off the top-right corner diagonally, from the top edge to the right
  // edge.
  page.moveTo(r.topLeft());
  page.lineTo(r.right() - fold, r.top());
  page.lineTo(r.right(), r.top() + fold);
  page.lineTo(r.bottomRight());
  page.lineTo(r.bottomLeft());
  page.closeSubpath();
  QLinearGradient shade(r.topLeft(), r.bottomRight());
  shade.setColorAt(0, paper);
  shade.setColorAt(1, paper.darker(108));
  p.setPen(QPen(Outline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(shade);
  p.drawPath(page);
  // The folded flap is a right triangle in the cut corner, filled in its own colour and outlined
  // with the pen still set from the page.
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  corner.closeSubpath();
  p.setBrush(QColor(0xdd, 0xe3, 0xea));
  p.drawPath(corner);
}

// A grid of small thumbnails, each with its own colours.
void Thumbs(QPainter& p, const QRectF& area, int rows, int cols) {
  // Cell (r, c) takes colour (r * cols + c) % 9, so grids of more than nine cells repeat the
  // colours.
  static const QColor colours[] = {"#f28b50", "#5aa9e6", "#7bc96f", "#e9c46a", "#b37fd6",
                                   "#ef6f6c", "#4ecdc4", "#f7b267", "#6c8ead"};
  // One gap, 8% of the area's width, is used both across and down. For a 25-unit area with 3
  // columns, gap = 2 and w = (25 - 4) / 3 = 7.
  const qreal gap = area.width() * 0.08;
  const qreal w = (area.width() - gap * (cols - 1)) / cols;
  const qreal h = (area.height() - gap * (rows - 1)) / rows;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QRectF cell(area.left() + c * (w + gap), area.top() + r * (h + gap), w, h);
      QLinearGradient g(cell.topLeft(), cell.bottomLeft());
      const QColor base = colours[(r * cols + c) % 9];
      // Each cell fades from a lighter top to its base colour at the bottom.
      g.setColorAt(0, base.lighter(125));
      g.setColorAt(1, base);
      p.setBrush(g);
      p.drawRoundedRect(cell, 1, 1);
    }
}

void Badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour) {
  // The gradient's centre is offset up and to the left of the circle, so the highlight falls
  // there; the white pen rings the badge.
  QRadialGradient g(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.4);
  g.setColorAt(0, colour.lighter(135));
  g.setColorAt(1, colour.darker(110));
  p.setPen(QPen(Qt::white, 1.8));
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
}

void PlusMinus(QPainter& p, const QPointF& c, qreal size, bool plus) {
  // Line width is 32% of size, with round caps; the horizontal bar is always drawn, the vertical
  // one only for plus.
  p.setPen(QPen(Qt::white, size * 0.32, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c - QPointF(size * 0.5, 0), c + QPointF(size * 0.5, 0));
  if (plus) p.drawLine(c - QPointF(0, size * 0.5), c + QPointF(0, size * 0.5));
}

void Arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour, qreal width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  // u is the unit direction and n its normal. The head's tip lies 0.6 * head past the end point,
  // and its base is head behind it, head wide on each side. With width 2.4, head = 5.28.
  const QPointF d = to - from;
  const qreal len = std::hypot(d.x(), d.y());
  const QPointF u = d / len, n(-u.y(), u.x());
  const qreal head = width * 2.2;
  QPainterPath tip;
  tip.moveTo(to + u * head * 0.6);
  tip.lineTo(to - u * head + n * head);
  tip.lineTo(to - u * head - n * head);
  tip.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(tip);
}

void QuestionMark(QPainter& p, const QRectF& r, const QColor& colour) {
  // The pixel size is 80% of the rectangle's height in 48-unit coordinates; the painter's scale
  // then sizes it for the image.
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(static_cast<int>(r.height() * 0.8));
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, "?");
}

void BlueCircle(QPainter& p, const QPointF& c, qreal radius) {
  // The same up-left highlight as Badge, with a dark blue rim in place of a white one.
  QRadialGradient g(c - QPointF(radius * 0.35, radius * 0.45), radius * 1.5);
  g.setColorAt(0, QColor(0x7c, 0xc0, 0xff));
  g.setColorAt(1, QColor(0x1f, 0x5f, 0xbf));
  p.setPen(QPen(QColor(0x17, 0x48, 0x90), 1.5));
  p.setBrush(g);
  p.drawEllipse(c, radius, radius);
}

// Each entry draws on a 48 by 48 canvas, and its name becomes the file name. The std::map iterates
// the entries in name order.
const std::map<QString, Draw>& Drawings() {
  static const std::map<QString, Draw> drawings = {
      {"add-files",
       [](QPainter& p) {
         // The second photo is drawn later and overlaps the first. The badge is centred at (35,
         // 35) in the lower right corner.
         Photo(p, QRectF(9, 5, 32, 26));
         Photo(p, QRectF(4, 11, 32, 26));
         Badge(p, QPointF(35, 35), 10, QColor(0x2e, 0xa0, 0x4a));
         PlusMinus(p, QPointF(35, 35), 10, true);
       }},
      {"thumb-pages",
       [](QPainter& p) {
         Sheet(p, QRectF(7, 3, 34, 42));
         // A heading line above the 3 by 3 grid of thumbnails.
         p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(12, 9), QPointF(26, 9));
         Thumbs(p, QRectF(11.5, 14, 25, 25), 3, 3);
       }},
      {"web-gallery",
       [](QPainter& p) {
         RoundedFrame(p, QRectF(3, 5, 36, 30), 3, Qt::white);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x6c, 0x8e, 0xad));
         // The rounded bar is followed by a plain rectangle over its lower half, so only the top
         // corners stay rounded. The 0.75 inset keeps the bar inside the frame's 1.5-unit pen.
         p.drawRoundedRect(QRectF(3.75, 5.75, 34.5, 6), 2.5, 2.5);
         p.drawRect(QRectF(3.75, 9, 34.5, 3));
         p.setBrush(Qt::white);
         // Three dots at x = 8, 12 and 16.
         for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(8 + i * 4, 8.8), 1.1, 1.1);
         Thumbs(p, QRectF(8, 15, 20, 15), 2, 3);
         // The globe is a circle with one narrow ellipse and two crossing lines, drawn in white
         // over it.
         BlueCircle(p, QPointF(35, 34), 10);
         p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(35, 34), 4.5, 10);
         p.drawLine(QPointF(25, 34), QPointF(45, 34));
         p.drawLine(QPointF(35, 24), QPointF(35, 44));
       }},
      {"batch",
       [](QPainter& p) {
         Photo(p, QRectF(12, 3, 30, 24));
         Photo(p, QRectF(8, 8, 30, 24));
         Photo(p, QRectF(4, 13, 30, 24));
         Badge(p, QPointF(35, 35), 10, QColor(0xf0, 0x8a, 0x24));
         p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
         // Eight short spokes, one every 45 degrees, run from radius 4 to 6.5 around (35, 35).
         for (int i = 0; i < 8; ++i) {
           const qreal a = i * M_PI / 4;
           p.drawLine(QPointF(35 + 4 * std::cos(a), 35 + 4 * std::sin(a)),
                      QPointF(35 + 6.5 * std::cos(a), 35 + 6.5 * std::sin(a)));
         }
         p.setBrush(Qt::NoBrush);
         p.setPen(QPen(Qt::white, 2.2));
         p.drawEllipse(QPointF(35, 35), 3.6, 3.6);
       }},
      {"batch-convert",
       [](QPainter& p) {
         Photo(p, QRectF(4, 6, 32, 26));
         Badge(p, QPointF(35, 35), 10.5, QColor(0x25, 0x7a, 0xd8));
         p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         // Qt arc angles are in sixteenths of a degree. Two 150-degree arcs start at 30 and 210
         // degrees and leave two 30-degree gaps, where the two arrowheads are drawn.
         p.drawArc(QRectF(29.5, 29.5, 11, 11), 30 * 16, 150 * 16);
         p.drawArc(QRectF(29.5, 29.5, 11, 11), 210 * 16, 150 * 16);
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         p.drawPolygon(QPolygonF({QPointF(40.5, 30.5), QPointF(41.5, 36), QPointF(36.8, 33.6)}));
         p.drawPolygon(QPolygonF({QPointF(29.5, 39.5), QPointF(28.5, 34), QPointF(33.2, 36.4)}));
       }},
      {"batch-rotate",
       [](QPainter& p) {
         p.save();
         // The photo's rectangle is centred on the origin, so after translate and rotate it turns
         // -14 degrees about (22, 24).
         p.translate(22, 24);
         p.rotate(-14);
         Photo(p, QRectF(-15, -12, 30, 24));
         p.restore();
         p.setPen(QPen(QColor(0x25, 0x7a, 0xd8), 3.2, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         // The arc runs from 20 to 130 degrees over the top of the photo; the arrowhead sits at
         // its right-hand end.
         p.drawArc(QRectF(6, 4, 38, 40), 20 * 16, 110 * 16);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x25, 0x7a, 0xd8));
         p.drawPolygon(QPolygonF({QPointF(37, 6), QPointF(46, 14), QPointF(36.5, 17.5)}));
       }},
      {"batch-flip",
       [](QPainter& p) {
         p.save();
         // The left half shows the photo as it is; the clip is set before any transform, so it
         // covers x from 0 to 24.
         p.setClipRect(QRectF(0, 0, 24, 48));
         Photo(p, QRectF(4, 11, 40, 26));
         p.restore();
         p.save();
         p.setClipRect(QRectF(24, 0, 24, 48));
         // translate(48, 0) followed by scale(-1, 1) maps x to 48 - x, so the same rectangle lands
         // mirrored about x = 24, inside the right-hand clip.
         p.translate(48, 0);
         p.scale(-1, 1);
         // The mirrored half is drawn at 55% opacity.
         p.setOpacity(0.55);
         Photo(p, QRectF(4, 11, 40, 26));
         p.restore();
         p.setPen(QPen(QColor(0x25, 0x7a, 0xd8), 2, Qt::DashLine));
         p.drawLine(QPointF(24, 4), QPointF(24, 44));
         // The two arrows point outward from the dashed line at x = 24.
         Arrow(p, QPointF(18, 43), QPointF(8, 43), QColor(0x25, 0x7a, 0xd8), 2.4);
         Arrow(p, QPointF(30, 43), QPointF(40, 43), QColor(0x25, 0x7a, 0xd8), 2.4);
       }},
      {"batch-resize",
       [](QPainter& p) {
         // The dashed square is the full 3..45 frame; the small photo sits in its lower left
         // corner with an arrow toward the upper right.
         p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 1.5, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(QRectF(3, 3, 42, 42), 3, 3);
         Photo(p, QRectF(5, 21, 22, 22));
         Arrow(p, QPointF(25, 23), QPointF(39, 9), QColor(0x25, 0x7a, 0xd8), 3);
       }},
      {"picture", [](QPainter& p) { Photo(p, QRectF(2, 7, 44, 34)); }},
      {"remove",
       [](QPainter& p) {
         Photo(p, QRectF(4, 8, 34, 28));
         Badge(p, QPointF(35, 35), 10, QColor(0xd6, 0x3b, 0x32));
         PlusMinus(p, QPointF(35, 35), 10, false);
       }},
      {"clear-all",
       [](QPainter& p) {
         RoundedFrame(p, QRectF(5, 4, 32, 38), 3, Qt::white);
         // Rows at y = 11, 17.5, 24, 30.5 and 37. The pen is set again in each pass because the
         // bullet uses NoPen.
         for (int i = 0; i < 5; ++i) {
           const qreal y = 11 + i * 6.5;
           p.setPen(Qt::NoPen);
           p.setBrush(QColor("#6fa8dc"));
           p.drawRoundedRect(QRectF(9, y - 2, 5, 4), 1, 1);
           p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 2, Qt::SolidLine, Qt::RoundCap));
           p.drawLine(QPointF(17, y), QPointF(32, y));
         }
         Badge(p, QPointF(35, 35), 10, QColor(0xd6, 0x3b, 0x32));
         // The cross is two 7-unit diagonals through the badge's centre.
         p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(31.5, 31.5), QPointF(38.5, 38.5));
         p.drawLine(QPointF(38.5, 31.5), QPointF(31.5, 38.5));
       }},
      {"profiles",
       [](QPainter& p) {
         Sheet(p, QRectF(5, 3, 32, 42));
         Thumbs(p, QRectF(9.5, 9, 17, 10), 2, 3);
         // The x positions of the three slider knobs, one per line.
         const qreal knobs[] = {22, 14, 27};
         for (int i = 0; i < 3; ++i) {
           const qreal y = 26 + i * 7;
           p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 2, Qt::SolidLine, Qt::RoundCap));
           p.drawLine(QPointF(10, y), QPointF(31, y));
           p.setPen(QPen(QColor(0x17, 0x48, 0x90), 1.2));
           p.setBrush(QColor(0x3d, 0x8b, 0xe8));
           p.drawEllipse(QPointF(knobs[i], y), 3, 3);
         }
       }},
      {"preview",
       [](QPainter& p) {
         Sheet(p, QRectF(4, 3, 32, 40));
         Thumbs(p, QRectF(8.5, 10, 20, 20), 3, 3);
         // The handle is drawn before the lens, so the lens covers its inner end.
         p.setPen(QPen(QColor(0x5a, 0x3e, 0x2b), 5, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(36, 36), QPointF(44, 44));
         // The gradient's centre (27, 26) lies up and to the left of the lens centre (29, 29).
         QRadialGradient glass(QPointF(27, 26), 12);
         glass.setColorAt(0, QColor(255, 255, 255, 200));
         glass.setColorAt(1, QColor(0xbf, 0xe0, 0xff, 170));
         p.setPen(QPen(QColor(0x4a, 0x55, 0x60), 3));
         p.setBrush(glass);
         p.drawEllipse(QPointF(29, 29), 9.5, 9.5);
       }},
      {"whats-this",
       [](QPainter& p) {
         BlueCircle(p, QPointF(30, 18), 14);
         QuestionMark(p, QRectF(16, 4, 28, 28), Qt::white);
         // A pointer outline starting at its tip (8, 18), drawn white with a black edge.
         QPainterPath cursor;
         cursor.moveTo(8, 18);
         cursor.lineTo(8, 43);
         cursor.lineTo(14, 37.5);
         cursor.lineTo(18, 46);
         cursor.lineTo(22, 44);
         cursor.lineTo(18, 36);
         cursor.lineTo(26, 36);
         cursor.closeSubpath();
         p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
         p.setBrush(Qt::white);
         p.drawPath(cursor);
       }},
      {"help",
       [](QPainter& p) {
         BlueCircle(p, QPointF(24, 24), 19);
         QuestionMark(p, QRectF(5, 5, 38, 38), Qt::white);
       }},
      {"about",
       [](QPainter& p) {
         BlueCircle(p, QPointF(24, 24), 19);
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         // A dot and a rounded bar, in white on the blue circle.
         p.drawEllipse(QPointF(24, 14.5), 3, 3);
         p.drawRoundedRect(QRectF(21.2, 20, 5.6, 16), 1.5, 1.5);
       }},
      {"exit",
       [](QPainter& p) {
         // The gradient runs across the door, from x = 6 to 28.
         QLinearGradient wood(QPointF(6, 0), QPointF(28, 0));
         wood.setColorAt(0, QColor(0xc0, 0x8a, 0x55));
         wood.setColorAt(1, QColor(0x8c, 0x5a, 0x30));
         RoundedFrame(p, QRectF(6, 4, 22, 40), 2, wood, QColor(0x5a, 0x3a, 0x20));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0xff, 0xd6, 0x6b));
         p.drawEllipse(QPointF(23, 25), 2, 2);
         // The arrow starts at the knob and points right, out past the door.
         Arrow(p, QPointF(24, 24), QPointF(40, 24), QColor(0x2e, 0xa0, 0x4a), 4);
       }},
      {"kivra",
       [](QPainter& p) {
         // The background is a rounded square from 2 to 46 with a radius of 9.
         QLinearGradient back(QPointF(0, 0), QPointF(0, 48));
         back.setColorAt(0, QColor(0x3c, 0x9a, 0xe8));
         back.setColorAt(1, QColor(0x1c, 0x5b, 0xb0));
         p.setPen(Qt::NoPen);
         p.setBrush(back);
         p.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
         // A translucent dark card offset by (1, 2) under the white card serves as its shadow.
         p.setBrush(QColor(0, 0, 0, 50));
         p.drawRoundedRect(QRectF(10, 9, 30, 34), 2, 2);
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(9, 7, 30, 34), 2, 2);
         Thumbs(p, QRectF(12.5, 11, 23, 23), 3, 3);
         p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 1.6, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(18, 37.5), QPointF(30, 37.5));
       }},
  };
  return drawings;
}

QImage Render(const Draw& draw, int size) {
  // Filled with transparency, so everything outside the drawing stays see-through in the PNG.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Maps the 48-unit coordinates onto the image: a factor of 1/3 for 16 pixels, 5.33 for 256.
  p.scale(size / 48.0, size / 48.0);
  draw(p);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object must exist before any QPainter or font is used.
  QGuiApplication app(argc, argv);
  // The first argument names the output folder, else the current one; the folder is not created
  // here.
  const QDir out(argc > 1 ? argv[1] : ".");
  for (const auto& [name, draw] : Drawings()) {
    // "kivra" gets the seven sizes that ApplicationIcon looks for, and every other drawing gets
    // the four sizes of CommandIcon.
    const bool application = name == "kivra";
    const std::vector<int> sizes = application ? std::vector<int>{16, 24, 32, 48, 64, 128, 256}
                                               : std::vector<int>{16, 24, 32, 48};
    for (int size : sizes)
      Render(draw, size).save(out.filePath(QString("%1-%2.png").arg(name).arg(size)));
  }
  return 0;
}
