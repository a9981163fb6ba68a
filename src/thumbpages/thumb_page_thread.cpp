// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/thumb_page_thread.h"

#include <sys/stat.h>
#include <QString>
#include <QStringList>
#include <cerrno>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/file_helpers.h"
#include "core/geometry.h"
#include "core/image_drawing.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/metadata.h"
#include "core/resample_filters.h"
#include "core/ui_text.h"
#include "jobs/source_picture.h"
#include "jobs/stamped_pipeline.h"
#include "profiles/profile_object.h"
#include "texts/product_texts.h"
#include "texts/thumbpages_texts.h"

namespace kivra {

const std::array<ThumbPageFormat, ThumbPageFormatCount> ThumbPageFormats = {{
    {FormatBMP, "bmp", texts::FilterBmp},
    {FormatGIF, "gif", texts::FilterGif},
    {FormatJPEG, "jpg", texts::FilterJpg},
    {FormatPNG, "png", texts::FilterPng},
    {FormatTARGA, "tga", texts::FilterTga},
    {FormatTIFF, "tif", texts::FilterTif},
    {PdfDocumentFormat, "pdf", texts::FilterPdf},
}};

int ThumbPageFormatIndex(const std::string& extension) {
  for (int i = 0; i < ThumbPageFormatCount; ++i)
    if (extension == ThumbPageFormats[static_cast<size_t>(i)].extension) return i;
  return -1;
}

namespace {

const ThumbPageFormat& FormatRow(int index) {
  return ThumbPageFormats[static_cast<size_t>(std::clamp(index, 0, ThumbPageFormatCount - 1))];
}

// Blanks and control characters, as a trimmed file name loses them.
std::string TrimBlanks(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// The page number gets as many digits as the file count has, so that pages sort by name.
const char* PageNumberPattern(long long fileCount) {
  if (fileCount < 10) return "%s-%d";
  if (fileCount < 100) return "%s-%0.2d";
  if (fileCount < 1000) return "%s-%0.3d";
  if (fileCount < 10000) return "%s-%0.4d";
  if (fileCount < 100000) return "%s-%0.5d";
  if (fileCount < 1000000) return "%s-%0.6d";
  return "%s-%d";
}

// The dot and extension ending the name when they name the format (any
// letter case, either spelling of JPEG and TIFF), else 0; never the whole name.
std::size_t FormatExtensionLength(const std::string& name, const ThumbPageFormat& format) {
  const QString text = QString::fromStdString(name);
  QStringList spellings{QString::fromLatin1(format.extension)};
  if (spellings[0] == "jpg")
    spellings << "jpeg"
              << "jpe";
  if (spellings[0] == "tif") spellings << "tiff";
  for (const QString& extension : spellings) {
    const QString ending = '.' + extension;
    if (text.size() > ending.size() && text.endsWith(ending, Qt::CaseInsensitive))
      return static_cast<std::size_t>(ending.toUtf8().size());
  }
  return 0;
}

}  // namespace

TThumbPageThread::TThumbPageThread() { TThumbPageThread::InitDefaults(); }

TThumbPageThread::~TThumbPageThread() {
  // The worker uses this object's members: it must end before they go.
  EndWorker();
}

void TThumbPageThread::InitDefaults() {
  TKvThread::InitDefaults();
  Profile = {};
  hasProfile_ = false;
}

void TThumbPageThread::SetProfile(const TXMLProfileType& profile) {
  settings_ = ReadThumbPageSettings(profile);
  const ThumbGrid grid = GridWithFallbacks(settings_.rows, settings_.cols, settings_.space);
  RowCount = grid.rowCount;
  ColCount = grid.colCount;
  Gap = grid.gap;
  ResampleFilter = ResampleFilterForIndex(settings_.profile.OutputResample);
  Profile = profile;
  hasProfile_ = true;
}

void TThumbPageThread::SetOutputFolder(const std::string& folder) {
  OutputFolder = AddTrailingBackslash(folder);
}

std::string TThumbPageThread::MakePagePath(int pageIndex, long long fileCount) const {
  std::string base = TrimBlanks(BaseName);
  if (base.empty()) base = texts::DefaultPageBaseName;
  // A name typed with the format's extension keeps it once: one document
  // keeps it as typed, numbered pages lose it before their number.
  const ThumbPageFormat& format = FormatRow(FormatIndex);
  const std::size_t typed = FormatExtensionLength(base, format);
  if (WritesPdf()) return OutputFolder + base + (typed ? "" : ".pdf");
  base.resize(base.size() - typed);
  return OutputFolder + FormatText(PageNumberPattern(fileCount), base.c_str(), pageIndex + 1) +
         "." + format.extension;
}

void TThumbPageThread::Run() {
  if (!hasProfile_) return;
  const long long fileCount = static_cast<long long>(Files.size());
  const long long cellsPerPage = static_cast<long long>(RowCount) * ColCount;
  const int pageCount = static_cast<int>(
      std::ceil(static_cast<double>(fileCount) / static_cast<double>(cellsPerPage)));
  SetOutputFormat(FormatRow(FormatIndex).id);

  renderer_ = std::make_unique<TThumbPageRenderer>(
      settings_, ResampleFilter, [this](JobMessage message, int param, const std::string& text) {
        Report(message, param, text);
      });
  if (WritesPdf()) OpenPdf(MakePagePath(0, fileCount));
  renderer_->CreatePageSurface();
  int page = 0;
  TPrefetchFinisher<EncodedPicture> pages(PagesInWork(pageCount));
  pages_ = &pages;
  try {
    // The next thumbnails are made on the helpers while a page is drawn,
    // saved and reported here; a page of this job written over a later
    // source has its thumbnail made again from the new file.
    TStampedPipeline<CellPicture> thumbnails(
        Files.size(), Files, [this](std::size_t k) { return renderer_->MakeThumbnail(Files[k]); },
        Stopped, Prefetch, [](const CellPicture& made) { return made.bitmap.PixelBytes(); },
        [this](std::size_t k) {
          return EstimatedWorkingBytes(Files[k], renderer_->ThumbnailSize());
        });
    const auto thumbnail = [&](std::size_t k) { return thumbnails.Take(k); };
    for (long long j = 0; j < fileCount; ++j) {
      if (j % cellsPerPage == 0) {
        const int thumbs = static_cast<int>(std::min(fileCount - j, cellsPerPage));
        const std::string name = std::filesystem::path(MakePagePath(page, fileCount)).filename();
        if (pdf_) pdf_->BeginPage();
        renderer_->DrawBackground();
        renderer_->DrawTopTitles(page, pageCount, name, thumbs);
        renderer_->DrawBottomTitles(page, pageCount, name, thumbs);
        renderer_->DrawThumbnails(Files, static_cast<std::size_t>(j), thumbnail);
        if (pdf_)
          ReportPdfPage(page, pageCount, name);
        else
          SavePage(page, pageCount, name);
        ++page;
      }
      // An abort takes effect once the pages in work have been saved.
      if (Stopped) break;
    }
    pages.FinishAll();
  } catch (...) {
    pages_ = nullptr;
    renderer_->ReleasePageSurface();
    pdf_.reset();
    throw;
  }
  pages_ = nullptr;
  renderer_->ReleasePageSurface();
  if (pdf_) CommitPdf(std::filesystem::path(MakePagePath(0, fileCount)).filename(), page);

  SkippedFiles = renderer_->SkippedSources();
  if (!Stopped) {
    Send(JobMessage::WM_JOB_DONE);
    Stopped = true;
  }
}

void TThumbPageThread::SavePage(int pageIndex, int pageCount, const std::string& name) {
  const std::string path = OutputFolder + name;
  Report(JobMessage::WM_JOB_CREATE, RoundHalfEven((pageIndex + 1) * 100.0 / pageCount), name);
  if (ReportedTooLarge(name)) return;
  // The surface is drawn over by the next page: the helper gets a copy.
  auto image = std::make_shared<FiBitmap>(SurfaceToBitmap(renderer_->Page()));
  pages_->Add([this, image] { return EncodePage(std::move(*image)); },
              [this, path, name](EncodedPicture encoded) {
                // Encoded in memory and written through a temporary file, so that a full
                // disk is seen and leaves no cut-off page behind.
                const bool saved = encoded && encoded.WriteTo(path, ExistingFile::Replace) == 0;
                if (!saved)
                  Send(JobMessage::WM_JOB_ERROR, 0,
                       FormatUiText(texts::CouldNotSavePage, name.c_str()));
                else
                  ++MadeFiles;
              });
}

EncodedPicture TThumbPageThread::EncodePage(FiBitmap image) const {
  if (!image) return {};
  if (OutputFormat == FormatGIF) {
    // GIF needs a palette; the page goes out without metadata.
    FiBitmap palette(FreeImage_ColorQuantize(image.get(), FIQ_WUQUANT));
    return EncodedPicture::Encode(FIF_GIF, palette.get(), 0);
  }
  const std::string credit = std::string(texts::PageCommentPrefix) + texts::MakerWebAddress;
  SetTextTag(image.get(), FIMD_IPTC, "ObjectName", texts::PageObjectName);
  SetTextTag(image.get(), FIMD_IPTC, "Writer/Editor",
             std::string(texts::PageWriterPrefix) + texts::MakerWebAddress);
  SetTextTag(image.get(), FIMD_EXIF_MAIN, "Comment", credit);
  SetTextTag(image.get(), FIMD_EXIF_INTEROP, "Comment", credit);
  SetTextTag(image.get(), FIMD_COMMENTS, "Comment", credit);
  const int flags = OutputFormat == FormatJPEG ? settings_.profile.OutputQuality : 0;
  return EncodedPicture::Encode(static_cast<FREE_IMAGE_FORMAT>(OutputFormat), image.get(), flags);
}

unsigned TThumbPageThread::PagesInWork(int pageCount) const {
  // A page written late would change what a later cell shows of it.
  if (WritesPdf() || Prefetch.threads == 0 || SourcesTakeAPage(pageCount)) return 0;
  // One page encoded beside the one drawn: its rows then wait at most one
  // page, so a stop asked for at a row still ends the job after that row's page.
  return 1;
}

bool TThumbPageThread::SourcesTakeAPage(int pageCount) const {
  namespace fs = std::filesystem;
  std::set<std::string> pages;
  std::set<std::pair<dev_t, ino_t>> existing;
  for (int page = 0; page < pageCount; ++page) {
    const std::string path = MakePagePath(page, static_cast<long long>(Files.size()));
    std::error_code error;
    pages.insert(fs::weakly_canonical(path, error).string());
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) existing.insert({info.st_dev, info.st_ino});
  }
  for (const std::string& source : Files) {
    std::error_code error;
    // A link that leads nowhere yet may lead to a page once it is written.
    if (fs::is_symlink(source, error) && !fs::exists(source, error)) return true;
    if (pages.count(fs::weakly_canonical(source, error).string())) return true;
    struct stat info {};
    if (::stat(source.c_str(), &info) == 0 && existing.count({info.st_dev, info.st_ino}))
      return true;
  }
  return false;
}

void TThumbPageThread::Report(JobMessage message, int param, const std::string& text) {
  if (!pages_) {
    Send(message, param, text);
    return;
  }
  pages_->Post([this, message, param, text] { Send(message, param, text); });
}

bool TThumbPageThread::ReportedTooLarge(const std::string& name) {
  // The renderer drew nothing on such a page: it was never made, so it was not "saved" either.
  const int width = settings_.profile.Width, height = settings_.profile.Height;
  if (PageSurfaceAllowed(width, height)) return false;
  Report(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::CouldNotMakePage, name.c_str(), width, height));
  return true;
}

