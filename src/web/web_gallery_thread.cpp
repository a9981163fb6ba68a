// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_gallery_thread.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/atomic_file.h"
#include "core/encoded_picture.h"
#include "core/file_helpers.h"
#include "core/file_names.h"
#include "core/geometry.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/metadata_privacy.h"
#include "core/resample_filters.h"
#include "core/ui_text.h"
#include "jobs/prefetch_pipeline.h"
#include "jobs/source_picture.h"
#include "texts/batch_texts.h"
#include "texts/web_texts.h"
#include "web/earlier_gallery.h"
#include "web/web_resources.h"
#include "web/zip_archive_writer.h"
#include "web/zip_records.h"

namespace kivra {

namespace {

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
    {FormatWEBP, "webp"},
};
static_assert(std::size(ConvertFormats) == GalleryConvertFormatCount);

// The source's own extension in lower case, without the dot.
std::string OwnExtension(const std::string& source) {
  const std::string extension = std::filesystem::path(source).extension().string();
  return extension.empty() ? extension : LowerCaseName(extension.substr(1));
}

std::string ThumbnailPath(const std::string& galleryImage) {
  const std::filesystem::path path(galleryImage);
  return (path.parent_path() / (std::string(ThumbnailPrefix) + path.filename().string())).string();
}

}  // namespace

TWebGalleryThread::~TWebGalleryThread() {
  // The worker reads this object's members; it must end before they go.
  EndWorker();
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
  galleryExtensions_.clear();
  madeImages_.clear();
  pictureSizes_.clear();
  handedOut_.clear();
  galleryNames_.Clear();
  if (replaceEarlier_) RemoveEarlier();
  TXMLGeneralOptionsType general = pages_.profile.GeneralOptions();
  kind_ = general.GalleryKind().Kind();
  TXMLImageOptionsType options = ImageOptions();
  const bool convert = options.Convert().Value();

  // First, because the index pages link to it.
  if (general.CreateZip().Value()) pages_.zipFileName = MakeZipFileName();
  WriteGalleryAssets();
  CreateFolder(pages_.galleryFolder + ImagesDiskFolder);

  if (convert) {
    // A hand-edited file may hold any number: read as the default, JPEG.
    int index = options.ConvertFormat().Value();
    if (index < 0 || index >= static_cast<int>(std::size(ConvertFormats))) index = 0;
    FormatEntry = {};
    FormatEntry.id = ConvertFormats[index].id;
    const std::string_view extension = ConvertFormats[index].extension;
    std::copy_n(extension.data(), std::min(extension.size(), sizeof FormatEntry.extension),
                FormatEntry.extension);
  }
  ReadImageSettings(options);
  // Every name is fixed before the first picture is copied.
  for (const std::string& source : Files) {
    if (!convert) SetSourceFormat(source);
    // A source the library cannot write keeps its own extension.
    const std::string extension =
        FormatEntry.Extension().empty() ? OwnExtension(source) : FormatEntry.Extension();
    pages_.galleryImages.push_back(MakeGalleryImageName(source, extension));
    handedOut_.insert(pages_.galleryImages.back());
    for (const std::string& derived : DerivedPaths(pages_.galleryImages.back()))
      handedOut_.insert(derived);
    galleryFormats_.push_back(FormatEntry.id);
    galleryExtensions_.push_back(extension);
    if (Stopped) break;
  }

  madeImages_.assign(pages_.galleryImages.size(), false);
  pictureSizes_.assign(pages_.galleryImages.size(), {});
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CopyingImagesStatus));
  {
    archiveAhead_ = general.CreateZip().Value() && OpenArchiveAhead();
    // The helpers decode, rescale, encode, write and flush the next pictures
    // while this thread names and reports them in list order.
    GalleryPictures pictures(
        pages_.galleryImages.size(), Files, [this](std::size_t i) { return MakeEntry(i); }, Stopped,
        Prefetch,
        [](const MadeEntry& made) {
          return made.picture.thumbnail.Bytes().size() + made.picture.copy.Bytes().size() +
                 made.picture.display.Bytes().size() + made.files.Bytes();
        },
        [this](std::size_t i) { return GalleryWorkingBytes(Files[i], imageSettings_); });
    for (int i = 0; i < static_cast<int>(pages_.galleryImages.size()); ++i) {
      ProcessGalleryImage(i, pictures);
      if (Stopped) break;
    }
  }
  MadeFiles = static_cast<int>(std::count(madeImages_.begin(), madeImages_.end(), true));
  SkippedFiles = static_cast<int>(Files.size()) - MadeFiles;
  DropUnmadeImages();

  if (Modern())
    WriteModernPages();
  else
    WriteClassicPages(general.CreateSlideShow().Value());

  if (general.CreateZip().Value()) WriteGalleryZip();

  if (!Stopped) {
    Send(JobMessage::WM_JOB_DONE);
    Stopped = true;
  }
}

