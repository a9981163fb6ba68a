// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_canvas.h"

#include <QPainter>

#include "core/image_drawing.h"

namespace kivra {

void ImageCanvas::Fill(const TRect& area, std::uint32_t colour) {
  // FillArea takes an origin and a size, so the rectangle's edges become a width and height here.
  FillArea(page_, area.left, area.top, area.Width(), area.Height(), colour);
}

void ImageCanvas::Tile(const TRect& area, FIBITMAP* picture) { TileBitmap(page_, area, picture); }

void ImageCanvas::Picture(FIBITMAP* picture, const TRect& place) {
  // Only the top-left corner of place is used; the picture is drawn at its own size.
  DrawBitmap(page_, picture, place.left, place.top);
}

void ImageCanvas::Text(const QString& text, const QRect& box, int alignment, const QFont& font,
                       std::uint32_t colour) {
  if (page_.isNull()) return;
  QPainter painter(&page_);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(ColorRefToRgb(colour)));
  // AlignTop and single-line layout are added to whatever horizontal alignment the caller passes.
  painter.drawText(box, alignment | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace kivra
