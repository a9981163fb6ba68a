#pragma once
// The web gallery job: copies (and optionally reduces and converts) every
// source picture into <gallery>/images with a 100-pixel JPEG thumbnail beside
// it, writes the button pictures and the style sheet, the slideshow and index
// pages, and a ZIP archive of the copies.

#include <FreeImage.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "jobs/kv_thread.h"
#include "jobs/prefetch_pipeline.h"
#include "jobs/source_picture.h"
#include "web/gallery_pages.h"
#include "web/web_profiles.h"

namespace kivra {

// Longer side of every thumbnail, and its fixed filter.
inline constexpr int GalleryThumbnailSize = 100;
inline constexpr FREE_IMAGE_FILTER GalleryThumbnailFilter = FILTER_LANCZOS3;

// ConvertFormat of the profile.
enum class GalleryConvertFormat : int { Jpeg = 0, Png = 1, Gif = 2 };

// ReshrinkMethod of the profile.
enum class GalleryReshrinkMethod : int { ByPercentage = 0, ByLongestSide = 1 };

class TWebGalleryThread : public TKvThread {
 public:
  TWebGalleryThread() = default;
  ~TWebGalleryThread() override;

  void SetWebProgressWindow(JobSink* sink) { SetProgressWindow(sink); }
  // The folder is used as given; a "/" is added at its end.
  void SetGalleryFolder(const std::string& folder);
  void SetProfile(const TXMLWebProfileType& profile) { pages_.profile = profile; }

  const std::vector<std::string>& GalleryImages() const { return pages_.galleryImages; }
  const std::string& GalleryFolder() const { return pages_.galleryFolder; }
  const std::string& ZipFileName() const { return pages_.zipFileName; }
  int PageCount() const { return pageCount_; }

  // The destination of a source: <gallery>/images/<lower-case name>.<extension>,
  // or the first free name with a numbered prefix when that name or its
  // thumbnail's exists or was handed out earlier in this run. Long names lose
  // the end of their stem so that the thumbnail's name fits too.
  std::string MakeGalleryImageName(const std::string& source, const std::string& extension);
  // "<page title in lower case or zip>-<local time>-<8 hex digits>.zip", safe as a file name.
  std::string MakeZipFileName() const;

 protected:
  void Run() override;

  // Reports, copies and writes one picture; its pixels were made ahead.
  void ProcessGalleryImage(int index);
  // Saves in the given library format; reports a failure as an error row.
  void SaveGalleryImage(FIBITMAP* image, const std::string& destination, int format);
  void WriteGalleryAssets();
  void WriteGalleryZip();
  void WriteSlidePage(int index);
  void WriteIndexPages();

 private:
  struct GalleryPicture;
  // The profile's image options, read once on the job's thread: reading a
  // view may add a missing attribute, so the helpers never read the profile.
  struct ImageSettings {
    bool convert = false;
    bool reshrink = false;
    bool byLongestSide = true;
    int percentage = 100;
    int widthXY = 1024;
    int filter = FILTER_BILINEAR;  // a library filter number
  };

  TXMLImageOptionsType ImageOptions() const { return pages_.profile.ImageOptions(); }
  void ReadImageSettings(TXMLImageOptionsType& options);
  // FormatEntry for a copy without conversion: the source's own format, with
  // its extension only when the library can write it.
  void SetSourceFormat(const std::string& source);
  // False for a plain copy of every picture.
  bool ConvertsOrReduces() const { return imageSettings_.convert || imageSettings_.reshrink; }
  void SendProgress(int index, const std::string& name);
  void ReportUnsaved(const std::string& destination);
  // The thumbnail and the copy of source index, decoded, rescaled and encoded
  // in memory; runs ahead on the prefetch helpers and writes nothing.
  GalleryPicture MakeGalleryPicture(std::size_t index) const;
  // The size of the gallery copy, and what the decoder must deliver for it
  // and the thumbnail, for a picture of the given stored size.
  FinalSizeOf ReducedSize() const;
  FinalSizeOf NeededSize() const;

  TGalleryPageInputs pages_;
  std::vector<int> galleryFormats_;  // library format of each copy, as chosen in Run
  // Names of copies and thumbnails given out in this run count as taken
  // before their files exist.
  std::unordered_set<std::string> handedOut_;
  int pageCount_ = 0;
  ImageSettings imageSettings_;
  TPrefetchPipeline<GalleryPicture>* pictures_ = nullptr;  // while the pictures are made
};

}  // namespace kivra
