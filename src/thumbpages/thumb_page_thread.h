// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thumb page job: spreads the files over as many pages as the profile's
// grid needs, draws each page and saves it as base name, "-", page number
// and extension in the output folder.

#include <array>
#include <memory>
#include <string>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "jobs/kv_thread.h"
#include "jobs/prefetch_finisher.h"
#include "profiles/profiles_xml.h"
#include "thumbpages/page_renderer.h"
#include "thumbpages/pdf_thumb_pages.h"

namespace kivra {

struct ThumbPageFormat {
  int id;                 // library format number
  const char* extension;  // without the dot
  const char* filter;     // the save dialog's display text
};
// Not a library format: every page goes into one PDF document.
inline constexpr int PdfDocumentFormat = -2;
inline constexpr int ThumbPageFormatCount = 7;
// Indexed by FormatIndex: bmp, gif, jpg, png, tga, tif, pdf.
extern const std::array<ThumbPageFormat, ThumbPageFormatCount> ThumbPageFormats;
// The index of the row with that extension, or -1.
int ThumbPageFormatIndex(const std::string& extension);

class TThumbPageThread : public TKvThread {
 public:
  TThumbPageThread();
  ~TThumbPageThread() override;

  // Keeps the node and reads the grid (rows, columns, gap with their
  // fallbacks), the drawing settings and the resample filter. Throws
  // EProfilesReadError.
  void SetProfile(const TXMLProfileType& profile);
  // The folder gets its trailing "/".
  void SetOutputFolder(const std::string& folder);
  void SetBaseName(const std::string& name) { BaseName = name; }
  // The paper of PDF pages.
  void SetPdfPaper(PdfPaper paper) { Paper = paper; }

  // Full path of page pageIndex (from 0) of a job over fileCount files; for
  // PDF the one document's path.
  std::string MakePagePath(int pageIndex, long long fileCount) const;

  std::string OutputFolder;
  std::string BaseName;
  int RowCount = 0;
  int ColCount = 0;
  int Gap = 0;
  PdfPaper Paper = PdfPaper::PagePixels;

 protected:
  void InitDefaults() override;
  void Run() override;
  // Writes the finished page to OutputFolder + name; a helper encodes it
  // while the next page is drawn.
  void SavePage(int pageIndex, int pageCount, const std::string& name);
  // The error row of a page size beyond the picture limits; false for any other.
  bool ReportedTooLarge(const std::string& name);

 private:
  bool WritesPdf() const;
  // Starts the document and lets the renderer draw on it.
  void OpenPdf(const std::string& path);
  // Reports the page done; the document is written once it has every page.
  void ReportPdfPage(int pageIndex, int pageCount, const std::string& name);
  // Writes the document of pageCount pages; none is written without a page,
  // nor when the job was stopped.
  void CommitPdf(const std::string& name, int pageCount);
  // Rows go out behind the pages still in work.
  void Report(JobMessage message, int param, const std::string& text);
  // The finished page as a file in the page format, with the page's credits.
  EncodedPicture EncodePage(FiBitmap image) const;
  // How many pages may be encoded while the next is drawn; none when a page
  // is also one of the sources.
  unsigned PagesInWork(int pageCount) const;
  bool SourcesTakeAPage(int pageCount) const;

 private:
  TXMLProfileType Profile;
  bool hasProfile_ = false;
  ThumbPageSettings settings_;
  std::unique_ptr<TThumbPageRenderer> renderer_;
  std::unique_ptr<TPdfThumbPages> pdf_;
  int pdfError_ = 0;
  TPrefetchFinisher<EncodedPicture>* pages_ = nullptr;  // while Run draws the pages
};

}  // namespace kivra
