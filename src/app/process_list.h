// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's list of picture files: five columns, adding with the
// readable-image test, sorting by a header click, removing and the totals.

#include <QIcon>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/task_object.h"

namespace kivra {

enum class TListColumn { File = 0, Folder = 1, Size = 2, Date = 3, Type = 4 };
inline constexpr int ListColumnCount = 5;

// A row owns its entry.
class TTaskItem : public QTreeWidgetItem {
 public:
  explicit TTaskItem(TTaskObject task) : task_(std::move(task)) {}
  const TTaskObject& Task() const { return task_; }
  // The picture's thumbnail in place of the icon once the list has it.
  QVariant data(int column, int role) const override;

 private:
  TTaskObject task_;
};

class TListThumbnails;

class TProcessList : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TProcessList(QWidget* parent = nullptr);
  ~TProcessList() override;

  // Adds a row for an existing, readable picture at the position (the end when
  // negative); folders, missing files and other files are not added.
  bool AddFile(const std::string& path, int position = -1);
  // Several files without a redraw per file; notifies once. Returns the number added.
  int AddFiles(const std::vector<std::string>& paths);
  void RemoveSelected();
  void ClearAll();

  // Every click inverts the one direction flag, whatever the column.
  void SortByColumn(int column);
  bool SortDirection() const { return sortAscending_; }

  int FileCount() const { return topLevelItemCount(); }
  std::uint64_t TotalSize() const;
  // "=%d Files (%0.0f K)" below 1024 K, else "= %d Files (%0.1f MB)".
  std::string TotalsText() const;
  const TTaskObject& Task(int row) const;
  // The job file lists: the rows' full paths in list order.
  std::vector<std::string> JobFiles() const;

  static std::string FolderText(const std::string& path);
  static std::string DateText(const QDateTime& utc);

  // Rows as tall as their thumbnails, made for the rows in view as they come
  // into view; rows show their icon until theirs is ready.
  void SetThumbnails(bool shown);
  bool Thumbnails() const { return thumbnails_ != nullptr; }
  // The thumbnail of a row's picture when it is ready, else a null icon.
  QIcon ThumbnailOf(const TTaskItem& item) const;
  // The first and last row in view; last < first when there is none.
  std::pair<int, int> RowsInView() const;
  // Asks for the thumbnails of the rows in view that are not ready; done on
  // its own after every scroll, resize and change of the list.
  void RequestThumbnailsInView();
  static constexpr int ThumbnailSize = 64;
  // The column's width as it is without thumbnails, which widen the File
  // column by what they add to the icon: the width to remember.
  int PlainColumnWidth(int column) const;

 signals:
  // Rows were added or removed.
  void ListChanged();
  // Delete was pressed with at least one row selected.
  void DeleteRequested();
  // The paths of the rows in view whose thumbnails were asked for.
  void ThumbnailsRequested(const QStringList& paths);
  // A thumbnail was made (or a picture proved to have none).
  void ThumbnailArrived(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int ThumbnailWidening() const { return ThumbnailSize - iconSizeWithout_.width(); }
  TTaskItem* MakeItem(const std::string& path);
  QIcon IconFor(const QString& mimeName, const QString& path);

  bool sortAscending_ = false;
  QHash<QString, QIcon> icons_;
  QSize iconSizeWithout_;
  QTimer thumbnailRequest_;
  std::unique_ptr<TListThumbnails> thumbnails_;
};

}  // namespace kivra
