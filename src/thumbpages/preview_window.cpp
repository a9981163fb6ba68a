// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/preview_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/image_drawing.h"
#include "core/picture_loader.h"
#include "core/ui_text.h"
#include "core/xml_ini_file.h"
#include "profiles/profile_object.h"
#include "texts/preview_texts.h"
#include "texts/product_texts.h"
#include "thumbpages/page_colors.h"
#include "thumbpages/page_renderer.h"
#include "thumbpages/page_titles.h"
#include "ui/text_fit.h"

namespace kivra {

namespace {

// SavePlacement writes the placement record as raw bytes under this section and key, and
// RestorePlacement reads it back from there.
constexpr const char* SettingsSection = "frmPreview";
constexpr const char* PlacementKey = "Placement";

// left, top, width, height, then the window state (0 normal, 1 minimised,
// 2 maximised) and three zero bytes.
struct PreviewPlacement {
  // The record is stored byte for byte, so the order and widths of these fields fix its stored
  // form. The static_assert below keeps it at 20 bytes.
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint8_t state = 0;
  std::uint8_t reserved[3] = {0, 0, 0};
};
static_assert(sizeof(PreviewPlacement) == 20);

// The picture's upright size, when the file exists and the library can read
// it; only the header is read where the format allows.
bool PictureSize(const std::string& path, int& width, int& height) {
  // On false, width and height are left as the caller set them.
  const PictureInfo info = ReadPictureInfo(path);
  if (!info.Valid()) return false;
  width = info.width;
  height = info.height;
  return true;
}

enum class TitleAlign { Left, Centre, Right };

// One line, no "&" processing; left titles start at x, centred ones are centred
// on x, right ones end at x.
void DrawTitle(QPainter& painter, const QString& text, int x, int top, TitleAlign align) {
  // An empty title draws nothing. For a centred 100-pixel-wide title at x 400, the text box runs
  // from 350 to 450. The box is exactly the text's width, so the alignment is done by left and not
  // by the flags.
  if (text.isEmpty()) return;
  const QFontMetrics metrics = painter.fontMetrics();
  const int width = metrics.horizontalAdvance(text);
  const int height = metrics.height();
  int left = x;
  if (align == TitleAlign::Centre) left = x - width / 2;
  if (align == TitleAlign::Right) left = x - width;
  painter.drawText(QRect(left, top, width, height), Qt::AlignLeft | Qt::TextSingleLine, text);
}

}  // namespace

TfrmPreview::TfrmPreview(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPreview");
  setWindowTitle(UiText(texts::PreviewCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea;
  scroll_->setObjectName("ScrollBox");
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Window);
  picture_ = new QLabel;
  picture_->setObjectName("imgPreview");
  scroll_->setWidget(picture_);
  layout->addWidget(scroll_);
  // This is the size used when no usable placement is stored. RestorePlacement runs after it so
  // that a saved size replaces it.
  resize(489, 479);
  RestorePlacement();
  FitTexts(this);
}

TfrmPreview::~TfrmPreview() {
  // A destructor must not throw, so any failure while saving is dropped.
  try {
    SavePlacement();
  } catch (...) {
    // A settings file that cannot be written costs only the window's position.
  }
}

QFont TfrmPreview::PreviewFont() {
  // Without a primary screen, 96 dpi is assumed. At 96 dpi the size is round(8 × 96 / 70) =
  // round(10.97) = 11 pixels, and it is never below 1.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  QFont font(texts::PreviewFontFace);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(8.0 * dpi / 70.0))));
  font.setWeight(QFont::Medium);
  return font;
}

std::vector<TRect> TfrmPreview::CellRects(const TProfileObject& profile, int textHeight,
                                          int count) {
  std::vector<TRect> cells;
  const int rows = profile.Rows, columns = profile.Cols;
  // The cell count is capped at rows × columns, and a count of zero or less lays out no cells.
  if (rows <= 0 || columns <= 0) return cells;  // no grid to lay out
  const CellGeometry cell = PageCellGeometry(
      {profile.Width, profile.Height, rows, columns, profile.Space}, textHeight, textHeight);
  const int n = std::min(count, rows * columns);
  // Cells are filled row by row. With 2 columns, the third cell starts a new row at x = spacing.
  // Each row step adds textHeight + 4 beyond the cell and its spacing, which leaves room for the
  // captions under the row.
  int x = cell.spacing, y = cell.topOffset, column = 0;
  for (int i = 0; i < n; ++i) {
    if (column == columns) {
      column = 0;
      x = cell.spacing;
      y += cell.cellHeight + cell.spacing + textHeight + 4;
    }
    cells.push_back({x, y, x + cell.cellWidth, y + cell.cellHeight});
    x += cell.cellWidth + cell.spacing;
    ++column;
  }
  return cells;
}

void TfrmPreview::Draw() {
  // Frames are cleared first. When there is no profile or the page size is refused, the old page_
  // and the shown picture stay as they were.
  frames_.clear();
  if (!profile_ || !PageSurfaceAllowed(profile_->Width, profile_->Height)) return;
  const TProfileObject& profile = *profile_;
  const int width = profile.Width, height = profile.Height, space = profile.Space;

  const std::uint32_t backColor = ResolveColor(profile.BackColor);
  const QColor background = QColor::fromRgb(ColorRefToRgb(backColor));
  // The page has no alpha channel. The wallpaper is tiled over the fill before any text is drawn.
  page_ = QImage(width, height, QImage::Format_RGB888);
  page_.fill(background);
  // A missing or unreadable wallpaper leaves the plain background.
  if (profile.Flags & ProfileTiled) TileImage(page_, {0, 0, width, height}, profile.TilePath);

  QPainter painter(&page_);
  painter.setFont(PreviewFont());
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics = painter.fontMetrics();
  // The same text height places the caption rows in CellRects and the bottom titles further down.
  textHeight_ = metrics.height();
  const QColor contrast = QColor::fromRgb(ColorRefToRgb(ContrastColor(backColor)));
  // Titles, captions and outlines all use this pen, which is the contrast colour of the
  // background.
  painter.setPen(contrast);
  painter.setBackground(background);

  // Titles are expanded with the preview's sample page count, page number and file name, and with
  // a full grid as the thumbnail count.
  const int thumbCount = profile.Rows * profile.Cols;
  auto expand = [&](const std::string& title) {
    return QString::fromStdString(ExpandPageTitle(title, texts::PreviewPageCount,
                                                  texts::PreviewPageNumber, texts::PreviewFileName,
                                                  thumbCount));
  };
  DrawTitle(painter, expand(profile.TopLeft), space, 0, TitleAlign::Left);
  DrawTitle(painter, expand(profile.TopCenter), width / 2, 0, TitleAlign::Centre);
  DrawTitle(painter, expand(profile.TopRight), width - space, 0, TitleAlign::Right);

  // Without a list the count is 0, so CellRects gives no cells and the loop never reads list_.
  const int listed = list_ ? static_cast<int>(list_->size()) : 0;
  const std::vector<TRect> cells = CellRects(profile, textHeight_, listed);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const PreviewEntry& entry = (*list_)[i];
    int pictureWidth = 0, pictureHeight = 0;
    // Missing or unreadable files leave their cell empty.
    if (!PictureSize(entry.path, pictureWidth, pictureHeight)) continue;
    // Caption and outline follow the rectangle FitRect makes from the cell and the picture's size,
    // not the bare cell.
    TRect fitted = cells[i];
    FitRect(fitted, pictureWidth, pictureHeight, fitted.Width(), fitted.Height());
    const QString caption = QString::fromStdString(entry.fileName).toLower();
    const int captionWidth = metrics.horizontalAdvance(caption);
    // For a frame with left 10 and width 200 and a 60-pixel caption, the caption starts at 10 +
    // 100 − 30 = 80. It sits one pixel below the frame.
    const int captionLeft = fitted.left + fitted.Width() / 2 - captionWidth / 2;
    painter.drawText(QRect(captionLeft, fitted.bottom + 1, captionWidth, metrics.height()),
                     Qt::AlignLeft | Qt::TextSingleLine, caption);
    // The fifth point repeats the first, so the polyline closes the outline.
    const QPoint outline[] = {{fitted.left, fitted.top},
                              {fitted.right, fitted.top},
                              {fitted.right, fitted.bottom},
                              {fitted.left, fitted.bottom},
                              {fitted.left, fitted.top}};
    painter.drawPolyline(outline, 5);
    // Skipped files add no frame, so frame indices can differ from list indices.
    frames_.push_back({fitted, caption.toStdString()});
  }

  QString bottomLeft = expand(profile.BottomLeft);
  // An empty bottom-left title is replaced by the credit line and web address.
  if (bottomLeft.isEmpty())
    bottomLeft = QString::fromUtf8(texts::PreviewCreatedBy) + texts::MakerWebAddress;
  // For a page 600 pixels high with 11-pixel text, the bottom titles start at y 585.
  const int bottom = height - 4 - textHeight_;
  DrawTitle(painter, bottomLeft, space, bottom, TitleAlign::Left);
  DrawTitle(painter, expand(profile.BottomCenter), width / 2, bottom, TitleAlign::Centre);
  DrawTitle(painter, expand(profile.BottomRight), width - space, bottom, TitleAlign::Right);
  // The painter is ended before page_ is copied into the pixmap.
  painter.end();

  picture_->setPixmap(QPixmap::fromImage(page_));
  // The label takes the page's full size, so the scroll area shows the page unscaled.
  picture_->resize(width, height);
}

void TfrmPreview::RestorePlacement() {
  PreviewPlacement placement;
  try {
    auto settings = OpenSettings();
    // A record of any other size is ignored, and the placement from the constructor stays.
    if (settings->ReadRecord(SettingsSection, PlacementKey, sizeof placement, &placement) !=
        sizeof placement)
      return;
  } catch (...) {
    return;  // an unreadable settings file keeps the design placement
  }
  // A minimised state (1) is not restored; only maximised (2) is applied, on top of the restored
  // size.
  if (placement.width <= 0 || placement.height <= 0) return;
  move(placement.left, placement.top);
  resize(placement.width, placement.height);
  if (placement.state == 2) setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPreview::SavePlacement() {
  PreviewPlacement placement;
  // While the window is maximised or minimised, its normal geometry is stored as the size, so a
  // restore brings back the unmaximised size. The position always comes from pos().
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  placement.left = pos().x();
  placement.top = pos().y();
  placement.width = normal.width();
  placement.height = normal.height();
  placement.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
  auto settings = OpenSettings();
  // The section is erased so that it holds only this record. Failures here reach the caller, and
  // the destructor catches them.
  settings->EraseSection(SettingsSection);
  settings->WriteRecord(SettingsSection, PlacementKey, sizeof placement, &placement);
  settings->UpdateFile();
}

}  // namespace kivra
