#include "web/web_gallery_thread.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>

#include "core/fi_bitmap.h"
#include "core/file_helpers.h"
#include "core/geometry.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/resample_filters.h"
#include "texts/web_texts.h"
#include "web/web_resources.h"
#include "web/zip_archive_writer.h"

namespace kivra {

namespace {

std::string LowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

void CreateFolder(const std::string& folder) {
  std::error_code error;  // not reported: the writes into it fail instead
  std::filesystem::create_directories(folder, error);
}

// A file name may not hold a folder separator; control characters make
// names that cannot be typed or shown.
std::string SafeFileName(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  return name;
}

struct ConvertFormatEntry {
  int id;
  const char* extension;
};
constexpr ConvertFormatEntry ConvertFormats[] = {
    {FormatJPEG, "jpg"},
    {FormatPNG, "png"},
    {FormatGIF, "gif"},
};

// Saves with the library's defaults. A saver that refuses the picture's
// depth (a JPEG of a picture with alpha) gets a 24-bit copy instead, so a
// gallery is not left with holes where such pictures should be.
bool SavePicture(FREE_IMAGE_FORMAT format, FIBITMAP* image, const std::string& path) {
  if (FreeImage_Save(format, image, path.c_str(), 0)) return true;
  if (FreeImage_GetImageType(image) == FIT_BITMAP && FreeImage_GetBPP(image) == 24) return false;
  FiBitmap standard(FreeImage_GetImageType(image) == FIT_BITMAP
                        ? nullptr
                        : FreeImage_ConvertToStandardType(image, TRUE));
  FiBitmap rgb(FreeImage_ConvertTo24Bits(standard ? standard.get() : image));
  return rgb && FreeImage_Save(format, rgb.get(), path.c_str(), 0);
}

// The thumbnail of a loaded picture as a JPEG with default settings; failures are silent.
void SaveThumbnail(FIBITMAP* image, const std::string& galleryImage) {
  if (!image) return;
  const TSize size =
      ScaleToLongestSide(GalleryThumbnailSize, static_cast<int>(FreeImage_GetWidth(image)),
                         static_cast<int>(FreeImage_GetHeight(image)));
  FiBitmap thumbnail(FreeImage_Rescale(image, size.width, size.height, GalleryThumbnailFilter));
  if (!thumbnail) return;
  const std::filesystem::path path(galleryImage);
  const std::string name =
      (path.parent_path() / (std::string(ThumbnailPrefix) + path.filename().string())).string();
  SavePicture(FIF_JPEG, thumbnail.get(), name);
}

FiBitmap LoadPicture(const std::string& path) {
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) return {};
  return FiBitmap(FreeImage_Load(format, path.c_str(), 0));
}

// Enlarging raises the stored resolution with the width (and height) ratio, doubled.
void ScaleResolution(FIBITMAP* scaled, int oldWidth, int oldHeight, TSize newSize) {
  if (newSize.width > oldWidth && oldWidth > 0) {
    const std::uint32_t dpm = FreeImage_GetDotsPerMeterX(scaled);
    FreeImage_SetDotsPerMeterX(scaled, dpm * static_cast<std::uint32_t>(newSize.width) /
                                           static_cast<std::uint32_t>(oldWidth) * 2);
  }
  if (newSize.height > oldHeight && oldHeight > 0) {
    const std::uint32_t dpm = FreeImage_GetDotsPerMeterY(scaled);
    FreeImage_SetDotsPerMeterY(scaled, dpm * static_cast<std::uint32_t>(newSize.height) /
                                           static_cast<std::uint32_t>(oldHeight) * 2);
  }
}

}  // namespace

TWebGalleryThread::~TWebGalleryThread() {
  // The worker reads this object's members; it must end before they go.
  Terminate();
  WaitFor();
}

void TWebGalleryThread::SetGalleryFolder(const std::string& folder) {
  pages_.galleryFolder = AddTrailingBackslash(folder);
}

void TWebGalleryThread::SendProgress(int index, const std::string& name) {
  const int n = static_cast<int>(Files.size());
  Send(JobMessage::WM_JOB_PROCESSING, n > 0 ? RoundHalfEven(index * 100.0 / n) : 0, name);
}