void TWebGalleryThread::RemoveEarlier() {
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::RemovingEarlierGalleryStatus));
  for (const std::string& path : RemoveEarlierGallery(pages_.galleryFolder))
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::EarlierGalleryNotRemoved, FileNameOf(path).c_str()));
}

void TWebGalleryThread::WriteClassicPages(bool slideshow) {
  if (slideshow) {
    Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CreatingSlidesStatus));
    CreateFolder(pages_.galleryFolder + SlidePagesDiskFolder);
    // The helpers make the next pages and flush them to disk; this thread
    // names them in list order. Each reads a copy of the profile of its own.
    const TXMLWebProfileType profile = pages_.profile.PrivateCopy();
    TPrefetchPipeline<std::unique_ptr<TBufferFileStream>> slides(
        pages_.galleryImages.size(),
        [this, &profile](std::size_t i) {
          return TGalleryPages(pages_, profile.PrivateCopy(), Stopped).MakeSlidePage(int(i));
        },
        Stopped, {Prefetch.threads, {}, Prefetch.ahead, 0});
    slides_ = &slides;
    for (int i = 0; i < static_cast<int>(pages_.galleryImages.size()); ++i) {
      WriteSlidePage(i);
      if (Stopped) break;
    }
    slides_ = nullptr;
  }

  // Both gallery kinds have index pages; the slideshow links to the first.
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CreatingSlidesStatus));
  WriteIndexPages();
}

void TWebGalleryThread::WriteModernPages() {
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CreatingSlidesStatus));
  CreateFolder(pages_.galleryFolder + ViewerDiskFolder);
  TModernGalleryPages pages(
      pages_, pictureSizes_, Stopped,
      [this](int percent, const std::string& name) {
        Send(JobMessage::WM_JOB_PROCESSING, percent, name);
      },
      [this](const std::string& name) { ReportUnsaved(name); });
  pages.WriteViewerPages();
  pageCount_ = pages.PageCount();
  pages.WriteIndexPages();
}

std::string TWebGalleryThread::MakeZipFileName() const {
  const std::string title = pages_.profile.GeneralOptions().PageTitle().Value();
  const std::string prefix = title.empty() ? std::string("zip-") : LowerCaseName(title) + "-";
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  const std::string stamp =
      FormatText("%04d%02d%02d%02d%02d%02d%03d-", date.year(), date.month(), date.day(),
                 time.hour(), time.minute(), time.second(), time.msec());
  const std::string guid = NewGuidName();
  return SafeFileName(prefix) + stamp + guid.substr(0, guid.find('-')) + ".zip";
}

void TWebGalleryThread::SetSourceFormat(const std::string& source) {
  // Nothing of the previous source's entry may stay: its extension least of all.
  FormatEntry = {};
  FormatEntry.id = FreeImage_GetFileType(source.c_str(), 0);
  TExportFormat entry;
  if (FindExportFormat(FormatEntry.id, entry)) FormatEntry = entry;
}

