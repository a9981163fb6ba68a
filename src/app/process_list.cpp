// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/process_list.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "app/list_thumbnails.h"

#include "core/image_formats.h"
#include "core/messages.h"
#include "core/natural_order.h"
#include "core/ui_text.h"
#include "texts/app_texts.h"
#include "ui/command_icons.h"

namespace kivra {

namespace {

// Cuts the MIME type's description in the Type column to 80 characters.
constexpr int TypeNameLimit = 80;
// Only the first 255 characters of a cell take part in a text comparison, so two long names that
// match that far sort as equal.
constexpr int CompareLimit = 255;

// Orders two rows by one column as negative, zero or positive. File uses natural order, Size and
// Date compare the stored numbers (100 against 200 bytes gives -1), and Folder and Type fall back
// to locale-aware text comparison.
int CompareRows(const TTaskItem& a, const TTaskItem& b, int column, const TNaturalOrder& natural) {
  switch (static_cast<TListColumn>(column)) {
    case TListColumn::File:
      // As file managers show names: pic2 before pic10.
      return natural.Compare(a.text(column).left(CompareLimit), b.text(column).left(CompareLimit));
    case TListColumn::Size:
      return a.Task().Size < b.Task().Size ? -1 : (a.Task().Size > b.Task().Size ? 1 : 0);
    case TListColumn::Date:
      return a.Task().Date < b.Task().Date ? -1 : (a.Task().Date > b.Task().Date ? 1 : 0);
    default:
      return QString::localeAwareCompare(a.text(column).left(CompareLimit),
                                         b.text(column).left(CompareLimit));
  }
}

// Thumbnails are landscape and portrait: each gets the whole square, so the
// names beside them line up and every row is as tall.
class TThumbnailRowDelegate : public QStyledItemDelegate {
 public:
  // The list is the delegate's Qt parent, so the list deletes it.
  explicit TThumbnailRowDelegate(TProcessList* list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  // Only the File column gets the enlarged decoration, and only while thumbnails are on; every
  // other cell keeps the base class's sizing.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == static_cast<int>(TListColumn::File) && list_->Thumbnails())
      option->decorationSize = list_->iconSize();
  }