void TWebGalleryThread::Run() {
  if (Files.empty()) return;
  pages_.galleryImages.clear();
  galleryFormats_.clear();
  handedOut_.clear();
  TXMLGeneralOptionsType general = pages_.profile.GeneralOptions();
  const bool convert = ImageOptions().Convert().Value();

  // First, because the index pages link to it.
  if (general.CreateZip().Value()) pages_.zipFileName = MakeZipFileName();
  WriteGalleryAssets();
  CreateFolder(pages_.galleryFolder + ImagesDiskFolder);

  if (convert) {
    const int index = ImageOptions().ConvertFormat().Value();
    if (index >= 0 && index < static_cast<int>(std::size(ConvertFormats))) {
      FormatEntry.id = ConvertFormats[index].id;
      std::fill(std::begin(FormatEntry.extension), std::end(FormatEntry.extension), '\0');
      std::copy_n(ConvertFormats[index].extension, 3, FormatEntry.extension);
    }
  }
  // Every name is fixed before the first picture is copied.
  for (const std::string& source : Files) {
    if (!convert) {
      FormatEntry.id = FreeImage_GetFileType(source.c_str(), 0);
      TExportFormat entry;
      if (FindExportFormat(FormatEntry.id, entry)) FormatEntry = entry;
    }
    pages_.galleryImages.push_back(MakeGalleryImageName(source));
    handedOut_.insert(pages_.galleryImages.back());
    galleryFormats_.push_back(FormatEntry.id);
    if (Stopped) break;
  }

  Send(JobMessage::WM_JOB_STATUS, 0, texts::CopyingImagesStatus);
  for (int i = 0; i < static_cast<int>(pages_.galleryImages.size()); ++i) {
    ProcessGalleryImage(i);
    if (Stopped) break;
  }

  if (general.CreateSlideShow().Value()) {
    Send(JobMessage::WM_JOB_STATUS, 0, texts::CreatingSlidesStatus);
    CreateFolder(pages_.galleryFolder + SlidePagesDiskFolder);
    for (int i = 0; i < static_cast<int>(pages_.galleryImages.size()); ++i) {
      WriteSlidePage(i);
      if (Stopped) break;
    }
  }

  // Both gallery kinds have index pages; the slideshow links to the first.
  Send(JobMessage::WM_JOB_STATUS, 0, texts::CreatingSlidesStatus);
  WriteIndexPages();

  if (general.CreateZip().Value()) WriteGalleryZip();

  if (!Stopped) {
    Send(JobMessage::WM_JOB_DONE);
    Stopped = true;
  }
  Terminate();
}

std::string TWebGalleryThread::MakeZipFileName() const {
  const std::string title = pages_.profile.GeneralOptions().PageTitle().Value();
  const std::string prefix = title.empty() ? std::string("zip-") : LowerCase(title) + "-";
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  const std::string stamp =
      FormatText("%04d%02d%02d%02d%02d%02d%03d-", date.year(), date.month(), date.day(),
                 time.hour(), time.minute(), time.second(), time.msec());
  const std::string guid = NewGuidName();
  return SafeFileName(prefix) + stamp + guid.substr(0, guid.find('-')) + ".zip";
}

std::string TWebGalleryThread::MakeGalleryImageName(const std::string& source) {
  const std::string base = LowerCase(std::filesystem::path(source).stem().string());
  const std::string folder = pages_.galleryFolder + ImagesDiskFolder;
  const std::string extension = FormatEntry.Extension();
  const auto taken = [this](const std::string& name) {
    std::error_code error;
    return handedOut_.count(name) > 0 || std::filesystem::exists(name, error);
  };
  std::string candidate = folder + base + "." + extension;
  for (std::uint64_t counter = 1; taken(candidate); ++counter)
    candidate = folder +
                FormatText("%010u-%010u-", static_cast<unsigned>(counter & 0xFFFFFFFFu),
                           static_cast<unsigned>(counter >> 32)) +
                base + "." + extension;
  return candidate;
}

void TWebGalleryThread::ProcessGalleryImage(int index) {
  const std::string& source = Files[index];
  const std::string& destination = pages_.galleryImages[index];
  SendProgress(index, std::filesystem::path(source).filename().string());
  if (Stopped) return;

  TXMLImageOptionsType options = ImageOptions();
  const bool reshrink = options.Reshrink().Value();
  if (!options.Convert().Value() && !reshrink) {
    CopyFileMapped(source, destination);
    FiBitmap loaded = LoadPicture(source);
    SaveThumbnail(loaded.get(), destination);
    return;
  }

  FiBitmap loaded = LoadPicture(source);
  FiBitmap scaled;
  if (reshrink && loaded) {
    const int width = static_cast<int>(FreeImage_GetWidth(loaded.get()));
    const int height = static_cast<int>(FreeImage_GetHeight(loaded.get()));
    const TSize size =
        options.ReshrinkMethod().Value() != static_cast<int>(GalleryReshrinkMethod::ByPercentage)
            ? ScaleToLongestSide(options.WidthXY().Value(), width, height)
            : ScaleByPercent(options.Percentage().Value(), width, height);
    const int filter = ResampleFilterForIndex(std::clamp(options.ReShrinkFilter().Value(), 0, 5));
    scaled.reset(FreeImage_Rescale(loaded.get(), size.width, size.height,
                                   static_cast<FREE_IMAGE_FILTER>(filter)));
    if (scaled) ScaleResolution(scaled.get(), width, height, size);
  }
  SaveThumbnail(loaded.get(), destination);
  if (Stopped) return;
  SaveGalleryImage(scaled ? scaled.get() : loaded.get(), destination, galleryFormats_[index]);
}