bool TThumbPageThread::WritesPdf() const { return FormatRow(FormatIndex).id == PdfDocumentFormat; }

void TThumbPageThread::OpenPdf(const std::string& path) {
  const int width = settings_.profile.Width, height = settings_.profile.Height;
  pdf_ = std::make_unique<TPdfThumbPages>(width, height, Paper,
                                          std::filesystem::path(path).stem().string(),
                                          settings_.profile.OutputQuality);
  // A page size the pixel pages refuse is refused here too: its drawing is
  // not bounded either.
  pdfError_ = PageSurfaceAllowed(width, height) ? pdf_->Open(path) : EFBIG;
  renderer_->UseCanvas(pdf_->Canvas(), pdf_->PictureScale());
}

void TThumbPageThread::ReportPdfPage(int pageIndex, int pageCount, const std::string& name) {
  Send(JobMessage::WM_JOB_CREATE, RoundHalfEven((pageIndex + 1) * 100.0 / pageCount),
       FormatUiText(texts::PdfPageReport, name.c_str(), pageIndex + 1));
}

void TThumbPageThread::CommitPdf(const std::string& name, int pageCount) {
  if (pageCount == 0) {
    pdf_.reset();  // no page, no document
    return;
  }
  if (ReportedTooLarge(name)) {
    pdf_.reset();
    return;
  }
  // Every page reported must be in the document. A stopped job's document
  // lacks the pages after the stop while its titles count them all: it goes
  // as a failed one does, and the document of that name stays as it was.
  const int error = Stopped                          ? ECANCELED
                    : pdfError_                      ? pdfError_
                    : pdf_->PageCount() != pageCount ? EIO
                                                     : pdf_->Commit();
  pdf_.reset();
  if (error)
    Send(JobMessage::WM_JOB_ERROR, 0, FormatUiText(texts::CouldNotSavePage, name.c_str()));
  else
    MadeFiles = 1;  // one document
}

}  // namespace kivra
