// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/pdf_thumb_pages.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/image_drawing.h"
#include "core/mapped_file.h"
#include "texts/product_texts.h"
#include "texts/thumbpages_texts.h"
#include "thumbpages/pdf_jpeg_replacement.h"

namespace kivra {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double PointsPerMm = PointsPerInch / 25.4;
constexpr double PagePixelsPerInch = 96.0;
constexpr double PictureDotsPerInch = 300.0;
constexpr double PaperMarginMm = 10.0;
// Device units of the writer: fine enough that no placement is rounded
// by more than a small part of a page pixel.
constexpr int WriterDotsPerInch = 1200;

// Portrait paper size in whole points, as the writer makes its pages.
QSizeF PaperSize(PdfPaper paper) {
  return QPageSize(paper == PdfPaper::Letter ? QPageSize::Letter : QPageSize::A4).sizePoints();
}

// The thumb page fitted into the area and centred on the sheet.
PdfPageGeometry Centred(QSizeF sheet, QSizeF area, double width, double height) {
  const double scale = std::min(area.width() / width, area.height() / height);
  const QSizeF content(width * scale, height * scale);
  return {sheet,
          {(sheet.width() - content.width()) / 2, (sheet.height() - content.height()) / 2,
           content.width(), content.height()}};
}

QColor ColourOf(std::uint32_t colour) { return QColor::fromRgb(ColorRefToRgb(colour)); }

// The writer embeds an opaque true-colour picture as JPEG.
QImage OpaqueImage(FIBITMAP* picture) {
  return BitmapToImage(picture).convertToFormat(QImage::Format_RGB32);
}

EncodedPicture JpegOf(const QImage& image, int quality) {
  const FiBitmap bitmap(SurfaceToBitmap(image));
  return bitmap ? EncodedPicture::Encode(FIF_JPEG, bitmap.get(), quality) : EncodedPicture();
}

}  // namespace

// Draws through the document's painter; nothing while no page is begun.
// Keeps our JPEG of every picture the writer embeds, in the order it embeds
// them (once per image, at its first drawing), in a file of their own: a
// document of thousands of pictures does not hold them all in memory.
class PdfCanvas : public PageCanvas {
 public:
  PdfCanvas(QPainter& painter, int jpegQuality) : painter_(painter), jpegQuality_(jpegQuality) {}

  void StorePicturesIn(AtomicFile& store) { store_ = &store; }
  bool PicturesFailed() const { return failed_; }
  std::size_t StoredBytes() const { return storedBytes_; }
  // Our pictures in stored, what the store holds.
  std::vector<PdfJpeg> Pictures(std::string_view stored) const {
    std::vector<PdfJpeg> pictures;
    for (const StoredPicture& p : stored_)
      pictures.push_back({p.width, p.height, stored.substr(p.offset, p.size)});
    return pictures;
  }

  void Fill(const TRect& area, std::uint32_t colour) override {
    if (!painter_.isActive() || area.Width() <= 0 || area.Height() <= 0) return;
    painter_.fillRect(QRectF(area.left, area.top, area.Width(), area.Height()), ColourOf(colour));
  }

  void Tile(const TRect& area, FIBITMAP* picture) override {
    // The wallpaper stays the same for the whole job: one copy serves every page.
    if (picture != tileSource_) {
      tileSource_ = picture;
      tile_ = OpaqueImage(picture);
    }
    if (!painter_.isActive() || tile_.isNull()) return;
    painter_.save();
    painter_.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()),
                         Qt::IntersectClip);
    for (int y = 0; y < area.bottom; y += tile_.height())
      for (int x = 0; x < area.right; x += tile_.width())
        Draw(QRectF(x, y, tile_.width(), tile_.height()), tile_);
    painter_.restore();
  }

  void Picture(FIBITMAP* picture, const TRect& place) override {
    if (!painter_.isActive()) return;
    const QImage image = OpaqueImage(picture);
    if (image.isNull()) return;
    Draw(QRectF(place.left, place.top, place.Width(), place.Height()), image);
  }

  void Text(const QString& text, const QRect& box, int alignment, const QFont& font,
            std::uint32_t colour) override {
    if (!painter_.isActive()) return;
    painter_.setFont(font);
    painter_.setPen(ColourOf(colour));
    painter_.drawText(QRectF(box), alignment | Qt::AlignTop | Qt::TextSingleLine, text);
  }

 private:
  struct StoredPicture {
    int width;
    int height;
    std::size_t offset;
    std::size_t size;
  };

  void Draw(const QRectF& place, const QImage& image) {
    if (embedded_.insert(image.cacheKey()).second) Store(image);
    painter_.drawImage(place, image);
  }

  void Store(const QImage& image) {
    const EncodedPicture jpeg = JpegOf(image, jpegQuality_);
    if (!jpeg || !store_ || store_->Write(jpeg.Bytes()) != 0) {
      failed_ = true;
      return;
    }
    stored_.push_back({image.width(), image.height(), storedBytes_, jpeg.Bytes().size()});
    storedBytes_ += jpeg.Bytes().size();
  }

  QPainter& painter_;
  int jpegQuality_;
  FIBITMAP* tileSource_ = nullptr;
  QImage tile_;
  std::unordered_set<qint64> embedded_;
  AtomicFile* store_ = nullptr;
  std::vector<StoredPicture> stored_;
  std::size_t storedBytes_ = 0;
  bool failed_ = false;
};

