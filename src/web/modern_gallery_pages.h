// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTML5 pages of a modern gallery (kind 2): index pages of 70
// thumbnails in a responsive grid, 1x and 2x, loaded lazily, and one viewer
// page per picture with keys, swipes and the slideshow (modern.css and
// modern.js in the gallery folder). Texts of the profile are escaped; only
// the custom header and footer are the user's own HTML and go in raw. Each
// page is written whole through an atomic file; one that cannot be written
// is reported and the others are still written.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "web/gallery_pages.h"

namespace kivra {

inline constexpr const char* Thumbnail2xPrefix = "th2x_";
inline constexpr const char* ViewerDiskFolder = "view/";

// Sizes the pages give the browser before the files load; 0 x 0 when unknown.
struct TModernPictureSizes {
  TSize thumbnail;  // the 1x thumbnail
  TSize picture;    // the gallery copy as shown (upright)
};

// "<folder>/th2x_<name>" beside the copy at path.
std::string Thumbnail2xPath(const std::string& galleryImage);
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
  std::string ViewerNavigation(int imageIndex) const;
  void WritePage(const std::string& path, const std::string& text) const;
  int ImageCount() const { return static_cast<int>(inputs_.galleryImages.size()); }

  const TGalleryPageInputs& inputs_;
  const std::vector<TModernPictureSizes>& sizes_;
  const std::atomic<bool>& stopped_;
  ProgressCallback progress_;
  FailureCallback failed_;
};

}  // namespace kivra
