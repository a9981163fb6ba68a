// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a thumb page is drawn: the 24-bit page picture, or a page of a PDF
// document. Coordinates are page pixels either way.

#include <FreeImage.h>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "core/geometry.h"

namespace kivra {

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // Colours are 0x00BBGGRR.
  virtual void Fill(const TRect& area, std::uint32_t colour) = 0;
  // Tiles the picture 1:1 from the page's origin over the area.
  virtual void Tile(const TRect& area, FIBITMAP* picture) = 0;
  // The picture fills place; on the page picture the two have the same size.
  virtual void Picture(FIBITMAP* picture, const TRect& place) = 0;
  // One line in box, transparent background, "&" an ordinary character.
  virtual void Text(const QString& text, const QRect& box, int alignment, const QFont& font,
                    std::uint32_t colour) = 0;
};

// Draws on the page picture; a null picture takes nothing.
class ImageCanvas : public PageCanvas {
 public:
  explicit ImageCanvas(QImage& page) : page_(page) {}
  void Fill(const TRect& area, std::uint32_t colour) override;
  void Tile(const TRect& area, FIBITMAP* picture) override;
  void Picture(FIBITMAP* picture, const TRect& place) override;
  void Text(const QString& text, const QRect& box, int alignment, const QFont& font,
            std::uint32_t colour) override;

 private:
  QImage& page_;
};

}  // namespace kivra
