// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web gallery job: copies (and optionally reduces and converts) every
// source picture into <gallery>/images with a 100-pixel JPEG thumbnail beside
// it (a modern gallery adds a 200-pixel one and, for a large copy, a display
// copy), writes the button pictures and the style sheet, the slideshow and
// index pages, and a ZIP archive of the copies.

#include <FreeImage.h>

#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/free_names.h"
#include "core/metadata_privacy.h"
#include "jobs/kv_thread.h"
#include "jobs/prefetch_pipeline.h"
#include "jobs/source_picture.h"
#include "jobs/stamped_pipeline.h"
#include "web/buffer_file_stream.h"
#include "web/gallery_archive.h"
#include "web/gallery_files_ahead.h"
#include "web/gallery_pages.h"
#include "web/gallery_pictures.h"
#include "web/modern_gallery_pages.h"
#include "web/web_profiles.h"
#include "web/web_resources.h"

namespace kivra {

// ConvertFormat of the profile. WebP came last, so that stored numbers keep
// their meaning.
enum class GalleryConvertFormat : int { Jpeg = 0, Png = 1, Gif = 2, Webp = 3 };
inline constexpr int GalleryConvertFormatCount = 4;

// ReshrinkMethod of the profile.
enum class GalleryReshrinkMethod : int { ByPercentage = 0, ByLongestSide = 1 };

class TWebGalleryThread : public TKvThread {
 public:
  TWebGalleryThread() { Prefetch = GalleryPrefetchOptions(); }
  ~TWebGalleryThread() override;

  void SetWebProgressWindow(JobSink* sink) { SetProgressWindow(sink); }
  // The folder is used as given; a "/" is added at its end.
  void SetGalleryFolder(const std::string& folder);
  void SetProfile(const TXMLWebProfileType& profile) { pages_.profile = profile; }
  // Keeps the camera's location in the published pictures whatever the
  // profile says (kivra-cli gallery --keep-location).
  void SetKeepLocation(bool keep) { keepLocation_ = keep; }
  // First removes what an earlier gallery wrote into the folder.
  void SetReplaceEarlierGallery(bool replace) { replaceEarlier_ = replace; }

  const std::vector<std::string>& GalleryImages() const { return pages_.galleryImages; }
  const std::string& GalleryFolder() const { return pages_.galleryFolder; }
  const std::string& ZipFileName() const { return pages_.zipFileName; }
  int PageCount() const { return pageCount_; }

  // The destination of a source: <gallery>/images/<lower-case name>.<extension>,
  // or the first free name with a numbered prefix when that name or one of
  // its thumbnails' exists or was handed out earlier in this run. Long names
  // lose the end of their stem so that the thumbnails' names fit too.
  std::string MakeGalleryImageName(const std::string& source, const std::string& extension);
  // "<page title in lower case or zip>-<local time>-<8 hex digits>.zip", safe as a file name.
  std::string MakeZipFileName() const;

 protected:
  // What the helpers make of one source: its pictures in memory, and
  // their files written ahead.
  struct MadeEntry {
    GalleryPicture picture;
    GalleryFilesAhead files;
  };
  // The pictures made ahead on the helpers, in list order.
  using GalleryPictures = TStampedPipeline<MadeEntry>;

  void Run() override;
  PictureRoom PictureRoomOfJob() const override { return GalleryPictureRoom; }

  // Reports, copies and writes one picture; its pixels were made ahead.
  void ProcessGalleryImage(int index, GalleryPictures& pictures);
  // Removes the earlier gallery's files; each that stays is a row.
  void RemoveEarlier();
  // Writes the built-in pictures and the style sheet; a failure is a row.
  void WriteGalleryAssets();
  // The archive of the copies; none is left when the job was stopped.
  void WriteGalleryZip();
  void WriteSlidePage(int index);
  void WriteIndexPages();
  // The modern gallery's viewer and index pages.
  void WriteModernPages();

 private:
  TXMLImageOptionsType ImageOptions() const { return pages_.profile.ImageOptions(); }
  void ReadImageSettings(TXMLImageOptionsType& options);
  // FormatEntry for a copy without conversion: the source's own format, with
  // its extension only when the library can write it.
  void SetSourceFormat(const std::string& source);
  // False for a plain copy of every picture.
  bool ConvertsOrReduces() const { return imageSettings_.ConvertsOrReduces(); }
  void SendProgress(int index, const std::string& name);
  bool Modern() const { return kind_ == GalleryKind::Modern; }
  // The thumbnails of a copy at path that this kind of gallery has.
  std::vector<std::string> ThumbnailPaths(const std::string& galleryImage) const;
  // The thumbnails and display copy of a copy at path that this kind of
  // gallery has: their names are taken with the copy's.
  std::vector<std::string> DerivedPaths(const std::string& galleryImage) const;
  // Writes the thumbnails of a written copy; false, after its row, when one failed.
  bool WriteThumbnails(int index, const GalleryPicture& made, GalleryFilesAhead& files);
  // Writes the display copy of a copy that has one; false, after its row,
  // when it failed, and the copy and its thumbnails are taken away again.
  bool WriteDisplayCopy(int index, const GalleryPicture& made, GalleryFilesAhead& files);
  // The slideshow and index pages of kinds 0 and 1.
  void WriteClassicPages(bool slideshow);
  void ReportUnsaved(const std::string& destination);
  void ExtractAsset(const std::string& folder, const TWebResourceFile& file);
  // Writes the copy of source index under a name that no other file has;
  // false, after its row, when it could not be written.
  bool WriteGalleryCopy(int index, const GalleryPicture& made, FlushedFile& ahead);
  // An archive of converted or reduced copies is filled while they are
  // written, from the bytes compressed ahead; false when there is none.
  bool OpenArchiveAhead();
  void AddToArchiveAhead(int index, const GalleryFilesAhead& files);
  static bool IsCopyablePicture(const std::string& source, const GalleryPicture& made);
  // The pages and the archive show only the pictures whose copy and
  // thumbnail were written.
  void DropUnmadeImages();
  // The pictures of source index, made in memory; runs ahead on the
  // prefetch helpers and writes nothing.
  GalleryPicture MakePicture(std::size_t index) const;
  // The same with its files written ahead, under temporary names.
  MadeEntry MakeEntry(std::size_t index) const;

  TGalleryPageInputs pages_;
  // While the slide pages are written: each made and flushed ahead.
  TPrefetchPipeline<std::unique_ptr<TBufferFileStream>>* slides_ = nullptr;
  std::vector<int> galleryFormats_;                // library format of each copy, as chosen in Run
  std::vector<std::string> galleryExtensions_;     // the extension each name was made with
  std::vector<bool> madeImages_;                   // copy and thumbnails written
  std::vector<TModernPictureSizes> pictureSizes_;  // of each copy, for the modern pages
  GalleryKind kind_ = GalleryKind::Simple;
  // Names of copies and thumbnails given out in this run count as taken
  // before their files exist.
  std::unordered_set<std::string> handedOut_;
  TFreeNames galleryNames_;  // the numbered series of each copy's name
  int pageCount_ = 0;
  bool keepLocation_ = false;
  bool replaceEarlier_ = false;
  GalleryPictureSettings imageSettings_;
  std::unique_ptr<TGalleryArchive> archive_;  // while it is filled
  std::exception_ptr archiveError_;           // raised at the archive's step
  // Set before the helpers start, and read by them: the copies are compressed ahead.
  bool archiveAhead_ = false;
};

}  // namespace kivra