 private:
  TProcessList* list_;
};

}  // namespace

// A ready thumbnail replaces the File column's icon only when the row sits in a TProcessList;
// otherwise the MIME icon set in MakeItem shows.
QVariant TTaskItem::data(int column, int role) const {
  if (column == static_cast<int>(TListColumn::File) && role == Qt::DecorationRole)
    if (const auto* list = qobject_cast<const TProcessList*>(treeWidget()))
      if (QIcon thumbnail = list->ThumbnailOf(*this); !thumbnail.isNull()) return thumbnail;
  return QTreeWidgetItem::data(column, role);
}

TProcessList::TProcessList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("lstFiles");
  setColumnCount(ListColumnCount);
  setHeaderLabels({UiText(texts::ColumnFile), UiText(texts::ColumnFolder),
                   UiText(texts::ColumnSize), UiText(texts::ColumnDate),
                   UiText(texts::ColumnType)});
  // The design widths, widened together until a whole date fits its column.
  const double scale = std::max(
      1.0, (fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00:00")) + 16) / 74.0);
  // For example, if the date pattern measures 110 pixels, scale is 126/74 ≈ 1.70, so File goes
  // from 82 to 140, Folder from 77 to 131, and Size and Date from 74 to 126. The Type column keeps
  // its default width.
  const int designWidths[] = {82, 77, 74, 74};
  for (int c = 0; c < 4; ++c)
    setColumnWidth(c, static_cast<int>(std::lround(designWidths[c] * scale)));
  // Right-aligns the Size header to match the Size cells that MakeItem right-aligns.
  headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The built-in sort stays off; header clicks go to SortByColumn, which compares with
  // CompareRows.
  setSortingEnabled(false);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  connect(header(), &QHeaderView::sectionClicked, this, &TProcessList::SortByColumn);

  setItemDelegate(new TThumbnailRowDelegate(this));
  // Kept so that turning thumbnails off restores the old icon size, and so ThumbnailWidening has
  // its base.
  iconSizeWithout_ = iconSize();
  // Once the events in hand are handled: a scroll by dragging asks only for
  // the rows it stops at.
  thumbnailRequest_.setSingleShot(true);
  // Every start() before the timer fires restarts the same shot, so a burst of scroll or list
  // events ends in a single RequestThumbnailsInView.
  thumbnailRequest_.setInterval(0);
  connect(&thumbnailRequest_, &QTimer::timeout, this, &TProcessList::RequestThumbnailsInView);
  // Scrolling or list changes schedule a request only while thumbnails are on.
  const auto later = [this] {
    if (thumbnails_) thumbnailRequest_.start();
  };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, later);
  connect(this, &TProcessList::ListChanged, this, later);
}

TProcessList::~TProcessList() = default;

// The early return keeps a repeated call from widening or narrowing the File column twice.
void TProcessList::SetThumbnails(bool shown) {
  if (shown == Thumbnails()) return;
  if (shown) {
    // Each arrival repaints the viewport, so data() picks up the new icon on the next paint.
    thumbnails_ = std::make_unique<TListThumbnails>(ThumbnailSize, devicePixelRatioF());
    connect(thumbnails_.get(), &TListThumbnails::Arrived, this, [this](const QString& path) {
      viewport()->update();
      emit ThumbnailArrived(path);
    });
    setIconSize(QSize(ThumbnailSize, ThumbnailSize));
    // With a 16-pixel icon the widening is 48: a File column of 140 becomes 188, and 140 again
    // when thumbnails go off.
    setColumnWidth(0, columnWidth(0) + ThumbnailWidening());
    thumbnailRequest_.start();
  } else {
    // The helpers finish the pictures in work first: at most one each.
    thumbnails_.reset();
    // Drops any request still pending from before.
    thumbnailRequest_.stop();
    setIconSize(iconSizeWithout_);
    // Clamped at zero in case the user narrowed the column below the widening.
    setColumnWidth(0, std::max(columnWidth(0) - ThumbnailWidening(), 0));
  }
}

// For example, 188 with thumbnails on gives 140 for the File column; other columns and the
// thumbnail-free state return the width unchanged.
int TProcessList::PlainColumnWidth(int column) const {
  const int width = columnWidth(column);
  if (column != static_cast<int>(TListColumn::File) || !thumbnails_) return width;
  return std::max(width - ThumbnailWidening(), 0);
}

// Looks the thumbnail up by the row's full path.
QIcon TProcessList::ThumbnailOf(const TTaskItem& item) const {
  return thumbnails_ ? thumbnails_->Find(QString::fromStdString(item.Task().Path)) : QIcon();
}

// Probes the rows under the viewport's top-left and bottom-left pixels. When the list is shorter
// than the view, the bottom probe misses and the last row is used; an empty list gives {0, -1}, so
// callers loop zero times.
std::pair<int, int> TProcessList::RowsInView() const {
  const int count = topLevelItemCount();
  if (count == 0) return {0, -1};
  const QModelIndex top = indexAt(QPoint(0, 0));
  const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
  return {top.isValid() ? top.row() : 0, bottom.isValid() ? bottom.row() : count - 1};
}

// Want picks out, from the paths in view, the ones it asks for, and only those are announced.
void TProcessList::RequestThumbnailsInView() {
  if (!thumbnails_) return;
  QStringList inView;
  const auto [first, last] = RowsInView();
  for (int row = first; row <= last; ++row) inView << QString::fromStdString(Task(row).Path);
  const QStringList asked = thumbnails_->Want(inView);
  emit ThumbnailsRequested(asked);
}

// A taller view can show rows that have no thumbnail yet.
void TProcessList::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  if (thumbnails_) thumbnailRequest_.start();
}

// Keeps the trailing slash: "/a/b/c.png" gives "/a/b/", and a path without a slash gives an empty
// text.
std::string TProcessList::FolderText(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // As on disc: names that differ only in case are different folders here.
  return path.substr(0, slash + 1);
}

std::string TProcessList::DateText(const QDateTime& utc) {
  const QDate d = utc.date();
  const QTime t = utc.time();
  // The pattern's "0" flags are redundant beside the precision, not wrong;
  // going through a variable keeps the compiler from saying so.
  const char* pattern = texts::DateFormat;
  return FormatText(pattern, d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second());
}

