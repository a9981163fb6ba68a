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
#include <set>
#include <string_view>

#include "core/atomic_file.h"
#include "core/colour_management.h"
#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/file_helpers.h"
#include "core/file_names.h"
#include "core/geometry.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/metadata.h"
#include "core/metadata_privacy.h"
#include "core/picture_limits.h"
#include "core/resample_filters.h"
#include "core/resampler.h"
#include "core/standard_bitmap.h"
#include "core/ui_text.h"
#include "core/writer_picture.h"
#include "jobs/prefetch_pipeline.h"
#include "jobs/source_picture.h"
#include "jobs/source_stamp.h"
#include "texts/batch_texts.h"
#include "texts/web_texts.h"
#include "web/earlier_gallery.h"
#include "web/web_resources.h"
#include "web/zip_archive_writer.h"
#include "web/zip_records.h"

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
    {FormatWEBP, "webp"},
};
static_assert(std::size(ConvertFormats) == GalleryConvertFormatCount);

// Saves with the library's defaults through save (into a file or into
// memory). A saver that refuses the picture's depth (a JPEG of a picture
// with alpha) gets a 24-bit copy instead, so a gallery is not left with
// holes where such pictures should be.
bool SaveOrSave24Bits(FIBITMAP* image, const std::function<bool(FIBITMAP*)>& save) {
  if (save(image)) return true;
  if (FreeImage_GetImageType(image) == FIT_BITMAP && FreeImage_GetBPP(image) == 24) return false;
  FiBitmap standard(FreeImage_GetImageType(image) == FIT_BITMAP
                        ? nullptr
                        : FreeImage_ConvertToStandardType(image, TRUE));
  FiBitmap rgb(FreeImage_ConvertTo24Bits(standard ? standard.get() : image));
  return rgb && save(rgb.get());
}

EncodedPicture EncodeWithDefaults(FREE_IMAGE_FORMAT format, FIBITMAP* image) {
  EncodedPicture encoded;
  SaveOrSave24Bits(image, [&](FIBITMAP* dib) {
    encoded = EncodedPicture::Encode(format, dib, 0);
    return bool(encoded);
  });
  return encoded;
}

// A gallery copy saved in its format through save: palette formats get the
// Wu quantizer's 8-bit colours; the quantizer takes 24 or 32 bits, and a
// picture with 8 bits already is kept as it is.
bool SaveGalleryCopy(FIBITMAP* image, int format,
                     const std::function<bool(FREE_IMAGE_FORMAT, FIBITMAP*)>& save) {
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  if (!image) return false;
  if (format == FormatPGM || format == FormatPGMRAW || format == FormatGIF) {
    // The quantiser takes plain bitmaps only (not 16-bit grey, for one).
    FiBitmap standard;
    image = AsStandardBitmap(image, standard);
    if (!image) return false;
    FiBitmap reduced;
    if (FreeImage_GetBPP(image) != 8) {
      const unsigned bpp = FreeImage_GetBPP(image);
      const bool quantizable =
          FreeImage_GetImageType(image) == FIT_BITMAP && (bpp == 24 || bpp == 32);
      FiBitmap rgb(quantizable ? nullptr : FreeImage_ConvertTo24Bits(image));
      reduced.reset(FreeImage_ColorQuantize(rgb ? rgb.get() : image, FIQ_WUQUANT));
    }
    FIBITMAP* palette = FreeImage_GetBPP(image) == 8 ? image : reduced.get();
    return palette && save(fif, palette);
  }
  if (format == FormatWEBP) {
    // 24 or 32 bits, so that a palette's transparency stays.
    FiBitmap standard, converted;
    FIBITMAP* plain = AsStandardBitmap(image, standard);
    FIBITMAP* written = plain ? PictureForWriter(format, plain, converted) : nullptr;
    return written && save(fif, written);
  }
  return SaveOrSave24Bits(image, [&](FIBITMAP* dib) { return save(fif, dib); });
}

// The source's own extension in lower case, without the dot.
std::string OwnExtension(const std::string& source) {
  const std::string extension = std::filesystem::path(source).extension().string();
  return extension.empty() ? extension : LowerCase(extension.substr(1));
}

