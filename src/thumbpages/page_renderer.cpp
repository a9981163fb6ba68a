#include "thumbpages/page_renderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <filesystem>

#include "core/geometry.h"
#include "core/messages.h"
#include "core/picture_limits.h"
#include "jobs/source_picture.h"
#include "texts/thumbpages_texts.h"
#include "thumbpages/page_colors.h"
#include "thumbpages/page_titles.h"

namespace kivra {

namespace {

constexpr int MaxCaptionLength = 64;

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

ThumbPageSettings ReadThumbPageSettings(const TXMLProfileType& profile) {
  ThumbPageSettings s;
  LoadProfile(s.profile, profile);
  const TXMLProfileDataType data = profile.ProfileData();
  s.rows = data.Rows();
  s.cols = data.Cols();
  s.space = data.Space();
  return s;
}

ThumbPageSettings ThumbPageSettingsOf(const TProfileObject& profile) {
  return {profile, profile.Rows, profile.Cols, profile.Space};
}

bool PageSurfaceAllowed(int width, int height) {
  // The surface, and its copy for the writer, at 3 bytes a pixel each.
  return width > 0 && height > 0 && WithinPictureLimits(width, height, 6);
}

std::string ThumbnailCaption(const std::string& path) {
  const QString lower = QString::fromStdString(FileNameOf(path)).toLower();
  // Counted in characters, not UTF-16 units, so no surrogate pair is split.
  QList<uint> characters = lower.toUcs4();
  if (characters.size() > MaxCaptionLength) characters.resize(MaxCaptionLength);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                           characters.size())
      .toStdString();
}

TThumbPageRenderer::TThumbPageRenderer(ThumbPageSettings settings, int resampleFilter,
                                       Reporter report)
    : settings_(std::move(settings)), resampleFilter_(resampleFilter), report_(std::move(report)) {}

void TThumbPageRenderer::CreatePageSurface() {
  if (PageSurfaceAllowed(settings_.profile.Width, settings_.profile.Height))
    page_ = QImage(settings_.profile.Width, settings_.profile.Height, QImage::Format_RGB888);
  const int dpi = page_.isNull() ? 96 : page_.logicalDpiY();
  titleFont_ = QFont(QString::fromUtf8(texts::TitleFontFace));
  titleFont_.setPixelSize(TitleFontPixelSizeForDpi(dpi));
  titleFont_.setWeight(QFont::Normal);
  titleFont_.setItalic(false);
  titleFont_.setUnderline(false);
  titleFont_.setStrikeOut(false);
  layout_ = ComputeLayout({settings_.profile.Width, settings_.profile.Height, settings_.rows,
                           settings_.cols, settings_.space},
                          LineHeightForDpi(dpi));
  surfaceReady_ = true;
}

void TThumbPageRenderer::ReleasePageSurface() {
  page_ = QImage();
  wallpaper_.reset();
  wallpaperDecoded_ = false;
  surfaceReady_ = false;
}

TileResult TThumbPageRenderer::DecodeWallpaper() {
  if (wallpaperDecoded_) return wallpaperResult_;
  wallpaperDecoded_ = true;
  std::error_code ec;
  const auto status = std::filesystem::status(settings_.profile.TilePath, ec);
  if (!std::filesystem::exists(status)) return wallpaperResult_ = TileResult::Missing;
  if (std::filesystem::is_regular_file(status))
    wallpaper_ = LoadSourcePicture(settings_.profile.TilePath).bitmap;
  return wallpaperResult_ = wallpaper_ ? TileResult::Drawn : TileResult::NotLoadable;
}

void TThumbPageRenderer::DrawBackground() {
  const std::uint32_t background = ResolveColor(settings_.profile.BackColor);
  FillArea(page_, 0, 0, settings_.profile.Width, settings_.profile.Height, background);
  textColor_ = ContrastColor(background);
  if (!(settings_.profile.Flags & ProfileTiled)) return;

  const std::string name = FileNameOf(settings_.profile.TilePath);
  switch (DecodeWallpaper()) {
    case TileResult::Drawn:
      TileBitmap(page_, {0, 0, settings_.profile.Width, settings_.profile.Height},
                 wallpaper_.get());
      report_(JobMessage::WM_JOB_TILING, 0, name);
      break;
    case TileResult::NotLoadable:
      report_(JobMessage::WM_JOB_ERROR, 0, FormatText(texts::CouldNotLoadTile, name.c_str()));
      break;
    case TileResult::Missing:
      report_(JobMessage::WM_JOB_ERROR, 0, FormatText(texts::CouldNotFindTile, name.c_str()));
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
  const std::string expanded =
      ExpandPageTitle(title, pageCount, pageIndex + 1, pageName, thumbCount);
  if (expanded.empty()) return;
  const QString text = QString::fromStdString(expanded);
  const QFontMetrics metrics(titleFont_);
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
      DrawText(text, layout_.rightLimit - w, top, w, h, Qt::AlignRight);
      break;
  }
}

void TThumbPageRenderer::DrawText(const QString& text, int left, int top, int width, int height,
                                  int flags) {
  if (page_.isNull()) return;
  QPainter painter(&page_);
  painter.setFont(titleFont_);
  painter.setPen(QColor::fromRgb(ColorRefToRgb(textColor_)));
  // One line, top-aligned, transparent background; "&" is an ordinary character.
  painter.drawText(QRect(left, top, width, height), flags | Qt::AlignTop | Qt::TextSingleLine,
                   text);
}

void TThumbPageRenderer::DrawThumbnails(const std::vector<std::string>& files, std::size_t first,
                                        const ThumbnailSource& source) {
  const std::size_t count = files.size();
  std::size_t k = first;
  if (k >= count) return;
  for (int r = 0; r < layout_.rowCount; ++r) {
    for (int c = 0; c < layout_.colCount; ++c) {
      const std::string& path = files[k];
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) {
        report_(JobMessage::WM_JOB_PROCESSING, RoundHalfEven(k * 100.0 / count), FileNameOf(path));
        FiBitmap thumbnail = source ? source(k) : MakeThumbnail(path);
        if (!thumbnail)
          report_(JobMessage::WM_JOB_ERROR, 0,
                  FormatText(texts::CouldNotMakeThumbnail, FileNameOf(path).c_str()));
        DrawThumbnail(path, std::move(thumbnail), layout_.CellLeft(c), layout_.CellTop(r));
      } else {
        report_(JobMessage::WM_JOB_ERROR, 0,
                FormatText(texts::CouldNotFindThumbnail, FileNameOf(path).c_str()));
      }
      if (++k >= count) return;
    }
  }
}