// Icons are cached per MIME name. The fallback order is the theme icon, then the generic theme
// icon, then the "picture" command icon, then the file provider. With the last fallback, the first
// path of a type decides the icon for every later row of that type.
QIcon TProcessList::IconFor(const QString& mimeName, const QString& path) {
  auto found = icons_.find(mimeName);
  if (found != icons_.end()) return *found;
  const QMimeType mime = QMimeDatabase().mimeTypeForName(mimeName);
  QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
  // Without an icon theme every row is a picture, so a picture it shows.
  if (icon.isNull()) icon = CommandIcon("picture");
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileInfo(path));
  icons_.insert(mimeName, icon);
  return icon;
}

// Returns a new row owned by the caller, or nullptr for a missing path, a folder or a file that is
// not a readable picture. A negative size is stored as 0, and dates are kept in UTC.
TTaskItem* TProcessList::MakeItem(const std::string& path) {
  const QString qpath = QString::fromStdString(path);
  const QFileInfo info(qpath);
  if (!info.exists() || info.isDir()) return nullptr;
  if (!IsReadableImage(path)) return nullptr;

  const QDateTime written = info.lastModified().toUTC();
  TTaskObject task{path, static_cast<std::uint64_t>(std::max<qint64>(info.size(), 0)),
                   DateTimeFromUtc(written)};
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);

  auto* item = new TTaskItem(std::move(task));
  item->setIcon(0, IconFor(mime.name(), qpath));
  item->setText(0, info.fileName());
  item->setText(1, QString::fromStdString(FolderText(path)));
  item->setText(2, QString::number(item->Task().Size));
  item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  item->setText(3, QString::fromStdString(DateText(written)));
  item->setText(4, mime.comment().left(TypeNameLimit));
  item->setToolTip(0, qpath);
  return item;
}

// A position equal to the row count inserts at the end, the same as a negative or too large one.
bool TProcessList::AddFile(const std::string& path, int position) {
  TTaskItem* item = MakeItem(path);
  if (!item) return false;
  if (position < 0 || position > topLevelItemCount())
    addTopLevelItem(item);
  else
    insertTopLevelItem(position, item);
  emit ListChanged();
  return true;
}

// Rejected paths are dropped silently. ListChanged is emitted even when nothing was added.
int TProcessList::AddFiles(const std::vector<std::string>& paths) {
  setUpdatesEnabled(false);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(paths.size()));
  for (const auto& path : paths)
    if (TTaskItem* item = MakeItem(path)) items.append(item);
  addTopLevelItems(items);
  setUpdatesEnabled(true);
  emit ListChanged();
  return static_cast<int>(items.size());
}

void TProcessList::RemoveSelected() {
  // Row by row, each removal moves the rows after it and the selection with
  // them: minutes for a big list. The rows go out at once and the kept ones
  // come back, as a sort does it.
  std::vector<bool> doomed(static_cast<std::size_t>(topLevelItemCount()), false);
  // Only top-level rows count; ranges under any other parent and rows outside the list are
  // ignored.
  const QItemSelection selection = selectionModel()->selection();
  for (const QItemSelectionRange& range : selection)
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (range.parent() == rootIndex() && row >= 0 && row < static_cast<int>(doomed.size()))
        doomed[static_cast<std::size_t>(row)] = true;
  int first = -1;
  for (std::size_t row = 0; row < doomed.size() && first < 0; ++row)
    if (doomed[row]) first = static_cast<int>(row);
  // With nothing selected, the list is left untouched and no signal is sent.
  if (first < 0) return;
  QTreeWidgetItem* current = currentItem();
  // A current row that is about to be removed is forgotten so it is not used after deletion.
  if (current && doomed[static_cast<std::size_t>(indexOfTopLevelItem(current))]) current = nullptr;

  setUpdatesEnabled(false);
  {
    // Clearing with signals blocked avoids one selection signal per row; a single
    // itemSelectionChanged follows at the end.
    const QSignalBlocker quiet(selectionModel());
    clearSelection();
  }
  // takeChildren returns the rows in list order, so each index still matches its doomed flag.
  QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
  QList<QTreeWidgetItem*> kept;
  kept.reserve(rows.size());
  for (qsizetype row = 0; row < rows.size(); ++row) {
    if (doomed[static_cast<std::size_t>(row)])
      delete rows[row];
    else
      kept.append(rows[row]);
  }
  addTopLevelItems(kept);
  // The focus stays on its row, or goes to the row now where the first removed one was.
  if (!current && !kept.isEmpty()) current = topLevelItem(std::min<int>(first, kept.size() - 1));
  // NoUpdate moves the focus without selecting the row.
  if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  setUpdatesEnabled(true);
  emit itemSelectionChanged();
  emit ListChanged();
}