std::string ThumbnailPath(const std::string& galleryImage) {
  const std::filesystem::path path(galleryImage);
  return (path.parent_path() / (std::string(ThumbnailPrefix) + path.filename().string())).string();
}

TSize ThumbnailSize(int width, int height) {
  return ScaleToLongestSide(GalleryThumbnailSize, width, height);
}

TSize Thumbnail2xSize(int width, int height) {
  return ScaleToLongestSide(GalleryThumbnail2xSize, width, height);
}

// The thumbnail of a loaded picture as a JPEG with default settings, with
// the longer side given; the size goes by the picture's stored size.
EncodedPicture EncodeThumbnail(const SourcePicture& picture, int longerSide = GalleryThumbnailSize,
                               TSize* made = nullptr) {
  if (!picture.bitmap) return {};
  const TSize size = ScaleToLongestSide(longerSide, picture.stored.width, picture.stored.height);
  FiBitmap thumbnail =
      Rescale(picture.bitmap.get(), size.width, size.height, GalleryThumbnailFilter);
  if (!thumbnail) return {};
  // The web is sRGB; the colours are converted once the picture is small.
  MakeSrgb(thumbnail.get(), picture.colour);
  if (made) *made = size;
  // A preview on the web has no use for the photograph's metadata.
  RemoveAllMetadata(thumbnail.get());
  return EncodeWithDefaults(FIF_JPEG, thumbnail.get());
}

// Enlarging raises the stored resolution with the width (and height) ratio,
// doubled; the old size is the stored one.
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

struct TWebGalleryThread::GalleryPicture {
  SourceStamp stamp;  // of the source, taken before it was read
  EncodedPicture thumbnail;
  // The converted or reduced copy; empty when it could not be made.
  EncodedPicture copy;
  EncodedPicture thumbnail2x;  // modern galleries only
  TModernPictureSizes sizes;
  // A plain copy whose location or serial numbers cannot be taken out.
  bool unpublishable = false;
  bool unread = false;  // the source gave no picture
};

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
    for (const std::string& thumbnail : ThumbnailPaths(pages_.galleryImages.back()))
      handedOut_.insert(thumbnail);
    galleryFormats_.push_back(FormatEntry.id);
    galleryExtensions_.push_back(extension);
    if (Stopped) break;
  }

  madeImages_.assign(pages_.galleryImages.size(), false);
  pictureSizes_.assign(pages_.galleryImages.size(), {});
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CopyingImagesStatus));
  {
    // The helpers decode, rescale and encode the next pictures while this
    // thread copies, writes and reports them in list order.
    TPrefetchPipeline<GalleryPicture> pictures(
        pages_.galleryImages.size(), [this](std::size_t i) { return MakeGalleryPicture(i); },
        Stopped, Prefetch,
        [](const GalleryPicture& made) {
          return made.thumbnail.Bytes().size() + made.copy.Bytes().size();
        },
        [this](std::size_t i) {
          if (!ConvertsOrReduces()) return EstimatedWorkingBytes(Files[i], ThumbnailsSize());
          if (imageSettings_.reshrink) return EstimatedWorkingBytes(Files[i], NeededSize());
          // A copy at full size is encoded from the decoded pixels themselves.
          return EstimatedWorkingBytes(Files[i], nullptr, WorkingResult::TheDecode);
        });
    pictures_ = &pictures;
    for (int i = 0; i < static_cast<int>(pages_.galleryImages.size()); ++i) {
      ProcessGalleryImage(i);
      if (Stopped) break;
    }
    pictures_ = nullptr;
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
  Terminate();
}

void TWebGalleryThread::RemoveEarlier() {
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::RemovingEarlierGalleryStatus));
  for (const std::string& path : RemoveEarlierGallery(pages_.galleryFolder))
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::EarlierGalleryNotRemoved,
                      std::filesystem::path(path).filename().string().c_str()));
}

