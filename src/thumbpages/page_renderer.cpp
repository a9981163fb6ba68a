// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_renderer.h"

#include <QFontMetrics>
#include <algorithm>
#include <filesystem>

#include "core/colour_management.h"
#include "core/file_names.h"
#include "core/geometry.h"
#include "core/messages.h"
#include "core/picture_limits.h"
#include "core/resampler.h"
#include "core/ui_text.h"
#include "jobs/source_picture.h"
#include "texts/thumbpages_texts.h"
#include "thumbpages/page_colors.h"
#include "thumbpages/page_titles.h"

namespace kivra {

namespace {

// Captions are cut to this many characters (code points), not UTF-16 units.
constexpr int MaxCaptionLength = 64;

// The picture's size for a place of that size: pictureScale pixels per page
// pixel, but never more pixels than the source has nor fewer than one.
TSize PictureSize(TSize placed, TSize source, double pictureScale) {
  // At exactly 1.0 the placed size is returned even when it is larger than the source, so only
  // then is a picture enlarged.
  if (pictureScale == 1.0) return placed;
  TSize size{RoundHalfEven(placed.width * pictureScale),
             RoundHalfEven(placed.height * pictureScale)};
  // If either side would exceed the source, the whole source size is taken. Both sides change
  // together, so the aspect stays: placed 200x150 at scale 2.0 gives 400x300, more than a 300x225
  // source, so 300x225 is used.
  if (size.width > source.width || size.height > source.height) size = source;
  // Rounding can give 0 for tiny places (1x1 at scale 0.3 rounds to 0x0), so each side is raised
  // to 1.
  return {std::max(size.width, 1), std::max(size.height, 1)};
}

}  // namespace

// The shared profile fields come from LoadProfile; rows, columns and space are read separately
// from the profile data.
ThumbPageSettings ReadThumbPageSettings(const TXMLProfileType& profile) {
  ThumbPageSettings s;
  LoadProfile(s.profile, profile);
  const TXMLProfileDataType data = profile.ProfileData();
  s.rows = data.Rows();
  s.cols = data.Cols();
  s.space = data.Space();
  return s;
}

// Copies the whole profile object and its own grid fields; nothing is validated here, since
// ComputeLayout applies the fallbacks.
ThumbPageSettings ThumbPageSettingsOf(const TProfileObject& profile) {
  return {profile, profile.Rows, profile.Cols, profile.Space};
}

// Zero or negative sides are refused before the limit check; 6 is the bytes per pixel of the two
// 3-byte copies.
bool PageSurfaceAllowed(int width, int height) {
  // The surface, and its copy for the writer, at 3 bytes a pixel each.
  return width > 0 && height > 0 && WithinPictureLimits(width, height, 6);
}

std::string ThumbnailCaption(const std::string& path) {
  const QString lower = QString::fromStdString(FileNameOf(path)).toLower();
  // Counted in characters, not UTF-16 units, so no surrogate pair is split.
  QList<uint> characters = lower.toUcs4();
  if (characters.size() > MaxCaptionLength) characters.resize(MaxCaptionLength);
  // The list of code points is handed back as char32_t; lower-casing is done before truncation, so
  // a 70-character name keeps its first 64 lower-case characters.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                           characters.size())
      .toStdString();
}

TThumbPageRenderer::TThumbPageRenderer(ThumbPageSettings settings, int resampleFilter,
                                       Reporter report)
    : settings_(std::move(settings)), resampleFilter_(resampleFilter), report_(std::move(report)) {}

// Only a pointer is kept, so the canvas must outlive its use. Call this before CreatePageSurface,
// which allocates the page picture only when the canvas is the renderer's own pageCanvas_.
void TThumbPageRenderer::UseCanvas(PageCanvas& canvas, double pictureScale) {
  canvas_ = &canvas;
  pictureScale_ = pictureScale;
}

// When the canvas is another one, or the size is refused, page_ keeps whatever it held, normally
// null after ReleasePageSurface.
void TThumbPageRenderer::CreatePageSurface() {
  // Another canvas needs no page picture.
  if (canvas_ == &pageCanvas_ &&
      PageSurfaceAllowed(settings_.profile.Width, settings_.profile.Height))
    page_ = QImage(settings_.profile.Width, settings_.profile.Height, QImage::Format_RGB888);
  // With no page picture, 96 dpi is assumed, which gives a line height of 16 and an 11-pixel title
  // font.
  const int dpi = page_.isNull() ? 96 : page_.logicalDpiY();
  titleFont_ = QFont(QString::fromUtf8(texts::TitleFontFace));
  titleFont_.setPixelSize(TitleFontPixelSizeForDpi(dpi));
  titleFont_.setWeight(QFont::Normal);
  titleFont_.setItalic(false);
  titleFont_.setUnderline(false);
  titleFont_.setStrikeOut(false);
  // The layout depends on the dpi chosen above; DrawTitle, DrawThumbnails and ThumbnailSize all
  // read layout_, so they need this call first.
  layout_ = ComputeLayout({settings_.profile.Width, settings_.profile.Height, settings_.rows,
                           settings_.cols, settings_.space},
                          LineHeightForDpi(dpi));
  surfaceReady_ = true;
}

void TThumbPageRenderer::ReleasePageSurface() {
  // Dropping the wallpaper and its decoded flag makes the next surface look at the tile file
  // again.
  page_ = QImage();
  wallpaper_.reset();
  wallpaperDecoded_ = false;
  surfaceReady_ = false;
}

TileResult TThumbPageRenderer::DecodeWallpaper() {
  // The result is cached per surface, so the tile file is checked and decoded at most once until
  // ReleasePageSurface.
  if (wallpaperDecoded_) return wallpaperResult_;
  wallpaperDecoded_ = true;
  std::error_code ec;
  const auto status = std::filesystem::status(settings_.profile.TilePath, ec);
  // A status error leaves the status as not-found, so an unreadable path is reported as missing.
  if (!std::filesystem::exists(status)) return wallpaperResult_ = TileResult::Missing;
  // An existing path that is not a regular file, such as a directory, leaves wallpaper_ empty and
  // ends as NotLoadable.
  if (std::filesystem::is_regular_file(status)) {
    SourcePicture tile = LoadSourcePicture(settings_.profile.TilePath);
    // Pages are sRGB, so the tile is converted once here rather than on every page.
    MakeSrgb(tile.bitmap.get(), tile.colour);
    wallpaper_ = std::move(tile.bitmap);
  }
  return wallpaperResult_ = wallpaper_ ? TileResult::Drawn : TileResult::NotLoadable;
}

void TThumbPageRenderer::DrawBackground() {
  const std::uint32_t background = ResolveColor(settings_.profile.BackColor);
  canvas_->Fill({0, 0, settings_.profile.Width, settings_.profile.Height}, background);
  // The text colour follows the background colour even when a tile covers it; titles, captions and
  // outlines all use it.
  textColor_ = ContrastColor(background);
  if (!(settings_.profile.Flags & ProfileTiled)) return;

  const std::string name = FileNameOf(settings_.profile.TilePath);
  // The decode is cached, but the tiling message or error is reported again on every page drawn.
  switch (DecodeWallpaper()) {
    case TileResult::Drawn:
      canvas_->Tile({0, 0, settings_.profile.Width, settings_.profile.Height}, wallpaper_.get());
      report_(JobMessage::WM_JOB_TILING, 0, name);
      break;
    case TileResult::NotLoadable:
      report_(JobMessage::WM_JOB_ERROR, 0, FormatUiText(texts::CouldNotLoadTile, name.c_str()));
      break;
    case TileResult::Missing:
      report_(JobMessage::WM_JOB_ERROR, 0, FormatUiText(texts::CouldNotFindTile, name.c_str()));
      break;
  }
}

void TThumbPageRenderer::DrawTopTitles(int pageIndex, int pageCount, const std::string& pageName,
                                       int thumbCount) {
  DrawTitle(settings_.profile.TopLeft, Alignment::Left, 0, pageIndex, pageCount, pageName,
            thumbCount);
  DrawTitle(settings_.profile.TopCenter, Alignment::Centre, 0, pageIndex, pageCount, pageName,
            thumbCount);
  DrawTitle(settings_.profile.TopRight, Alignment::Right, 0, pageIndex, pageCount, pageName,
            thumbCount);
}

void TThumbPageRenderer::DrawBottomTitles(int pageIndex, int pageCount, const std::string& pageName,
                                          int thumbCount) {
  // Bottom titles start one pixel below the bottom band: with H 1000 and L 16, T is 18, YB is 982
  // and the text starts at 983.
  const int top = layout_.bottomBandTop + 1;
  DrawTitle(settings_.profile.BottomLeft, Alignment::Left, top, pageIndex, pageCount, pageName,
            thumbCount);
  DrawTitle(settings_.profile.BottomCenter, Alignment::Centre, top, pageIndex, pageCount, pageName,
            thumbCount);
  DrawTitle(settings_.profile.BottomRight, Alignment::Right, top, pageIndex, pageCount, pageName,
            thumbCount);
}

void TThumbPageRenderer::DrawTitle(const std::string& title, Alignment alignment, int top,
                                   int pageIndex, int pageCount, const std::string& pageName,
                                   int thumbCount) {
  // pageIndex counts from 0, while titles number pages from 1.
  const std::string expanded =
      ExpandPageTitle(title, pageCount, pageIndex + 1, pageName, thumbCount);
  // A title that expands to nothing draws nothing.
  if (expanded.empty()) return;
  const QString text = QString::fromStdString(expanded);
  const QFontMetrics metrics(titleFont_);
  // The text box is exactly as wide as the text, so it is placed by its left edge; centred on a
  // page of width 800, a width of 101 starts at 400 - 50 = 350.
  const int w = metrics.horizontalAdvance(text);
  const int h = metrics.height();
  switch (alignment) {
    case Alignment::Left:
      DrawText(text, layout_.margin, top, w, h, Qt::AlignLeft);
      break;
    case Alignment::Centre:
      DrawText(text, settings_.profile.Width / 2 - w / 2, top, w, h, Qt::AlignHCenter);
      break;
    case Alignment::Right:
      // Right-aligned titles end at the right margin, XR = W - M.
      DrawText(text, layout_.rightLimit - w, top, w, h, Qt::AlignRight);
      break;
  }
}

void TThumbPageRenderer::DrawText(const QString& text, int left, int top, int width, int height,
                                  int flags) {
  canvas_->Text(text, QRect(left, top, width, height), flags, titleFont_, textColor_);
}

// Fills the grid row by row from files[first] and stops when the list ends or the grid is full.
void TThumbPageRenderer::DrawThumbnails(const std::vector<std::string>& files, std::size_t first,
                                        const ThumbnailSource& source) {
  const std::size_t count = files.size();
  std::size_t k = first;
  // With first at or past the end, nothing is drawn.
  if (k >= count) return;
  for (int r = 0; r < layout_.rowCount; ++r) {
    for (int c = 0; c < layout_.colCount; ++c) {
      const std::string& path = files[k];
      std::error_code ec;
      // A missing file still takes its cell, which stays empty and gets no caption.
      if (std::filesystem::exists(path, ec)) {
        // Progress is the share of the whole list already reached: file 15 of 60 reports 25.
        report_(JobMessage::WM_JOB_PROCESSING, RoundHalfEven(k * 100.0 / count), FileNameOf(path));
        // A supplied source gives the picture for list index k instead of loading the file.
        CellPicture thumbnail = source ? source(k) : MakeThumbnail(path);
        // A failed thumbnail is counted and reported, then passed on; DrawThumbnail returns at
        // once on a null bitmap, so the cell stays empty with no caption.
        if (!thumbnail.bitmap) {
          ++skippedSources_;
          report_(JobMessage::WM_JOB_ERROR, 0,
                  FormatUiText(texts::CouldNotMakeThumbnail, FileNameOf(path).c_str()));
        }
        DrawThumbnail(path, std::move(thumbnail), layout_.CellLeft(c), layout_.CellTop(r));
      } else {
        ++skippedSources_;
        report_(JobMessage::WM_JOB_ERROR, 0,
                FormatUiText(texts::CouldNotFindThumbnail, FileNameOf(path).c_str()));
      }
      if (++k >= count) return;
    }
  }
}

FinalSizeOf TThumbPageRenderer::ThumbnailSize() const {
  // The layout values and the scale are copied into the lambda, so it keeps the sizes of the
  // moment it was made.
  return [cw = layout_.cellWidth, th = layout_.thumbHeight, scale = pictureScale_](int width,
                                                                                   int height) {
    const TRect placed = FitSize(cw, th, width, height);
    return PictureSize({placed.Width(), placed.Height()}, {width, height}, scale);
  };
}

CellPicture TThumbPageRenderer::MakeThumbnail(const std::string& path) const {
  // The format comes from the content only: a misnamed file still loads.
  SourcePicture picture = LoadSourcePicture(path, FormatUnknown, ThumbnailSize());
  if (!picture.bitmap) return {};
  const int width = picture.stored.width, height = picture.stored.height;
  // The place is fitted to the stored picture size, in page pixels, inside the cell's picture
  // area.
  const TRect placed = FitSize(layout_.cellWidth, layout_.thumbHeight, width, height);
  // A page too small for its grid, or an empty picture: the cell stays empty.
  if (placed.Width() < 1 || placed.Height() < 1) return {};
  const TSize size = ThumbnailSize()(width, height);
  FiBitmap cell = Rescale(picture.bitmap.get(), size.width, size.height,
                          static_cast<FREE_IMAGE_FILTER>(resampleFilter_));
  // Pages are sRGB; the colours are converted once the picture is small.
  MakeSrgb(cell.get(), picture.colour);
  // The placed size travels with the bitmap because at a picture scale other than 1 the bitmap has
  // more or fewer pixels than its place on the page.
  return {std::move(cell), {placed.Width(), placed.Height()}};
}

void TThumbPageRenderer::DrawThumbnail(const std::string& path, CellPicture thumbnail,
                                       long long cellLeft, long long cellTop) {
  if (!thumbnail.bitmap) return;
  const int cw = layout_.cellWidth, th = layout_.thumbHeight;
  TRect placed{0, 0, thumbnail.placed.width, thumbnail.placed.height};
  // Centring inside the cell's picture area, then shifting by the cell origin: in a cell of 100 by
  // 80, a 100 by 60 picture sits 10 pixels down.
  CentreRect({0, 0, cw, th}, placed);
  ShiftRect(placed, static_cast<int>(cellLeft), static_cast<int>(cellTop));
  canvas_->Picture(thumbnail.bitmap.get(), placed);
  // The bitmap is freed right after drawing, before the outline and caption.
  thumbnail.bitmap.reset();

  if (settings_.profile.Flags & ProfileBordered) DrawOutline(placed);

  const QString caption = QString::fromStdString(ThumbnailCaption(path));
  const QFontMetrics metrics(titleFont_);
  const int w = metrics.horizontalAdvance(caption);
  // A caption wider than the cell starts at the cell's left edge and runs on
  // to the right; the next picture covers what overlaps it.
  DrawText(caption, static_cast<int>(cellLeft), placed.bottom + 1, std::max(cw, w),
           metrics.height(), Qt::AlignHCenter);
}

void TThumbPageRenderer::DrawOutline(const TRect& p) {
  // Through the picture's top row and left column and one pixel beyond its
  // right and bottom edges, corners included.
  const int w = p.Width() + 1, h = p.Height() + 1;
  canvas_->Fill({p.left, p.top, p.left + w, p.top + 1}, textColor_);
  canvas_->Fill({p.left, p.bottom, p.left + w, p.bottom + 1}, textColor_);
  canvas_->Fill({p.left, p.top, p.left + 1, p.top + h}, textColor_);
  // For a picture 10,10 to 110,60, w is 101 and h is 51, so the top and bottom lines run from x 10
  // to 110 and the side columns from y 10 to 60, closing every corner.
  canvas_->Fill({p.right, p.top, p.right + 1, p.top + h}, textColor_);
}

}  // namespace kivra