std::string TWebGalleryThread::MakeGalleryImageName(const std::string& source,
                                                    const std::string& extension) {
  const std::string base = LowerCaseName(std::filesystem::path(source).stem().string());
  const std::string folder = pages_.galleryFolder + ImagesDiskFolder;
  const auto exists = [this](const std::string& name) {
    return handedOut_.count(name) > 0 || NameTaken(name);
  };
  // A copy's name is free only with its thumbnails' and display copy's:
  // th_a.jpg beside a.jpg must not take a.jpg's thumbnail.
  const auto taken = [&](const std::string& name) {
    if (exists(name)) return true;
    for (const std::string& derived : DerivedPaths(name))
      if (exists(derived)) return true;
    return false;
  };
  const std::size_t thumbnailRoom =
      Modern() ? std::max({std::strlen(ThumbnailPrefix), std::strlen(Thumbnail2xPrefix),
                           std::strlen(DisplayCopyPrefix)})
               : std::strlen(ThumbnailPrefix);
  const auto nameOf = [&](std::uint64_t counter) {
    const std::string prefix =
        counter == 0 ? std::string()
                     : FormatText("%010u-%010u-", static_cast<unsigned>(counter & 0xFFFFFFFFu),
                                  static_cast<unsigned>(counter >> 32));
    return folder + FittedFileName(prefix, base, extension, thumbnailRoom);
  };
  return galleryNames_.Next(base + '/' + extension, nameOf, taken);
}

void TWebGalleryThread::ReadImageSettings(TXMLImageOptionsType& options) {
  GalleryPictureSettings& settings = imageSettings_;
  settings = {};
  settings.modern = Modern();
  settings.convert = options.Convert().Value();
  settings.reshrink = options.Reshrink().Value();
  settings.location = keepLocation_ || options.KeepLocation().Value() ? CameraLocation::Keep
                                                                      : CameraLocation::Remove;
  if (!settings.reshrink) return;
  settings.byLongestSide =
      options.ReshrinkMethod().Value() != static_cast<int>(GalleryReshrinkMethod::ByPercentage);
  if (settings.byLongestSide)
    settings.widthXY = options.WidthXY().Value();
  else
    settings.percentage = options.Percentage().Value();
  settings.filter = ResampleFilterForIndex(
      std::clamp(options.ReShrinkFilter().Value(), 0, ResampleFilterCount - 1));
}

void TWebGalleryThread::ProcessGalleryImage(int index, GalleryPictures& pictures) {
  const std::string& source = Files[index];
  SendProgress(index, FileNameOf(source));
  if (Stopped) return;

  // A file of this job written over a later source is made again from the new file.
  MadeEntry entry = pictures.Take(std::size_t(index));
  const GalleryPicture& made = entry.picture;
  if (made.unread) {
    // Nothing of it was made: what failed is the reading, not a save.
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::ReadFailedRow, FileNameOf(source).c_str()));
    return;
  }
  if (!WriteGalleryCopy(index, made, entry.files.copy)) return;
  if (!WriteThumbnails(index, made, entry.files)) return;
  if (!WriteDisplayCopy(index, made, entry.files)) return;
  pictureSizes_[std::size_t(index)] = made.sizes;
  madeImages_[std::size_t(index)] = true;
  if (archive_) AddToArchiveAhead(index, entry.files);
}

bool TWebGalleryThread::OpenArchiveAhead() {
  // Copies written as their source's bytes are read back at the archive's step.
  if (!ConvertsOrReduces()) return false;
  try {
    archive_ = std::make_unique<TGalleryArchive>(pages_.galleryFolder + pages_.zipFileName);
  } catch (const StreamError&) {
    // Raised where the archive is made, once the pages are written.
    archiveError_ = std::current_exception();
  }
  return archive_ != nullptr;
}

void TWebGalleryThread::AddToArchiveAhead(int index, const GalleryFilesAhead& files) {
  try {
    archive_->Add(pages_.galleryImages[index], files.archived);
  } catch (const StreamError&) {
    archive_.reset();  // the archive file goes with it
    archiveError_ = std::current_exception();
  }
}

bool TWebGalleryThread::WriteThumbnails(int index, const GalleryPicture& made,
                                        GalleryFilesAhead& files) {
  // The pages show a copy through its thumbnails: without them it stays out.
  const std::string& destination = pages_.galleryImages[index];
  const std::vector<std::string> paths = ThumbnailPaths(destination);
  const EncodedPicture* pictures[] = {&made.thumbnail, &made.thumbnail2x};
  for (std::size_t t = 0; t < paths.size(); ++t) {
    if (!*pictures[t] ||
        CommitOrWrite(files.thumbnails[t], *pictures[t], paths[t], ExistingFile::Replace) != 0) {
      ReportUnsaved(paths[t]);
      std::error_code error;
      std::filesystem::remove(destination, error);
      for (std::size_t k = 0; k < t; ++k) std::filesystem::remove(paths[k], error);
      return false;
    }
  }
  return true;
}