void TWebGalleryThread::WriteClassicPages(bool slideshow) {
  if (slideshow) {
    Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CreatingSlidesStatus));
    CreateFolder(pages_.galleryFolder + SlidePagesDiskFolder);
    for (int i = 0; i < static_cast<int>(pages_.galleryImages.size()); ++i) {
      WriteSlidePage(i);
      if (Stopped) break;
    }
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

void TWebGalleryThread::SetSourceFormat(const std::string& source) {
  // Nothing of the previous source's entry may stay: its extension least of all.
  FormatEntry = {};
  FormatEntry.id = FreeImage_GetFileType(source.c_str(), 0);
  TExportFormat entry;
  if (FindExportFormat(FormatEntry.id, entry)) FormatEntry = entry;
}

std::string TWebGalleryThread::MakeGalleryImageName(const std::string& source,
                                                    const std::string& extension) {
  const std::string base = LowerCase(std::filesystem::path(source).stem().string());
  const std::string folder = pages_.galleryFolder + ImagesDiskFolder;
  const auto exists = [this](const std::string& name) {
    std::error_code error;
    return handedOut_.count(name) > 0 ||
           std::filesystem::exists(std::filesystem::symlink_status(name, error));
  };
  // A copy's name is free only with its thumbnails': th_a.jpg beside a.jpg
  // must not take a.jpg's thumbnail.
  const auto taken = [&](const std::string& name) {
    if (exists(name)) return true;
    for (const std::string& thumbnail : ThumbnailPaths(name))
      if (exists(thumbnail)) return true;
    return false;
  };
  const std::size_t thumbnailRoom =
      std::max(std::strlen(ThumbnailPrefix), Modern() ? std::strlen(Thumbnail2xPrefix) : 0);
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
  ImageSettings& settings = imageSettings_;
  settings = {};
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
  settings.filter = ResampleFilterForIndex(std::clamp(options.ReShrinkFilter().Value(), 0, 5));
}

void TWebGalleryThread::ProcessGalleryImage(int index) {
  const std::string& source = Files[index];
  SendProgress(index, std::filesystem::path(source).filename().string());
  if (Stopped) return;

  GalleryPicture made =
      pictures_ ? pictures_->Take(std::size_t(index)) : MakeGalleryPicture(std::size_t(index));
  // A file of this job written over a later source: made again from the new file.
  if (made.stamp != StampOf(source)) made = MakeGalleryPicture(std::size_t(index));
  if (made.unread) {
    // Nothing of it was made: what failed is the reading, not a save.
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::ReadFailedRow, std::filesystem::path(source).filename().c_str()));
    return;
  }
  if (!WriteGalleryCopy(index, made)) return;
  if (!WriteThumbnails(index, made)) return;
  pictureSizes_[std::size_t(index)] = made.sizes;
  madeImages_[std::size_t(index)] = true;
}

bool TWebGalleryThread::WriteThumbnails(int index, const GalleryPicture& made) {
  // The pages show a copy through its thumbnails: without them it stays out.
  const std::string& destination = pages_.galleryImages[index];
  const std::vector<std::string> paths = ThumbnailPaths(destination);
  const EncodedPicture* pictures[] = {&made.thumbnail, &made.thumbnail2x};
  for (std::size_t t = 0; t < paths.size(); ++t) {
    if (!*pictures[t] || pictures[t]->WriteTo(paths[t], ExistingFile::Replace) != 0) {
      ReportUnsaved(paths[t]);
      std::error_code error;
      std::filesystem::remove(destination, error);
      for (std::size_t k = 0; k < t; ++k) std::filesystem::remove(paths[k], error);
      return false;
    }
  }
  return true;
}

std::vector<std::string> TWebGalleryThread::ThumbnailPaths(const std::string& galleryImage) const {
  std::vector<std::string> paths{ThumbnailPath(galleryImage)};
  if (Modern()) paths.push_back(Thumbnail2xPath(galleryImage));
  return paths;
}

FinalSizeOf TWebGalleryThread::ThumbnailsSize() const {
  if (Modern()) return Thumbnail2xSize;
  return ThumbnailSize;
}