PdfPageGeometry PdfPageGeometryFor(int width, int height, PdfPaper paper) {
  const double w = std::max(width, 1), h = std::max(height, 1);
  if (paper == PdfPaper::PagePixels) {
    // PDF pages come in whole points: 96 dpi as near as they allow.
    const double scale = PointsPerInch / PagePixelsPerInch;
    const QSizeF sheet(std::max(1.0, std::round(w * scale)), std::max(1.0, std::round(h * scale)));
    return Centred(sheet, sheet, w, h);
  }
  QSizeF sheet = PaperSize(paper);
  // A landscape page goes on landscape paper, where it gets larger.
  if (w > h) sheet.transpose();
  const double margin = PaperMarginMm * PointsPerMm;
  return Centred(sheet, sheet - QSizeF(2 * margin, 2 * margin), w, h);
}

double PdfPictureScale(const PdfPageGeometry& geometry, int width) {
  const double inches = geometry.content.width() / PointsPerInch;
  return PictureDotsPerInch * inches / std::max(width, 1);
}

TPdfThumbPages::TPdfThumbPages(int width, int height, PdfPaper paper, const std::string& title,
                               int jpegQuality)
    : width_(width),
      height_(height),
      title_(title),
      geometry_(PdfPageGeometryFor(width, height, paper)),
      canvas_(std::make_unique<PdfCanvas>(painter_, jpegQuality)) {}

TPdfThumbPages::~TPdfThumbPages() {
  // The document is finished into the temporary file, which goes with draft_.
  if (painter_.isActive()) painter_.end();
}

int TPdfThumbPages::Open(const std::string& path) {
  path_ = path;
  if (const int error = draft_.Open(path)) return error;
  if (const int error = pictures_.Open(path)) return error;
  canvas_->StorePicturesIn(pictures_);
  if (!out_.open(draft_.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    return EIO;
  writer_ = std::make_unique<QPdfWriter>(&out_);
  writer_->setResolution(WriterDotsPerInch);
  writer_->setPageSize(
      QPageSize(geometry_.pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
  writer_->setTitle(QString::fromStdString(title_));
  writer_->setCreator(
      QString::fromStdString(std::string(texts::PageWriterPrefix) + texts::MakerWebAddress));
  return 0;
}

void TPdfThumbPages::BeginPage() {
  if (!writer_) return;
  if (pages_ == 0 ? !painter_.begin(writer_.get()) : !writer_->newPage()) return;
  ++pages_;
  // Page pixels to device units; the thumb page is clipped to its own area
  // as the pixel page is.
  const double unitsPerPoint = WriterDotsPerInch / PointsPerInch;
  painter_.resetTransform();
  painter_.translate(geometry_.content.x() * unitsPerPoint, geometry_.content.y() * unitsPerPoint);
  painter_.scale(geometry_.content.width() * unitsPerPoint / std::max(width_, 1),
                 geometry_.content.height() * unitsPerPoint / std::max(height_, 1));
  painter_.setClipRect(QRect(0, 0, width_, height_));
}

PageCanvas& TPdfThumbPages::Canvas() { return *canvas_; }

int TPdfThumbPages::Commit() {
  if (pages_ == 0 || !painter_.isActive() || !painter_.end()) return EIO;
  writer_.reset();
  if (!out_.flush() || out_.error() != QFileDevice::NoError) return EIO;
  out_.close();
  if (const int error = WriteWithOurPictures()) return error;
  draft_.Discard();
  pictures_.Discard();
  return file_.Commit(ExistingFile::Replace);
}

int TPdfThumbPages::WriteWithOurPictures() {
  if (canvas_->PicturesFailed()) return EIO;
  // No picture drawn leaves the store empty, which maps to nothing.
  const MappedFile draft(draft_.Descriptor()), stored(pictures_.Descriptor());
  if (!draft || stored.Bytes().size() != canvas_->StoredBytes()) return EIO;
  if (const int error = file_.Open(path_)) return error;
  return ReplaceJpegPictures(draft.Bytes(), canvas_->Pictures(stored.Bytes()),
                             [this](std::string_view bytes) { return file_.Write(bytes); });
}

}  // namespace kivra
