// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws thumb pages on one 24-bit surface that serves every page of a job:
// background or wallpaper, three titles at the top and three at the bottom,
// and the thumbnails with their captions.

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/fi_bitmap.h"
#include "core/image_drawing.h"
#include "jobs/job_messages.h"
#include "jobs/source_picture.h"
#include "profiles/profile_object.h"
#include "profiles/profiles_xml.h"
#include "thumbpages/page_canvas.h"
#include "thumbpages/page_layout.h"

namespace kivra {

// What the renderer reads from a profile, taken once when the job gets it.
struct ThumbPageSettings {
  TProfileObject profile;
  // As stored: the record keeps only their low 16 bits, the grid falls back
  // on values below 1.
  int rows = 0;
  int cols = 0;
  int space = 0;
};
// Throws EProfilesReadError when a number in the node is not one.
ThumbPageSettings ReadThumbPageSettings(const TXMLProfileType& profile);
ThumbPageSettings ThumbPageSettingsOf(const TProfileObject& profile);

// Whether a page of that size may be made; a hand-edited profile may ask for
// more than the machine holds.
bool PageSurfaceAllowed(int width, int height);

// The file name without folder, lower case, at most 64 characters.
std::string ThumbnailCaption(const std::string& path);

// A thumbnail made for its cell: the picture and the size it takes on the page.
// Drawn into a PDF, the picture has more pixels than its place.
struct CellPicture {
  FiBitmap bitmap;
  TSize placed;
};

class TThumbPageRenderer {
 public:
  using Reporter = std::function<void(JobMessage message, int param, const std::string& text)>;
  // The thumbnail of files[index], made ahead by the job.
  using ThumbnailSource = std::function<CellPicture(std::size_t index)>;

  // resampleFilter is a FreeImage filter number.
  TThumbPageRenderer(ThumbPageSettings settings, int resampleFilter, Reporter report);
  ~TThumbPageRenderer() { ReleasePageSurface(); }
  TThumbPageRenderer(const TThumbPageRenderer&) = delete;
  TThumbPageRenderer& operator=(const TThumbPageRenderer&) = delete;

  // Draws on canvas instead of the page picture, with thumbnails of
  // pictureScale pixels per page pixel (never more than the source has).
  // Called before CreatePageSurface.
  void UseCanvas(PageCanvas& canvas, double pictureScale);

  // Makes the W x H surface and the title font and computes the layout. A page
  // size the machine cannot hold leaves the surface null: drawing then does
  // nothing and saving fails page by page.
  void CreatePageSurface();
  void ReleasePageSurface();
  bool SurfaceReady() const { return surfaceReady_; }

  // Paints the whole page and sets the text colour; a tiled profile tiles the
  // wallpaper, decoded once per job, and reports the outcome every page.
  void DrawBackground();
  void DrawTopTitles(int pageIndex, int pageCount, const std::string& pageName, int thumbCount);
  void DrawBottomTitles(int pageIndex, int pageCount, const std::string& pageName, int thumbCount);
  // Fills the page's cells with files[first], files[first + 1], ... until the
  // page or the list ends. Without a source each thumbnail is made here.
  void DrawThumbnails(const std::vector<std::string>& files, std::size_t first,
                      const ThumbnailSource& source = {});
  // The picture rescaled to its place in a cell with the job's filter; empty
  // when it cannot be loaded or has no room. Safe on any thread once the
  // surface exists, so the next pictures can be made while a page is drawn.
  CellPicture MakeThumbnail(const std::string& path) const;
  // The size a picture of the given size is rescaled to for its cell.
  FinalSizeOf ThumbnailSize() const;

  const QImage& Page() const { return page_; }
  const ThumbPageLayout& Layout() const { return layout_; }
  const QFont& TitleFont() const { return titleFont_; }
  std::uint32_t TextColor() const { return textColor_; }

  // Source files of the pages drawn so far that got no thumbnail.
  int SkippedSources() const { return skippedSources_; }

 private:
  int skippedSources_ = 0;
  enum class Alignment { Left, Centre, Right };
  void DrawTitle(const std::string& title, Alignment alignment, int top, int pageIndex,
                 int pageCount, const std::string& pageName, int thumbCount);
  void DrawText(const QString& text, int left, int top, int width, int height, int flags);
  void DrawThumbnail(const std::string& path, CellPicture thumbnail, long long cellLeft,
                     long long cellTop);
  void DrawOutline(const TRect& picture);
  TileResult DecodeWallpaper();

  ThumbPageSettings settings_;
  int resampleFilter_;
  Reporter report_;

  QImage page_;
  ImageCanvas pageCanvas_{page_};
  PageCanvas* canvas_ = &pageCanvas_;
  double pictureScale_ = 1.0;
  QFont titleFont_;
  ThumbPageLayout layout_;
  std::uint32_t textColor_ = 0xFFFFFF;
  bool surfaceReady_ = false;

  bool wallpaperDecoded_ = false;
  TileResult wallpaperResult_ = TileResult::Missing;
  FiBitmap wallpaper_;
};

}  // namespace kivra