bool TWebGalleryThread::WriteDisplayCopy(int index, const GalleryPicture& made,
                                         GalleryFilesAhead& files) {
  if (made.sizes.display.width <= 0) return true;
  // The viewer shows the picture through it: without it the picture stays out.
  const std::string& destination = pages_.galleryImages[index];
  const std::string path = DisplayCopyPath(destination);
  if (made.display && CommitOrWrite(files.display, made.display, path, ExistingFile::Replace) == 0)
    return true;
  ReportUnsaved(path);
  std::error_code error;
  std::filesystem::remove(destination, error);
  for (const std::string& thumbnail : ThumbnailPaths(destination))
    std::filesystem::remove(thumbnail, error);
  return false;
}

std::vector<std::string> TWebGalleryThread::DerivedPaths(const std::string& galleryImage) const {
  std::vector<std::string> paths = ThumbnailPaths(galleryImage);
  if (Modern()) paths.push_back(DisplayCopyPath(galleryImage));
  return paths;
}

std::vector<std::string> TWebGalleryThread::ThumbnailPaths(const std::string& galleryImage) const {
  std::vector<std::string> paths{ThumbnailPath(galleryImage)};
  if (Modern()) paths.push_back(Thumbnail2xPath(galleryImage));
  return paths;
}

bool TWebGalleryThread::WriteGalleryCopy(int index, const GalleryPicture& made,
                                         FlushedFile& ahead) {
  const std::string& source = Files[index];
  std::string& destination = pages_.galleryImages[index];
  const bool plainCopy = !ConvertsOrReduces();
  if (plainCopy && made.unpublishable) {
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::PrivateFieldsStayRow, FileNameOf(source).c_str()));
    return false;
  }
  // A plain copy is the source's bytes, or, where they tell too much, an
  // edited copy of them.
  const auto write = [&](const std::string& path) {
    if (plainCopy && !made.copy) return CopyFileMapped(source, path, ExistingFile::Keep);
    return made.copy ? CommitOrWrite(ahead, made.copy, path, ExistingFile::Keep) : EINVAL;
  };
  // A name taken by another program since it was made: the next free one,
  // made as in Run.
  const auto nextName = [&] {
    std::string name = MakeGalleryImageName(source, galleryExtensions_[std::size_t(index)]);
    handedOut_.insert(name);
    for (const std::string& derived : DerivedPaths(name)) handedOut_.insert(derived);
    return name;
  };
  if (plainCopy && !IsCopyablePicture(source, made)) {
    ReportUnsaved(ThumbnailPath(destination));
    return false;
  }
  const int code = WriteOnFreeName(destination, write, nextName);
  if (code == 0) return true;
  if (plainCopy)
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::CopyFailedRow, FileNameOf(source).c_str(),
                      FileNameOf(destination).c_str(), code));
  else
    ReportUnsaved(destination);
  return false;
}

// A byte copy goes by the content, not the name, and only of a picture that
// gave its thumbnail: a file that is no picture, or a damaged one, gives none
// and has no place in the gallery.
bool TWebGalleryThread::IsCopyablePicture(const std::string& source, const GalleryPicture& made) {
  return made.thumbnail && ContentImageFormat(source) != FormatUnknown;
}

void TWebGalleryThread::DropUnmadeImages() {
  std::vector<std::string> images;
  std::vector<int> formats;
  std::vector<TModernPictureSizes> sizes;
  for (std::size_t i = 0; i < pages_.galleryImages.size(); ++i) {
    if (i < madeImages_.size() && madeImages_[i]) {
      images.push_back(pages_.galleryImages[i]);
      formats.push_back(galleryFormats_[i]);
      sizes.push_back(pictureSizes_[i]);
    }
  }
  pages_.galleryImages = std::move(images);
  galleryFormats_ = std::move(formats);
  pictureSizes_ = std::move(sizes);
}

GalleryPicture TWebGalleryThread::MakePicture(std::size_t index) const {
  return MakeGalleryPicture(Files[index], galleryFormats_[index], imageSettings_);
}

TWebGalleryThread::MadeEntry TWebGalleryThread::MakeEntry(std::size_t index) const {
  MadeEntry entry{MakePicture(index), {}};
  entry.files = WriteGalleryFilesAhead(entry.picture, pages_.galleryImages[index], archiveAhead_);
  return entry;
}