FinalSizeOf TThumbPageRenderer::ThumbnailSize() const {
  return [cw = layout_.cellWidth, th = layout_.thumbHeight](int width, int height) {
    const TRect placed = FitSize(cw, th, width, height);
    return TSize{placed.Width(), placed.Height()};
  };
}

FiBitmap TThumbPageRenderer::MakeThumbnail(const std::string& path) const {
  const FinalSizeOf fitted = ThumbnailSize();
  // The format comes from the content only: a misnamed file still loads.
  SourcePicture picture = LoadSourcePicture(path, FormatUnknown, fitted);
  if (!picture.bitmap) return {};
  const TSize size = fitted(picture.stored.width, picture.stored.height);
  // A page too small for its grid, or an empty picture: the cell stays empty.
  if (size.width < 1 || size.height < 1) return {};
  return FiBitmap(FreeImage_Rescale(picture.bitmap.get(), size.width, size.height,
                                    static_cast<FREE_IMAGE_FILTER>(resampleFilter_)));
}

void TThumbPageRenderer::DrawThumbnail(const std::string& path, FiBitmap thumbnail,
                                       long long cellLeft, long long cellTop) {
  if (!thumbnail) return;
  const int cw = layout_.cellWidth, th = layout_.thumbHeight;
  TRect placed{0, 0, static_cast<int>(FreeImage_GetWidth(thumbnail.get())),
               static_cast<int>(FreeImage_GetHeight(thumbnail.get()))};
  CentreRect({0, 0, cw, th}, placed);
  ShiftRect(placed, static_cast<int>(cellLeft), static_cast<int>(cellTop));
  DrawBitmap(page_, thumbnail.get(), placed.left, placed.top);
  thumbnail.reset();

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
  FillArea(page_, p.left, p.top, w, 1, textColor_);
  FillArea(page_, p.left, p.bottom, w, 1, textColor_);
  FillArea(page_, p.left, p.top, 1, h, textColor_);
  FillArea(page_, p.right, p.top, 1, h, textColor_);
}

}  // namespace kivra
