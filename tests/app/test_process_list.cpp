// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/process_list.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <filesystem>

#include "app_test_support.h"
#include "batch/convert_thread.h"
#include "core/folder_pictures.h"
#include "jobs/recording_sink.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh fixture, so `list` starts empty and the pictures live under the test's
// own temporary folder.
class ProcessListTest : public test::TempDirTest {
 protected:
  // Makes a picture named `name` in the temporary folder, passing `size` on to `MakePicture`, and
  // returns its full path for `AddFile`.
  std::string Picture(const std::string& name, std::uint64_t size = 0) {
    const std::string path = Path(name);
    test::MakePicture(path, size);
    return path;
  }
  // Opens the file read-write, so it must already exist, then stamps the given UTC time as its
  // modification time; a failed ASSERT here ends only this helper, not the calling test.
  static void SetWriteTime(const std::string& path, const QDateTime& utc) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(utc, QFileDevice::FileModificationTime));
  }
  // Reads one column top to bottom in the order shown, so after a sort it gives the sorted order.
  static QStringList Column(const TProcessList& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
      texts << list.topLevelItem(row)->text(column);
    return texts;
  }

  TProcessList list;
};

// A text file, and a folder named like a picture, are both refused; the same path accepted twice
// yields two rows and two job entries.
TEST_F(ProcessListTest, AddsOnlyExistingReadablePictures) {
  const std::string picture = Picture("Photo One.png");
  test::WriteFileBytes(Path("notes.txt"), "not a picture");
  fs::create_directories(Path("folder.png"));
  EXPECT_TRUE(list.AddFile(picture));
  EXPECT_FALSE(list.AddFile(Path("notes.txt")));
  EXPECT_FALSE(list.AddFile(Path("folder.png")));
  EXPECT_FALSE(list.AddFile(Path("missing.png")));
  EXPECT_TRUE(list.AddFile(picture));  // twice listed, twice processed
  EXPECT_EQ(list.FileCount(), 2);
  EXPECT_EQ(list.JobFiles(), std::vector<std::string>({picture, picture}));
}

// The crafted files that crashed, hung or exhausted the program: each is
// listed, and a batch convert over the list gives each its row and ends.
TEST_F(ProcessListTest, SurvivesAListOfDamagedPicturesAndABatchConvertOverIt) {
  // Results of `AddFile` are ignored here; only the count of rows that made it in is checked.
  for (const auto& entry : fs::directory_iterator(KIVRA_PICTURE_REGRESSIONS))
    list.AddFile(entry.path().string());
  ASSERT_GE(list.topLevelItemCount(), 14);
  // The convert job is set up from the list's job files, with PNG output into `out/`, and reports
  // to a sink that records every message.
  TConvertThread job;
  RecordingSink sink;
  TExportFormat png;
  ASSERT_TRUE(FindExportFormat(FIF_PNG, png));
  job.SetOutputFolder(Path("out/"));
  job.SetOutputFormat(png.id);
  job.SetFormatEntry(png);
  job.SetProgressWindow(&sink);
  job.SetFiles(list.JobFiles());
  // `Resume` starts the job and `WaitFor` blocks until it ends, so the messages are complete when
  // read below.
  job.Resume();
  job.WaitFor();
  // No fatal error, with `WM_JOB_DONE` as the last message, means the job went through every
  // damaged file to its end.
  EXPECT_EQ(job.FatalError(), "");
  const auto messages = sink.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().message, JobMessage::WM_JOB_DONE);
}

TEST_F(ProcessListTest, RowShowsNameFolderSizeUtcDateAndType) {
  fs::create_directories(Path("Holiday Pics"));
  const std::string path = Path("Holiday Pics/Beach.PNG");
  test::MakePicture(path, 3000);
  // Time set in UTC: 23:30:07 on 5 March 2021 must show as "05-03-2021 23:30:07", day first and
  // not moved to local time.
  SetWriteTime(path, QDateTime(QDate(2021, 3, 5), QTime(23, 30, 7), QTimeZone::utc()));
  ASSERT_TRUE(list.AddFile(path));
  const QTreeWidgetItem* row = list.topLevelItem(0);
  EXPECT_EQ(row->text(0), "Beach.PNG");
  // The folder column shows the folder with its case kept and a trailing slash.
  EXPECT_EQ(row->text(1).toStdString(), TProcessList::FolderText(path));
  // As on disc: a lower-cased folder would not exist on this system.
  EXPECT_EQ(row->text(1).toStdString(), Path("Holiday Pics") + "/");
  EXPECT_EQ(row->text(2), "3000");
  EXPECT_EQ(row->text(3), "05-03-2021 23:30:07");
  EXPECT_FALSE(row->text(4).isEmpty());
  EXPECT_FALSE(row->icon(0).isNull());
  EXPECT_EQ(list.Task(0).Path, path);
  EXPECT_EQ(UtcFromDateTime(list.Task(0).Date),
            QDateTime(QDate(2021, 3, 5), QTime(23, 30, 7), QTimeZone::utc()));
}