bool TWebGalleryThread::WriteGalleryCopy(int index, const GalleryPicture& made) {
  const std::string& source = Files[index];
  std::string& destination = pages_.galleryImages[index];
  const bool plainCopy = !ConvertsOrReduces();
  if (plainCopy && made.unpublishable) {
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::PrivateFieldsStayRow,
                      std::filesystem::path(source).filename().string().c_str()));
    return false;
  }
  // A plain copy is the source's bytes, or, where they tell too much, an
  // edited copy of them.
  const auto write = [&](const std::string& path) {
    if (plainCopy && !made.copy) return CopyFileMapped(source, path, ExistingFile::Keep);
    return made.copy ? made.copy.WriteTo(path, ExistingFile::Keep) : EINVAL;
  };
  // A name taken by another program since it was made: the next free one,
  // made as in Run.
  const auto nextName = [&] {
    std::string name = MakeGalleryImageName(source, galleryExtensions_[std::size_t(index)]);
    handedOut_.insert(name);
    for (const std::string& thumbnail : ThumbnailPaths(name)) handedOut_.insert(thumbnail);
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
         FormatUiText(texts::CopyFailedRow,
                      std::filesystem::path(source).filename().string().c_str(),
                      std::filesystem::path(destination).filename().string().c_str(), code));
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

FinalSizeOf TWebGalleryThread::ReducedSize() const {
  return [settings = imageSettings_](int width, int height) {
    return settings.byLongestSide ? ScaleToLongestSide(settings.widthXY, width, height)
                                  : ScaleByPercent(settings.percentage, width, height);
  };
}

FinalSizeOf TWebGalleryThread::NeededSize() const {
  return [reducedSize = ReducedSize(), thumbnailsSize = ThumbnailsSize()](int width, int height) {
    const TSize reduced = reducedSize(width, height), thumbnail = thumbnailsSize(width, height);
    return TSize{std::max(reduced.width, thumbnail.width),
                 std::max(reduced.height, thumbnail.height)};
  };
}

TWebGalleryThread::GalleryPicture TWebGalleryThread::MakeGalleryPicture(std::size_t index) const {
  const std::string& source = Files[index];
  GalleryPicture made{StampOf(source), {}, {}, {}, {}, false, false};
  if (!ConvertsOrReduces()) {
    const SourcePicture loaded = LoadSourcePicture(source, FormatUnknown, ThumbnailsSize());
    made.unread = !loaded.bitmap;
    MakeThumbnails(loaded, made);
    made.sizes.picture = loaded.stored;
    PublishableFile file = PublishableFileAt(source, imageSettings_.location);
    // A HEIF file's Exif, for one, is found by our reader and not by Exiv2,
    // which could not write the file either.
    if (file.edit == PublishableFile::Edit::None &&
        CarriesPrivateFields(loaded.bitmap.get(), imageSettings_.location))
      file.edit = PublishableFile::Edit::Impossible;
    if (file.edit == PublishableFile::Edit::Edited)
      made.copy = EncodedPicture::FromBytes(std::move(file.bytes));
    made.unpublishable = file.edit == PublishableFile::Edit::Impossible;
    return made;
  }

  const ImageSettings& settings = imageSettings_;
  const bool reshrink = settings.reshrink;
  const FinalSizeOf reducedSize = ReducedSize();
  // Without a reduction the copy needs every pixel; with one, the decoder
  // may deliver as few as the copy and the thumbnail need.
  SourcePicture loaded =
      LoadSourcePicture(source, FormatUnknown, reshrink ? NeededSize() : nullptr);
  made.unread = !loaded.bitmap;
  FiBitmap scaled;
  bool tooLarge = false;
  if (reshrink && loaded.bitmap) {
    const TSize size = reducedSize(loaded.stored.width, loaded.stored.height);
    // A copy beyond the limits is not made, rather than made at another size.
    tooLarge = !WithinPictureLimits(size.width, size.height, 4);
    if (!tooLarge)
      scaled = Rescale(loaded.bitmap.get(), size.width, size.height,
                       static_cast<FREE_IMAGE_FILTER>(settings.filter));
    if (scaled) ScaleResolution(scaled.get(), loaded.stored.width, loaded.stored.height, size);
  }
  // The thumbnail shows the whole picture as loaded, before any reduction.
  // Next to a copy at full size, averaging the pixels down as the decoder
  // would shrink them costs far less than a second, reduced decode or than
  // filtering every pixel down to the thumbnail.
  if (loaded.bitmap) {
    const SourcePicture shrunk =
        ShrunkLikeTheDecoder(loaded, ThumbnailsSize()(loaded.stored.width, loaded.stored.height));
    MakeThumbnails(shrunk.bitmap ? shrunk : loaded, made);
  }
  FiBitmap copy = scaled || tooLarge ? std::move(scaled) : std::move(loaded.bitmap);
  // A copy made by decoding goes on the web in sRGB, as its thumbnails do.
  MakeSrgb(copy.get(), loaded.colour);
  if (copy) {
    made.sizes.picture = {static_cast<int>(FreeImage_GetWidth(copy.get())),
                          static_cast<int>(FreeImage_GetHeight(copy.get()))};
    RemovePrivateFields(copy.get(), settings.location);
    SaveGalleryCopy(copy.get(), galleryFormats_[index], [&](FREE_IMAGE_FORMAT fif, FIBITMAP* dib) {
      made.copy = EncodedPicture::Encode(fif, dib, 0);
      return bool(made.copy);
    });
  }
  return made;
}