void TWebGalleryThread::ReportUnsaved(const std::string& destination) {
  Send(JobMessage::WM_JOB_ERROR, 0,
       FormatUiText(texts::GalleryImageNotSaved, FileNameOf(destination).c_str()));
}

void TWebGalleryThread::WriteGalleryAssets() {
  // The modern pages have text buttons and a style sheet and script of their own.
  if (Modern()) {
    for (const TWebResourceFile& file : ModernFiles) ExtractAsset(pages_.galleryFolder, file);
    return;
  }
  const bool small = pages_.profile.SmallButtons().UseDefaultButtons().Value();
  const bool large = pages_.profile.LargeButtons().UseDefaultButtons().Value();
  const std::string graphics = pages_.galleryFolder + GraphicsDiskFolder;
  if (small || large) {
    CreateFolder(graphics);
    if (small)
      for (const TWebResourceFile& file : SmallButtonFiles) ExtractAsset(graphics, file);
    if (large)
      for (const TWebResourceFile& file : LargeButtonFiles) ExtractAsset(graphics, file);
  }
  if (pages_.profile.GeneralOptions().ColorScheme().Value() == 0)
    ExtractAsset(pages_.galleryFolder, StyleSheetFile);
}

void TWebGalleryThread::ExtractAsset(const std::string& folder, const TWebResourceFile& file) {
  if (ExtractBinaryResource(folder + file.FileName, file.Id) != 0)
    ReportUnsaved(folder + file.FileName);
}

void TWebGalleryThread::WriteSlidePage(int index) {
  TGalleryPages pages(pages_, Stopped, [this](int percent, const std::string& name) {
    Send(JobMessage::WM_JOB_PROCESSING, percent, name);
  });
  if (!slides_) return pages.WriteSlidePage(index);
  pages.WriteSlidePage(index, [this, index] { return slides_->Take(std::size_t(index)); });
}

void TWebGalleryThread::WriteIndexPages() {
  TGalleryPages pages(pages_, Stopped);
  pageCount_ = pages.PageCount();
  pages.WriteIndexPages();
}

void TWebGalleryThread::WriteGalleryZip() {
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CreatingZipStatus));
  if (archiveError_) std::rethrow_exception(std::exchange(archiveError_, nullptr));
  // Filled while the copies were written, or now from the files written.
  const bool filled = archive_ != nullptr;
  if (!filled)
    archive_ = std::make_unique<TGalleryArchive>(pages_.galleryFolder + pages_.zipFileName);
  // Each copy goes into the archive file as soon as it is compressed, so a
  // gallery of gigabytes never has to fit in memory; the bytes are those of
  // TZipFile. The helpers compress the next copies meanwhile.
  const std::vector<std::string>& images = pages_.galleryImages;
  TPrefetchPipeline<std::optional<TZipArchiveWriter::TCompressedFile>> compressed(
      filled ? 0 : images.size(),
      [&images](std::size_t d) -> std::optional<TZipArchiveWriter::TCompressedFile> {
        std::error_code error;
        if (!std::filesystem::is_regular_file(images[d], error)) return std::nullopt;
        return TZipArchiveWriter::CompressFile(images[d]);
      },
      // The hook counts pictures, not entries.
      Stopped, {Prefetch.threads, {}, Prefetch.ahead, Prefetch.heldBytes},
      [](const std::optional<TZipArchiveWriter::TCompressedFile>& file) {
        return file ? file->data.size() : 0;
      });
  for (int d = 0; d < static_cast<int>(images.size()) && !Stopped; ++d) {
    const std::string& path = images[d];
    const std::string name = FileNameOf(path);
    SendProgress(d, name);
    std::error_code error;
    // A copy that was never made has nothing to archive.
    if (!filled && std::filesystem::is_regular_file(path, error))
      archive_->Add(path, compressed.Take(std::size_t(d)));
  }
  const std::unique_ptr<TGalleryArchive> archive = std::move(archive_);
  // A stopped job's archive lacks pictures that its pages may list: like a
  // failed one, it is not left under its name (the writer removes it).
  if (Stopped) {
    ReportUnsaved(pages_.zipFileName);
    return;
  }
  archive->Finish();
}

}  // namespace kivra