// 5ull << 30 is 5368709120 bytes; the size column shows every digit, and 5368709120 / 1048576
// gives the "5120.0 MB" total.
TEST_F(ProcessListTest, KeepsTheWholeSizeOfFilesPastFourGigabytes) {
  // A sparse file: five gigabytes on paper, a few bytes on disc.
  const std::uint64_t fiveGigabytes = 5ull << 30;
  ASSERT_TRUE(list.AddFile(Picture("huge.png", fiveGigabytes)));
  ASSERT_TRUE(list.AddFile(Picture("small.png", 1024)));
  EXPECT_EQ(list.Task(0).Size, fiveGigabytes);
  EXPECT_EQ(list.topLevelItem(0)->text(2), "5368709120");
  EXPECT_EQ(list.TotalSize(), fiveGigabytes + 1024);
  EXPECT_EQ(list.TotalsText(), "= 2 Files (5120.0 MB)");
}

// Kilobyte totals have no space after "=": 512 + 512 + 1024 = 2048 bytes gives "2 K". Megabyte
// totals have one: 1572864 = 1.5 × 1048576 gives "1.5 MB".
TEST_F(ProcessListTest, Totals) {
  EXPECT_EQ(list.TotalsText(), "=0 Files (0 K)");
  list.AddFiles({Picture("a.png", 512), Picture("b.png", 512), Picture("c.png", 1024)});
  EXPECT_EQ(list.TotalsText(), "=3 Files (2 K)");
  list.ClearAll();
  EXPECT_EQ(list.TotalsText(), "=0 Files (0 K)");
  list.AddFile(Picture("d.png", 1572864));
  EXPECT_EQ(list.TotalsText(), "= 1 Files (1.5 MB)");
}

// The missing `gone.png` is skipped without stopping the rest, and the whole bulk add raises
// `ListChanged` once.
TEST_F(ProcessListTest, BulkAddNotifiesOnceAndSkipsWhatItCannotAdd) {
  QSignalSpy changed(&list, &TProcessList::ListChanged);
  const int added = list.AddFiles({Picture("a.png"), Path("gone.png"), Picture("b.png")});
  EXPECT_EQ(added, 2);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(Column(list, 0), QStringList({"a.png", "b.png"}));
}

// Whatever column is clicked, one shared direction flips. Three clicks give ascending, then
// descending, then ascending, so `SortDirection` ends true.
TEST_F(ProcessListTest, EveryHeaderClickInvertsTheOneDirection) {
  const std::string small = Picture("m-small.png", 1000);
  const std::string big = Picture("z-big.png", 3000);
  const std::string middle = Picture("a-middle.png", 2000);
  const QDateTime base(QDate(2020, 1, 1), QTime(12, 0), QTimeZone::utc());
  // Dates give the order newest first: m-small (+2 days), a-middle (+1), z-big (base).
  SetWriteTime(small, base.addDays(2));  // newest
  SetWriteTime(big, base);
  SetWriteTime(middle, base.addDays(1));
  list.AddFiles({small, big, middle});

  list.show();
  QHeaderView* header = list.header();
  auto click = [&](TListColumn column) {
    const int c = static_cast<int>(column);
    // Clicks 5 pixels inside the section's left edge, half way down the header, so the click lands
    // on that column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
  };
  click(TListColumn::Size);  // first click: ascending
  EXPECT_EQ(Column(list, 2), QStringList({"1000", "2000", "3000"}));
  click(TListColumn::Date);  // second click, other column: descending, newest first
  EXPECT_EQ(Column(list, 0), QStringList({"m-small.png", "a-middle.png", "z-big.png"}));
  click(TListColumn::File);  // third: ascending again
  EXPECT_EQ(Column(list, 0), QStringList({"a-middle.png", "m-small.png", "z-big.png"}));
  EXPECT_TRUE(list.SortDirection());
}

