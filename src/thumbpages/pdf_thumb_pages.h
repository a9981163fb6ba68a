// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thumb pages as the pages of one PDF document: the same layout as the
// pixel pages, with titles and captions as real text and the thumbnails as
// JPEG pictures of up to 300 dpi at the profile's quality.

#include <QFile>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <string>

#include "core/atomic_file.h"
#include "thumbpages/page_canvas.h"

class QPdfWriter;

namespace kivra {

class PdfCanvas;

// The paper the pages are fitted on; the pixel size at 96 dpi when none.
// Stored by number in the settings.
enum class PdfPaper { PagePixels = 0, A4 = 1, Letter = 2 };
inline constexpr int LastPdfPaper = 2;

// A PDF page for a thumb page of width x height pixels, in points: the
// page's size and where the thumb page stands on it.
struct PdfPageGeometry {
  QSizeF pageSize;
  QRectF content;
};
PdfPageGeometry PdfPageGeometryFor(int width, int height, PdfPaper paper);

// Picture pixels per page pixel that give 300 dpi on the PDF page.
double PdfPictureScale(const PdfPageGeometry& geometry, int width);

class TPdfThumbPages {
 public:
  // Pages of width x height pixels on paper; title goes into the document's
  // information. Pictures are JPEG of that quality (0: the library's default).
  TPdfThumbPages(int width, int height, PdfPaper paper, const std::string& title, int jpegQuality);
  // Without Commit nothing is left on disk.
  ~TPdfThumbPages();
  TPdfThumbPages(const TPdfThumbPages&) = delete;
  TPdfThumbPages& operator=(const TPdfThumbPages&) = delete;

  // Starts the document in a temporary file beside path: 0 or an errno.
  int Open(const std::string& path);
  // Starts the next page, which the canvas then draws on.
  void BeginPage();
  PageCanvas& Canvas();
  double PictureScale() const { return PdfPictureScale(geometry_, width_); }
  int PageCount() const { return pages_; }
  // Ends the document and gives it its final name: 0 or an errno; nothing
  // is left under path on failure.
  int Commit();

 private:
  // The writer's document made again with our pictures, under path.
  int WriteWithOurPictures();

  int width_;
  int height_;
  std::string title_;
  PdfPageGeometry geometry_;
  std::string path_;
  // The writer's document and our pictures; the document with our pictures
  // goes to file_.
  AtomicFile draft_;
  AtomicFile pictures_;
  AtomicFile file_;
  QFile out_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  std::unique_ptr<PdfCanvas> canvas_;
  int pages_ = 0;
};

}  // namespace kivra