void TProcessList::ClearAll() {
  clear();
  header()->setSortIndicatorShown(false);  // an empty list is in no order
  emit ListChanged();
}

// Starting from false, the very first click sorts ascending. Clicking Size and then Date makes
// Date descending, because the one flag flipped again.
void TProcessList::SortByColumn(int column) {
  if (column < 0 || column >= ListColumnCount) return;
  sortAscending_ = !sortAscending_;
  const bool ascending = sortAscending_;
  std::vector<TTaskItem*> rows;
  rows.reserve(static_cast<std::size_t>(topLevelItemCount()));
  QTreeWidgetItem* current = currentItem();
  const QList<QTreeWidgetItem*> selected = selectedItems();
  // Taking the rows out and making one current would scroll; the view stays where it was.
  const int scrolled = verticalScrollBar()->value();
  setUpdatesEnabled(false);
  while (topLevelItemCount() > 0) rows.push_back(static_cast<TTaskItem*>(takeTopLevelItem(0)));
  const TNaturalOrder natural;
  // A stable sort keeps rows that compare equal in their previous order, so sorting by one column
  // after another nests the orders.
  std::stable_sort(rows.begin(), rows.end(), [&](TTaskItem* a, TTaskItem* b) {
    const int order = CompareRows(*a, *b, column, natural);
    return ascending ? order < 0 : order > 0;
  });
  QList<QTreeWidgetItem*> items(rows.begin(), rows.end());
  addTopLevelItems(items);
  // Taking the rows out cleared their selection, so it is put back item by item.
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
  if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  header()->setSortIndicatorShown(true);
  header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  verticalScrollBar()->setValue(scrolled);
  setUpdatesEnabled(true);
  // Other rows are in view now, even where the scroll bar stayed.
  if (thumbnails_) thumbnailRequest_.start();
}

std::uint64_t TProcessList::TotalSize() const {
  std::uint64_t sum = 0;
  for (int row = 0; row < topLevelItemCount(); ++row) sum += Task(row).Size;
  return sum;
}

// For example, 512000 bytes make 500 K; 2097152 bytes make 2048 K, which is shown as 2.0 MB.
std::string TProcessList::TotalsText() const {
  const double kilobytes = static_cast<double>(TotalSize()) / 1024.0;
  if (kilobytes < 1024.0) return FormatUiText(texts::TotalsKilobytes, FileCount(), kilobytes);
  return FormatUiText(texts::TotalsMegabytes, FileCount(), kilobytes / 1024.0);
}

// Assumes a valid row holding a TTaskItem, which every row added through MakeItem is.
const TTaskObject& TProcessList::Task(int row) const {
  return static_cast<const TTaskItem*>(topLevelItem(row))->Task();
}

std::vector<std::string> TProcessList::JobFiles() const {
  std::vector<std::string> files;
  files.reserve(static_cast<std::size_t>(topLevelItemCount()));
  // The same order as on screen, so a job follows the current sort.
  for (int row = 0; row < topLevelItemCount(); ++row) files.push_back(Task(row).Path);
  return files;
}

// Delete alone, with a selection, only raises DeleteRequested; the rows are removed by whoever
// handles it. Delete with modifiers, or with nothing selected, goes to the base class.
void TProcessList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
      !selectedItems().isEmpty()) {
    emit DeleteRequested();
    return event->accept();
  }
  QTreeWidget::keyPressEvent(event);
}

}  // namespace kivra