// The order file managers and kivra-cli's folder listing use.
TEST_F(ProcessListTest, TheFileColumnSortsNumbersAsNumbers) {
  std::vector<std::string> paths;
  for (const char* name : {"pic10.png", "pic2.png", "Pic1.png", "pic100.png", "apple.png"})
    paths.push_back(Picture(name));
  list.AddFiles(paths);
  list.SortByColumn(static_cast<int>(TListColumn::File));
  const QStringList ascending{"apple.png", "Pic1.png", "pic2.png", "pic10.png", "pic100.png"};
  EXPECT_EQ(Column(list, 0), ascending);
  std::vector<std::string> sorted = paths;
  SortNaturally(sorted);
  QStringList byFolderRule;
  for (const std::string& path : sorted)
    byFolderRule << QString::fromStdString(fs::path(path).filename().string());
  EXPECT_EQ(byFolderRule, ascending);
  // Sorting the same column a second time reverses the order.
  list.SortByColumn(static_cast<int>(TListColumn::File));
  EXPECT_EQ(Column(list, 0),
            QStringList({"pic100.png", "pic10.png", "pic2.png", "Pic1.png", "apple.png"}));
}

TEST_F(ProcessListTest, SortingKeepsTheViewWhereItWasAndClearAllDropsTheArrow) {
  std::vector<std::string> files;
  // Names are zero-padded (p000 to p119), so name order and size order (1000 + i) agree.
  for (int i = 0; i < 120; ++i)
    files.push_back(Picture(QString("p%1.png").arg(i, 3, 10, QChar('0')).toStdString(), 1000 + i));
  list.AddFiles(files);
  list.resize(400, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  list.setCurrentItem(list.topLevelItem(5));
  QScrollBar* bar = list.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 60);
  bar->setValue(60);
  // Two sorts on Size give descending order, which moves the current row p005 from row 5 to row
  // 114; the scroll bar must still read 60.
  list.SortByColumn(static_cast<int>(TListColumn::Size));
  list.SortByColumn(
      static_cast<int>(TListColumn::Size));  // descending: the current row goes far down
  EXPECT_EQ(bar->value(), 60);
  EXPECT_TRUE(list.header()->isSortIndicatorShown());
  // Emptying the list also hides the header's sort arrow.
  list.ClearAll();
  EXPECT_FALSE(list.header()->isSortIndicatorShown());
}

TEST_F(ProcessListTest, RemovesSelectedRowsAndAsksForThemWithDelete) {
  list.AddFiles({Picture("a.png"), Picture("b.png"), Picture("c.png"), Picture("d.png")});
  QSignalSpy deleteAsked(&list, &TProcessList::DeleteRequested);
  // Delete with no selection raises nothing; with a selection it only raises `DeleteRequested`,
  // and the rows go only on `RemoveSelected`.
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(deleteAsked.count(), 0);  // nothing selected
  list.topLevelItem(1)->setSelected(true);
  list.topLevelItem(3)->setSelected(true);
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(deleteAsked.count(), 1);
  list.RemoveSelected();
  EXPECT_EQ(Column(list, 0), QStringList({"a.png", "c.png"}));
}

