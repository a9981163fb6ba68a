// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTML5 pages of a modern gallery (kind 2): index pages of 70
// thumbnails in a grid whose tiles grow with the screen, each loaded lazily
// at the resolution its tile needs, and one viewer page per picture with
// keys, swipes and the slideshow (modern.css and modern.js in the gallery
// folder). A viewer shows a copy larger than a screen through its display
// copy, and the copy itself where a screen has the pixels for it. Texts of the profile are escaped;
// only the custom header and footer are the user's own HTML and go in raw. Each page is written
// whole through an atomic file; one that cannot be written is reported and the others are still
// written.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "web/gallery_pages.h"

namespace kivra {

inline constexpr const char* Thumbnail2xPrefix = "th2x_";
inline constexpr const char* DisplayCopyPrefix = "display_";
inline constexpr const char* ViewerDiskFolder = "view/";

// Sizes the pages give the browser before the files load; 0 x 0 when unknown.
struct TModernPictureSizes {
  TSize thumbnail;    // the 1x thumbnail
  TSize picture;      // the gallery copy as shown (upright)
  TSize display;      // the display copy; 0 x 0 when there is none
  TSize thumbnail2x;  // the 2x thumbnail
};

// "<folder>/th2x_<name>" beside the copy at path.
std::string Thumbnail2xPath(const std::string& galleryImage);
// "<folder>/display_<name>" beside the copy at path; like the thumbnails',
// its name keeps the copy's extension whatever its format.
std::string DisplayCopyPath(const std::string& galleryImage);
// A file name as a page address: EscapeAddress, and blanks and commas
// percent-encoded too, so the address holds in srcset.
std::string ModernAddress(const std::string& fileName);

class TModernGalleryPages {
 public:
  using ProgressCallback = TGalleryPages::ProgressCallback;
  // A page that could not be written: its file name without folder.
  using FailureCallback = std::function<void(const std::string& fileName)>;

  // sizes has one entry per gallery image.
  TModernGalleryPages(const TGalleryPageInputs& inputs,
                      const std::vector<TModernPictureSizes>& sizes,
                      const std::atomic<bool>& stopped, ProgressCallback progress = {},
                      FailureCallback failed = {});

  int PageCount() const;
  // "view/picture_<i>.html" of each picture; the folder must exist.
  void WriteViewerPages();
  // "index<p>.html" for every page.
  void WriteIndexPages();

  std::string ViewerPage(int imageIndex) const;
  std::string IndexPage(int pageNumber) const;

 private:
  std::string Head(const std::string& title, const std::string& up) const;
  std::string CustomBlock(bool header) const;
  std::string Credit() const;
  std::string IndexNavigation(int pageNumber) const;
  std::string PageList(int pageNumber) const;
  std::string Thumbnail(int imageIndex) const;
  struct ViewerPicture;
  ViewerPicture ViewerPictureOf(int imageIndex) const;
  std::string NextPictureAttributes(int imageIndex) const;
  std::string ViewerNavigation(int imageIndex) const;
  void WritePage(const std::string& path, const std::string& text) const;
  int ImageCount() const { return static_cast<int>(inputs_.galleryImages.size()); }
  TModernPictureSizes SizesOf(int imageIndex) const;

  const TGalleryPageInputs& inputs_;
  const std::vector<TModernPictureSizes>& sizes_;
  const std::atomic<bool>& stopped_;
  ProgressCallback progress_;
  FailureCallback failed_;
};

}  // namespace kivra
