// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the fourteen button pictures of the web gallery, each at 24 x 24 and
// 48 x 48 in 8-bit RGBA on a transparent ground:
//   top_page, first_page, next_page, prev_page, last_page  glossy blue chevrons
//   slideshow  a folder of photographs with a red pointer
//   zipfile    an archive with a zipper and a "Z" badge
// Usage: draw-gallery-buttons <output folder>. Run it with QT_QPA_PLATFORM=offscreen.
// Everything is drawn on a 48-unit grid; the small set is the same drawing at
// half scale with bolder lines, so the shapes stay readable at 24 pixels.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Options for one size: small is set for the 24-pixel set, and line is the outline width, which
// Save sets to 1.8 units when small and 1.2 units otherwise.
struct Style {
  bool small;
  double line;  // outline width in grid units
};

// Each polyline is stroked into a bar with round caps and joins, and the bars are united into one
// outline. Two chevrons then fill as a single shape, and the later outline stroke traces only its
// outer edge. simplified() removes the overlaps the union leaves.
QPainterPath RoundedStroke(const std::vector<QPolygonF>& lines, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath shape;
  for (const QPolygonF& line : lines) {
    QPainterPath path;
    path.addPolygon(line);
    shape = shape.united(stroker.createStroke(path));
  }
  return shape.simplified();
}

void DropShadow(QPainter& p, const QPainterPath& shape, const Style& s) {
  p.save();
  // Offsets are in grid units and get scaled with the picture. The small set moves by (0.6, 1.8)
  // units, which is (0.3, 0.9) pixels at 24. The large set moves by (0.8, 1.6) units, which is the
  // same in pixels at 48. Callers draw the shadow before the shape, so it only shows outside it.
  p.translate(s.small ? 0.6 : 0.8, s.small ? 1.8 : 1.6);
  p.fillPath(shape, QColor(0, 20, 60, s.small ? 70 : 55));
  p.restore();
}

// A gloss band over the upper part of a shape: the light falls from above.
void Gloss(QPainter& p, const QPainterPath& shape, int alphaTop, int alphaBottom) {
  const QRectF r = shape.boundingRect();
  p.save();
  p.setClipPath(shape);
  QPainterPath band;
  // The ellipse is 1.7 times the shape's width and starts 0.55 heights above its top. Its bottom
  // therefore lies at half the shape's height: a shape 20 high starting at y 10 gets a band from y
  // -1 to y 20. The clip keeps the band inside the shape.
  band.addEllipse(QRectF(r.left() - r.width() * 0.35, r.top() - r.height() * 0.55, r.width() * 1.7,
                         r.height() * 1.05));
  // The fade from alphaTop to alphaBottom runs from the top to the middle of the shape. Below the
  // middle the last colour holds, but the band ends there anyway.
  QLinearGradient light(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.5));
  light.setColorAt(0, QColor(255, 255, 255, alphaTop));
  light.setColorAt(1, QColor(255, 255, 255, alphaBottom));
  p.fillPath(band, light);
  p.restore();
}

// Drawn in this order: shadow, a body shading from light to dark blue downwards, gloss, then the
// outline. The outline comes last so that it lies over the gloss.
void GlossyBlue(QPainter& p, const QPainterPath& shape, const Style& s) {
  DropShadow(p, shape, s);
  const QRectF r = shape.boundingRect();
  QLinearGradient body(r.topLeft(), r.bottomLeft());
  body.setColorAt(0, QColor(125, 195, 255));
  body.setColorAt(0.45, QColor(35, 125, 225));
  body.setColorAt(1, QColor(8, 55, 150));
  p.fillPath(shape, body);
  Gloss(p, shape, 220, 30);
  p.strokePath(shape, QPen(QColor(8, 40, 110), s.line));
}

// Chevron arms as centre lines; the stroker turns them into rounded bars.
void DrawChevrons(QPainter& p, const Style& s, const std::vector<QPolygonF>& arms, double width) {
  // The small set widens the bars by 1.5 units. A 10-unit bar, which would be 5 pixels at 24,
  // becomes 5.75 pixels.
  GlossyBlue(p, RoundedStroke(arms, s.small ? width + 1.5 : width), s);
}

void TopPage(QPainter& p, const Style& s) {
  DrawChevrons(p, s, {QPolygonF({{10, 32}, {24, 17}, {38, 32}})}, 10);
}

void NextPage(QPainter& p, const Style& s) {
  DrawChevrons(p, s, {QPolygonF({{17, 10}, {31, 24}, {17, 38}})}, 10);
}

