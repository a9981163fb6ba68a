// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTML pages of a web gallery: index pages of 70 thumbnails with
// navigation buttons and a page menu, and one slideshow page per image. The
// pages are an output format: the same profile and image list give the same
// bytes. Texts of the profile are the user's own HTML and go in raw; file
// names are escaped, so a quote or "<" in a name cannot break a page.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "texts/product_texts.h"
#include "web/page_escapes.h"
#include "web/web_profiles.h"

namespace kivra {

class TBufferFileStream;

inline constexpr int ImagesPerIndexPage = 70;
inline constexpr int ThumbnailColumns = 7;
inline constexpr int ThumbnailCellWidth = 100;

// Folder names as the pages write them (the files live in the same folders).
inline constexpr const char* ImagesFolderName = "images\\";
inline constexpr const char* GraphicsFolderName = "graphics\\";
inline constexpr const char* SlidePagesFolderName = "slidepages\\";
inline constexpr const char* ThumbnailPrefix = "th_";
// The page a gallery opens on, in every kind.
inline constexpr const char* FirstIndexPage = "index1.html";
inline constexpr const char* ImagesDiskFolder = "images/";
inline constexpr const char* GraphicsDiskFolder = "graphics/";
inline constexpr const char* SlidePagesDiskFolder = "slidepages/";

// The link of the credit line at the foot of every page.
inline constexpr const char* CreditLink = texts::MakerWebAddress;

// The name part of a path (behind the last "/").
std::string FileNamePart(const std::string& path);

// What the page writers read; the gallery job owns it.
struct TGalleryPageInputs {
  TXMLWebProfileType profile;
  std::string galleryFolder;               // ends with "/"
  std::vector<std::string> galleryImages;  // full paths of the copies, in list order
  std::string zipFileName;                 // without folder
};

class TGalleryPages {
 public:
  // Called by WriteSlidePage before each page: percentage and page file name.
  using ProgressCallback = std::function<void(int percent, const std::string& name)>;

  TGalleryPages(const TGalleryPageInputs& inputs, const std::atomic<bool>& stopped,
                ProgressCallback progress = {});
  // Pages made on a helper thread read profile, a private copy, in place of
  // the inputs' one.
  TGalleryPages(const TGalleryPageInputs& inputs, TXMLWebProfileType profile,
                const std::atomic<bool>& stopped);

  // Ceiling of images / 70.
  int PageCount() const;

  // "slidepages/slide_<i>.html"; throws the stream's error when it cannot be created.
  void WriteSlidePage(int imageIndex);
  // The same with the page made ahead: made gives what MakeSlidePage gave.
  using MadePage = std::function<std::unique_ptr<TBufferFileStream>()>;
  void WriteSlidePage(int imageIndex, const MadePage& made);
  // The bytes of a slide page, written and flushed to disk under a
  // temporary name: the stream's Commit puts it in place. Throws as above.
  std::unique_ptr<TBufferFileStream> MakeSlidePage(int imageIndex);
  // Every index page, in the style of the profile's gallery kind.
  void WriteIndexPages();
  void WriteIndexPage(int pageIndex, int firstImage, int imageCount);

  // Shared pieces of both kinds of page.
  void WritePageHead(TBufferFileStream& page, const std::string& title,
                     const std::string& styleSheet, bool withPageMenu);
  void WriteBodyStart(TBufferFileStream& page);
  void WriteButtonCell(TBufferFileStream& page, const std::string& picture,
                       const std::string& caption, const std::string& link,
                       const std::string& tooltip);
  void WritePageEnd(TBufferFileStream& page);

 private:
  // The navigation buttons of index page number p (both kinds).
  void WriteIndexButtons(TBufferFileStream& page, int pageNumber);
  void WriteSimpleIndexPage(TBufferFileStream& page, int pageNumber, int firstImage,
                            int imageCount);
  // Kind 1: an album page with a title bar, a captioned thumbnail grid and page tabs.
  void WriteAlbumIndexPage(TBufferFileStream& page, int pageNumber, int firstImage, int imageCount);
  std::string IndexPageTitle(int pageNumber) const;
  std::string IndexStyleSheet() const;
  int ImageCount() const { return static_cast<int>(inputs_.galleryImages.size()); }

  const TGalleryPageInputs& inputs_;
  const TXMLWebProfileType profile_;
  const std::atomic<bool>& stopped_;
  ProgressCallback progress_;
};

}  // namespace kivra