TEST_F(ProcessListTest, RemovingASelectionKeepsTheOrderTheTotalsAndTheCurrentRow) {
  std::vector<std::string> paths;
  for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"})
    paths.push_back(Picture(name, 1024));
  list.AddFiles(paths);
  list.setCurrentItem(list.topLevelItem(4));  // e.png, kept
  list.clearSelection();
  // Rows a, c, d and f are removed, leaving b and e; two 1024-byte files give "2 K", and the
  // current row e.png stays current.
  for (int row : {0, 2, 3, 5}) list.topLevelItem(row)->setSelected(true);
  QSignalSpy changed(&list, &TProcessList::ListChanged);
  list.RemoveSelected();
  EXPECT_EQ(Column(list, 0), QStringList({"b.png", "e.png"}));
  EXPECT_EQ(list.currentItem()->text(0), "e.png");
  EXPECT_TRUE(list.selectedItems().isEmpty());
  EXPECT_EQ(list.TotalsText(), "=2 Files (2 K)");
  EXPECT_EQ(changed.count(), 1);
  // The current row removed: the focus goes where the first removed row was.
  list.topLevelItem(1)->setSelected(true);
  // `NoUpdate` makes e.png current without changing the selection, so the current row is itself
  // the one removed.
  list.setCurrentItem(list.topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
  list.RemoveSelected();
  EXPECT_EQ(list.currentItem()->text(0), "b.png");
  list.selectAll();
  list.RemoveSelected();
  EXPECT_EQ(list.FileCount(), 0);
  list.RemoveSelected();  // nothing selected: nothing changes
  // Three removals changed the list and each raised `ListChanged` once; the last call, with
  // nothing selected, raised none.
  EXPECT_EQ(changed.count(), 2 + 0 + 1);
}

TEST_F(ProcessListTest, FileThatVanishesStaysListedAsItWas) {
  const std::string path = Picture("gone-later.png", 2048);
  list.AddFile(path);
  // Once a file is listed, its size and path stay as recorded: removing it from disc changes
  // neither the totals nor the job files.
  fs::remove(path);
  EXPECT_EQ(list.FileCount(), 1);
  EXPECT_EQ(list.TotalsText(), "=1 Files (2 K)");
  EXPECT_EQ(list.JobFiles(), std::vector<std::string>({path}));
}

// Thumbnails are made for the rows in view, as they come into view, and
// nowhere else: a list of thousands costs a screenful at a time.
TEST_F(ProcessListTest, ThumbnailsAreMadeForTheRowsInViewOnly) {
  std::vector<std::string> paths;
  for (int i = 0; i < 60; ++i) paths.push_back(Picture("p" + std::to_string(i) + ".png"));
  list.AddFiles(paths);
  list.resize(500, 300);
  list.show();
  // Row height is read from the first row, so it is compared before and after thumbnails are
  // turned on.
  const auto rowHeight = [&] { return list.visualItemRect(list.topLevelItem(0)).height(); };
  const int plainHeight = rowHeight();
  const auto pathsOf = [&](std::pair<int, int> rows) {
    QStringList inView;
    for (int row = rows.first; row <= rows.second; ++row)
      inView << QString::fromStdString(paths[static_cast<std::size_t>(row)]);
    return inView;
  };
  QSignalSpy asked(&list, &TProcessList::ThumbnailsRequested);
  QSignalSpy arrived(&list, &TProcessList::ThumbnailArrived);

  // Turning thumbnails on makes rows at least `ThumbnailSize` tall and then requests the rows in
  // view, which `asked.wait` picks up.
  list.SetThumbnails(true);
  EXPECT_GE(rowHeight(), TProcessList::ThumbnailSize);
  ASSERT_TRUE(asked.wait());
  // `RowsInView` gives the first and last visible rows, both included; at 300 pixels high with
  // tall rows, fewer than ten are visible.
  const auto top = list.RowsInView();
  EXPECT_EQ(top.first, 0);
  EXPECT_GT(top.second, 0);
  EXPECT_LT(top.second, 10);
  EXPECT_EQ(asked.last().at(0).toStringList(), pathsOf(top));
  while (arrived.count() < top.second + 1) ASSERT_TRUE(arrived.wait());
  for (int row = 0; row <= top.second; ++row)
    EXPECT_FALSE(list.ThumbnailOf(*static_cast<TTaskItem*>(list.topLevelItem(row))).isNull());
  EXPECT_TRUE(
      list.ThumbnailOf(*static_cast<TTaskItem*>(list.topLevelItem(top.second + 1))).isNull());
  // One thumbnail a row in view went to the shared cache, and no more.
  const fs::path cache = fs::path(std::getenv("XDG_CACHE_HOME")) / "thumbnails/normal";
  EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), top.second + 1);

  // Scrolling to the bottom raises a new request for just the rows now in view, ending at the last
  // row, 59.
  list.scrollToBottom();
  ASSERT_TRUE(asked.wait());
  const auto bottom = list.RowsInView();
  EXPECT_EQ(bottom.second, 59);
  EXPECT_EQ(asked.last().at(0).toStringList(), pathsOf(bottom));

  // Turning thumbnails off restores the plain row height and drops the thumbnails already made.
  list.SetThumbnails(false);
  EXPECT_EQ(rowHeight(), plainHeight);
  EXPECT_TRUE(list.ThumbnailOf(*static_cast<TTaskItem*>(list.topLevelItem(0))).isNull());
}

}  // namespace
}  // namespace kivra