void PrevPage(QPainter& p, const Style& s) {
  DrawChevrons(p, s, {QPolygonF({{31, 10}, {17, 24}, {31, 38}})}, 10);
}

// Two chevrons take thinner 8-unit bars so that the pair fits inside the 48 grid. FirstPage uses
// the mirror image of these points.
void LastPage(QPainter& p, const Style& s) {
  DrawChevrons(p, s,
               {QPolygonF({{9, 11}, {21, 24}, {9, 37}}), QPolygonF({{24, 11}, {36, 24}, {24, 37}})},
               8);
}

void FirstPage(QPainter& p, const Style& s) {
  DrawChevrons(
      p, s, {QPolygonF({{39, 11}, {27, 24}, {39, 37}}), QPolygonF({{24, 11}, {12, 24}, {24, 37}})},
      8);
}

void Photograph(QPainter& p, const QRectF& frame, double angle, const Style& s) {
  p.save();
  // The painter is moved to the frame's centre, and the frame is redrawn centred on the origin, so
  // the rotation turns the photograph about its middle.
  p.translate(frame.center());
  p.rotate(angle);
  const QRectF r(-frame.width() / 2, -frame.height() / 2, frame.width(), frame.height());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 50));
  p.drawRect(r.translated(0.6, 0.8));
  p.setBrush(QColor(252, 252, 248));
  p.setPen(QPen(QColor(150, 150, 150), s.line * 0.7));
  p.drawRect(r);

  // A 2-unit white border is left around the picture.
  const QRectF pic = r.adjusted(2, 2, -2, -2);
  QLinearGradient sky(pic.topLeft(), pic.bottomLeft());
  sky.setColorAt(0, QColor(70, 140, 230));
  sky.setColorAt(1, QColor(190, 225, 255));
  p.setPen(Qt::NoPen);
  p.fillRect(pic, sky);
  // The inner save holds the clip, so the sun and the hill are cut at the picture's edge. The
  // outer restore then undoes the rotation.
  p.save();
  p.setClipRect(pic);
  p.setBrush(QColor(255, 215, 60));
  p.drawEllipse(QPointF(pic.right() - pic.width() * 0.25, pic.top() + pic.height() * 0.3),
                pic.height() * 0.16, pic.height() * 0.16);
  QPainterPath hill;
  hill.moveTo(pic.left(), pic.bottom());
  hill.lineTo(pic.left(), pic.top() + pic.height() * 0.7);
  hill.quadTo(pic.left() + pic.width() * 0.35, pic.top() + pic.height() * 0.3,
              pic.left() + pic.width() * 0.7, pic.top() + pic.height() * 0.75);
  hill.quadTo(pic.left() + pic.width() * 0.85, pic.top() + pic.height() * 0.6, pic.right(),
              pic.top() + pic.height() * 0.65);
  hill.lineTo(pic.right(), pic.bottom());
  hill.closeSubpath();
  QLinearGradient grass(pic.topLeft(), pic.bottomLeft());
  grass.setColorAt(0.4, QColor(110, 190, 60));
  grass.setColorAt(1, QColor(40, 120, 30));
  p.fillPath(hill, grass);
  p.restore();
  p.restore();
}