void TWebGalleryThread::SaveGalleryImage(FIBITMAP* image, const std::string& destination,
                                         int format) {
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  bool saved = false;
  if (image && (format == FormatPGM || format == FormatPGMRAW || format == FormatGIF)) {
    // Palette formats get the Wu quantizer's 8-bit colours; the quantizer
    // takes 24 or 32 bits, and a picture with 8 bits already is kept as it is.
    FiBitmap reduced;
    if (FreeImage_GetBPP(image) != 8) {
      const unsigned bpp = FreeImage_GetBPP(image);
      const bool quantizable =
          FreeImage_GetImageType(image) == FIT_BITMAP && (bpp == 24 || bpp == 32);
      FiBitmap rgb(quantizable ? nullptr : FreeImage_ConvertTo24Bits(image));
      reduced.reset(FreeImage_ColorQuantize(rgb ? rgb.get() : image, FIQ_WUQUANT));
    }
    FIBITMAP* palette = FreeImage_GetBPP(image) == 8 ? image : reduced.get();
    saved = palette && FreeImage_Save(fif, palette, destination.c_str(), 0);
  } else if (image) {
    saved = SavePicture(fif, image, destination);
  }
  if (!saved)
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatText(texts::GalleryImageNotSaved,
                    std::filesystem::path(destination).filename().string().c_str()));
}

void TWebGalleryThread::WriteGalleryAssets() {
  const bool small = pages_.profile.SmallButtons().UseDefaultButtons().Value();
  const bool large = pages_.profile.LargeButtons().UseDefaultButtons().Value();
  const std::string graphics = pages_.galleryFolder + GraphicsDiskFolder;
  if (small || large) {
    CreateFolder(graphics);
    if (small)
      for (const TWebResourceFile& file : SmallButtonFiles)
        ExtractBinaryResource(graphics + file.FileName, file.Id);
    if (large)
      for (const TWebResourceFile& file : LargeButtonFiles)
        ExtractBinaryResource(graphics + file.FileName, file.Id);
  }
  if (pages_.profile.GeneralOptions().ColorScheme().Value() == 0)
    ExtractBinaryResource(pages_.galleryFolder + StyleSheetFile.FileName, StyleSheetFile.Id);
}

void TWebGalleryThread::WriteSlidePage(int index) {
  TGalleryPages pages(pages_, Stopped, [this](int percent, const std::string& name) {
    Send(JobMessage::WM_JOB_PROCESSING, percent, name);
  });
  pages.WriteSlidePage(index);
}

void TWebGalleryThread::WriteIndexPages() {
  TGalleryPages pages(pages_, Stopped);
  pageCount_ = pages.PageCount();
  pages.WriteIndexPages();
}

void TWebGalleryThread::WriteGalleryZip() {
  Send(JobMessage::WM_JOB_STATUS, 0, texts::CreatingZipStatus);
  const auto lessIgnoringCase = [](const std::string& a, const std::string& b) {
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                            Qt::CaseInsensitive) < 0;
  };
  std::set<std::string, decltype(lessIgnoringCase)> names(lessIgnoringCase);
  // Each copy is compressed straight into the archive file, so a gallery of
  // gigabytes never has to fit in memory; the bytes are those of TZipFile.
  TZipArchiveWriter zip(pages_.galleryFolder + pages_.zipFileName);
  for (int d = 0; d < static_cast<int>(pages_.galleryImages.size()); ++d) {
    const std::string& path = pages_.galleryImages[d];
    const std::string name = std::filesystem::path(path).filename().string();
    SendProgress(d, name);
    std::error_code error;
    // A copy that was never made has nothing to archive.
    if (!names.count(name) && std::filesystem::is_regular_file(path, error)) {
      names.insert(name);
      zip.AddFileEntry(name, path, 0);
    }
    if (Stopped) break;
  }
  zip.Finish();
}

}  // namespace kivra