void TWebGalleryThread::MakeThumbnails(const SourcePicture& picture, GalleryPicture& made) const {
  made.thumbnail = EncodeThumbnail(picture, GalleryThumbnailSize, &made.sizes.thumbnail);
  if (Modern()) made.thumbnail2x = EncodeThumbnail(picture, GalleryThumbnail2xSize);
}

void TWebGalleryThread::ReportUnsaved(const std::string& destination) {
  Send(JobMessage::WM_JOB_ERROR, 0,
       FormatUiText(texts::GalleryImageNotSaved,
                    std::filesystem::path(destination).filename().string().c_str()));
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
  pages.WriteSlidePage(index);
}

void TWebGalleryThread::WriteIndexPages() {
  TGalleryPages pages(pages_, Stopped);
  pageCount_ = pages.PageCount();
  pages.WriteIndexPages();
}

void TWebGalleryThread::WriteGalleryZip() {
  Send(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CreatingZipStatus));
  const auto lessIgnoringCase = [](const std::string& a, const std::string& b) {
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                            Qt::CaseInsensitive) < 0;
  };
  std::set<std::string, decltype(lessIgnoringCase)> names(lessIgnoringCase);
  // Each copy goes into the archive file as soon as it is compressed, so a
  // gallery of gigabytes never has to fit in memory; the bytes are those of
  // TZipFile. The helpers compress the next copies meanwhile.
  const std::vector<std::string>& images = pages_.galleryImages;
  TZipArchiveWriter zip(pages_.galleryFolder + pages_.zipFileName);
  TPrefetchPipeline<std::optional<TZipArchiveWriter::TCompressedFile>> compressed(
      images.size(),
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
    const std::string name = std::filesystem::path(path).filename().string();
    SendProgress(d, name);
    std::error_code error;
    // A copy that was never made has nothing to archive.
    if (std::filesystem::is_regular_file(path, error)) {
      // Copies have names of their own, but a\b.jpg and a_b.jpg meet as
      // plain entry names, and a.jpg and A.jpg on systems that ignore case.
      std::string entry = ZipEntryName(name);
      for (unsigned n = 1; names.count(entry); ++n)
        entry = FormatText("%u-", n) + ZipEntryName(name);
      names.insert(entry);
      const auto file = compressed.Take(std::size_t(d));
      if (file)
        zip.AddCompressedEntry(entry, *file, 0);
      else
        zip.AddFileEntry(entry, path, 0);
    }
  }
  // A stopped job's archive lacks pictures that its pages may list: like a
  // failed one, it is not left under its name (the writer removes it).
  if (Stopped) {
    ReportUnsaved(pages_.zipFileName);
    return;
  }
  zip.Finish();
}

}  // namespace kivra