// The arrow is defined with its tip at the origin, then moved to tip, scaled, and tilted 12
// degrees anticlockwise.
void RedPointer(QPainter& p, const QPointF& tip, double scale, const Style& s) {
  QPainterPath arrow;
  arrow.moveTo(0, 0);
  arrow.lineTo(0, 17);
  arrow.lineTo(4.2, 13.2);
  arrow.lineTo(7.2, 20);
  arrow.lineTo(10.4, 18.6);
  arrow.lineTo(7.4, 12);
  arrow.lineTo(13, 12);
  arrow.closeSubpath();
  p.save();
  p.translate(tip);
  p.scale(scale, scale);
  p.rotate(-12);
  // Dividing by scale keeps the pen at s.line grid units after the extra scaling. For example, 1.8
  // units at scale 1.45 become 1.24 local units.
  const double outline = s.line / scale;
  DropShadow(p, arrow, s);
  QLinearGradient body(0, 0, 8, 20);
  body.setColorAt(0, QColor(255, 120, 100));
  body.setColorAt(0.5, QColor(230, 30, 25));
  body.setColorAt(1, QColor(150, 0, 0));
  // This wide white stroke is drawn before the fill, which covers its inner half. What remains is
  // a white halo around the red body.
  p.strokePath(arrow, QPen(Qt::white, outline * 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(arrow, body);
  Gloss(p, arrow, 170, 0);
  p.strokePath(arrow, QPen(QColor(110, 0, 0), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.restore();
}

// Drawn back to front: the folder's back, two tilted photographs, then the front flap over their
// lower parts. The pointer comes last, on top of everything.
void Slideshow(QPainter& p, const Style& s) {
  const QColor edge(150, 95, 15);
  QPainterPath back;
  back.moveTo(3, 13);
  back.quadTo(3, 10, 6, 10);
  back.lineTo(16, 10);
  back.lineTo(19, 13.5);
  back.lineTo(42, 13.5);
  back.quadTo(45, 13.5, 45, 16.5);
  back.lineTo(45, 40);
  back.lineTo(3, 40);
  back.closeSubpath();
  QLinearGradient backFill(0, 10, 0, 40);
  backFill.setColorAt(0, QColor(245, 190, 70));
  backFill.setColorAt(1, QColor(205, 140, 30));
  DropShadow(p, back, s);
  p.fillPath(back, backFill);
  p.strokePath(back, QPen(edge, s.line));

  Photograph(p, QRectF(7, 6, 21, 16), -9, s);
  Photograph(p, QRectF(19, 8, 22, 16), 7, s);

  QPainterPath front;
  front.moveTo(2, 23);
  front.lineTo(46, 23);
  front.lineTo(43.5, 41);
  front.quadTo(43.2, 42.5, 41.5, 42.5);
  front.lineTo(6.5, 42.5);
  front.quadTo(4.8, 42.5, 4.5, 41);
  front.closeSubpath();
  QLinearGradient frontFill(0, 23, 0, 42.5);
  frontFill.setColorAt(0, QColor(255, 226, 125));
  frontFill.setColorAt(1, QColor(240, 170, 45));
  p.fillPath(front, frontFill);
  Gloss(p, front, 120, 0);
  p.strokePath(front, QPen(edge, s.line));

  // The small set gets a bigger pointer, so that it stays readable at 24 pixels.
  if (s.small)
    RedPointer(p, QPointF(27, 20), 1.45, s);
  else
    RedPointer(p, QPointF(29, 22), 1.15, s);
}

QPainterPath LetterZ(const QRectF& box) {
  const double w = box.width(), h = box.height(), bar = h * 0.22;
  QPainterPath z;
  z.moveTo(box.left(), box.top());
  z.lineTo(box.right(), box.top());
  z.lineTo(box.right(), box.top() + bar);
  z.lineTo(box.left() + w * 0.42, box.bottom() - bar);
  z.lineTo(box.right(), box.bottom() - bar);
  z.lineTo(box.right(), box.bottom());
  z.lineTo(box.left(), box.bottom());
  z.lineTo(box.left(), box.bottom() - bar);
  z.lineTo(box.right() - w * 0.42, box.top() + bar);
  z.lineTo(box.left(), box.top() + bar);
  z.closeSubpath();
  return z;
}

void ZipFile(QPainter& p, const Style& s) {
  // The archive: a padded case, zipped shut down the middle.
  QPainterPath box;
  box.addRoundedRect(QRectF(6, 4, 30, 38), 4, 4);
  QLinearGradient boxFill(6, 0, 36, 0);
  boxFill.setColorAt(0, QColor(150, 90, 200));
  boxFill.setColorAt(0.5, QColor(120, 60, 180));
  boxFill.setColorAt(1, QColor(80, 35, 135));
  DropShadow(p, box, s);
  p.fillPath(box, boxFill);
  Gloss(p, box, 130, 10);
  p.strokePath(box, QPen(QColor(55, 20, 95), s.line));

  // Zipper: a dark tape with teeth left and right, and a pull near the top.
  const double tapeLeft = s.small ? 18 : 18.5, tapeWidth = s.small ? 6 : 5;
  // The tape runs from y 4.5 to 41.5, inside the case's 4 to 42.
  p.fillRect(QRectF(tapeLeft, 4.5, tapeWidth, 37), QColor(45, 35, 55));
  const double toothW = s.small ? 3.2 : 2.6, toothH = s.small ? 2.6 : 1.8;
  const double step = s.small ? 5 : 3.4;
  bool left = true;
  // Teeth alternate sides every half step. The large set advances 1.7 units from y 5.5 while y is
  // below 40.5, which gives 21 teeth. The small set advances 2.5 units, which gives 14.
  for (double y = 5.5; y < 40.5; y += step / 2, left = !left) {
    // Left teeth sit 0.3 units inside the tape's left edge, and right teeth sit 0.3 units inside
    // its right edge.
    const double x = left ? tapeLeft + 0.3 : tapeLeft + tapeWidth - toothW - 0.3;
    QLinearGradient metal(x, y, x, y + toothH);
    metal.setColorAt(0, QColor(250, 245, 215));
    metal.setColorAt(1, QColor(175, 160, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(x, y, toothW, toothH), 0.6, 0.6);
  }
  QPainterPath pull;
  pull.addRoundedRect(QRectF(tapeLeft + tapeWidth / 2 - 3.5, 7, 7, 14), 3, 3);
  QPainterPath hole;
  hole.addRoundedRect(QRectF(tapeLeft + tapeWidth / 2 - 1.4, 15, 2.8, 4.2), 1.2, 1.2);
  // The hole is cut out of the pull, so that a slot shows through to the tape.
  pull = pull.subtracted(hole);
  QLinearGradient pullFill(tapeLeft, 0, tapeLeft + tapeWidth + 2, 0);
  pullFill.setColorAt(0, QColor(255, 250, 225));
  pullFill.setColorAt(0.5, QColor(215, 200, 140));
  pullFill.setColorAt(1, QColor(150, 130, 80));
  DropShadow(p, pull, s);
  p.fillPath(pull, pullFill);
  p.strokePath(pull, QPen(QColor(95, 80, 40), s.line * 0.8));

  // The "Z" badge, bottom right.
  const QPointF centre = s.small ? QPointF(35, 35) : QPointF(36, 36);
  const double radius = s.small ? 12.5 : 10.5;
  QPainterPath badge;
  badge.addEllipse(centre, radius, radius);
  // The gradient's centre is moved up and to the left of the badge's centre, which puts the
  // highlight there.
  QRadialGradient badgeFill(centre - QPointF(radius * 0.4, radius * 0.5), radius * 1.6);
  badgeFill.setColorAt(0, QColor(120, 225, 90));
  badgeFill.setColorAt(0.6, QColor(40, 165, 40));
  badgeFill.setColorAt(1, QColor(15, 100, 20));
  DropShadow(p, badge, s);
  // The white stroke goes under the fill, which leaves a white ring 1.3 outline widths wide
  // outside the badge.
  p.strokePath(badge, QPen(Qt::white, s.line * 2.6));
  p.fillPath(badge, badgeFill);
  // The letter's box is a square 1.04 radii wide on the badge centre. For a radius of 10.5, the
  // box is 10.92 units.
  const double half = radius * 0.52;
  const QPainterPath letter =
      LetterZ(QRectF(centre.x() - half, centre.y() - half, half * 2, half * 2));
  // A darker copy shifted down and to the right acts as the letter's shadow.
  p.fillPath(letter.translated(0.4, 0.7), QColor(0, 60, 0, 120));
  p.fillPath(letter, Qt::white);
  Gloss(p, badge, 150, 0);
  p.strokePath(badge, QPen(QColor(10, 80, 15), s.line));
}

// Makes one size-by-size image starting fully transparent, draws on it, and saves it as
// small_NAME.png when size is below 48 and large_NAME.png otherwise. Returns false only when the
// save fails.
bool Save(const QString& folder, const char* name, int size,
          const std::function<void(QPainter&, const Style&)>& draw) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 48-unit grid onto the image: 0.5 pixels per unit at size 24.
    p.scale(size / 48.0, size / 48.0);
    const bool small = size < 48;
    // In pixels, the outline is 0.9 at 24 and 1.2 at 48, so the small set's lines are relatively
    // bolder.
    draw(p, Style{small, small ? 1.8 : 1.2});
  }
  const QString path = folder + "/" + (size < 48 ? "small_" : "large_") + name + ".png";
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw-gallery-buttons <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Seven drawings at two sizes each give fourteen files.
  const std::pair<const char*, std::function<void(QPainter&, const Style&)>> pictures[] = {
      {"top_page", TopPage},   {"first_page", FirstPage}, {"next_page", NextPage},
      {"prev_page", PrevPage}, {"last_page", LastPage},   {"slideshow", Slideshow},
      {"zipfile", ZipFile},
  };
  bool ok = true;
  for (const auto& [name, draw] : pictures)
    for (int size : {24, 48}) ok = Save(folder, name, size, draw) && ok;
  return ok ? 0 : 1;
}
