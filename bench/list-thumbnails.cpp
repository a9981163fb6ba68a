// SPDX-License-Identifier: GPL-3.0-or-later
// Times the main window's list of photographs with View > Thumbnails on:
// - a fast scroll through every page of the list, one page per event loop
//   turn, as a dragged scroll bar goes: how long it takes, how many
//   thumbnails that made (only the rows it stopped at are asked for);
// - stops at pages spread over the list: the time until every row in view
//   shows its thumbnail, first made from the photographs, then again from
//   the shared cache;
// - removing all rows, as Ctrl+A then Delete does it.
// Throughout, the longest the event loop went without handling a 10 ms timer.
//   list-thumbnails FOLDER [ROWS] [STOPS]   (default 10000 rows, 20 stops)
// FOLDER's JPEG files are listed again and again under new names (symbolic
// links in a temporary folder) up to ROWS, each with a thumbnail of its own.
// The shared cache is a temporary one. Runs under any Qt platform;
// QT_QPA_PLATFORM=offscreen needs no display.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/process_list.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ListedPictures(const QString& folder, const QString& links, int rows) {
  QStringList photos = QDir(folder).entryList({"*.jpg", "*.jpeg", "*.JPG"}, QDir::Files);
  std::vector<std::string> paths;
  if (photos.isEmpty()) return paths;
  for (int i = 0; i < rows; ++i) {
    const QString photo = QDir(folder).absoluteFilePath(photos[i % photos.size()]);
    const std::string link =
        (links + QString("/%1-%2").arg(i).arg(photos[i % photos.size()])).toStdString();
    fs::create_symlink(photo.toStdString(), link);
    paths.push_back(link);
  }
  return paths;
}

// The longest gap between two turns of a 10 ms timer.
class StallWatch {
 public:
  StallWatch() {
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, clock_.restart()); });
    timer_.start(10);
    clock_.start();
  }
  qint64 TakeLongest() {
    QApplication::processEvents();
    return std::exchange(longest_, 0);
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

class ThumbnailWatch {
 public:
  explicit ThumbnailWatch(kivra::TProcessList& list) : list_(list) {
    QObject::connect(&list, &kivra::TProcessList::ThumbnailArrived,
                     [this](const QString& path) { arrived_.insert(path); });
  }
  // Until every row in view has its thumbnail (or proved to have none).
  double SecondsUntilInViewShown() {
    QElapsedTimer timer;
    timer.start();
    while (!AllInViewArrived() && timer.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return timer.nsecsElapsed() / 1e9;
  }
  void Forget() { arrived_.clear(); }

 private:
  bool AllInViewArrived() const {
    const auto [first, last] = list_.RowsInView();
    for (int row = first; row <= last; ++row)
      if (!arrived_.contains(QString::fromStdString(list_.Task(row).Path))) return false;
    return true;
  }

  kivra::TProcessList& list_;
  QSet<QString> arrived_;
};

long long FilesIn(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

void PrintStops(const char* what, std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[seconds.size() / 2];
  std::printf("%-44s median %.3f s, longest %.3f s\n", what, median, seconds.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: list-thumbnails FOLDER [ROWS] [STOPS]\n");
    return 2;
  }
  QTemporaryDir work;
  qputenv("XDG_CONFIG_HOME", (work.path() + "/config").toUtf8());
  qputenv("XDG_CACHE_HOME", (work.path() + "/cache").toUtf8());
  QApplication app(argc, argv);
  const int rows = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int stops = std::max(argc > 3 ? std::atoi(argv[3]) : 20, 1);
  QDir().mkpath(work.path() + "/list");
  const std::vector<std::string> paths =
      ListedPictures(QString::fromLocal8Bit(argv[1]), work.path() + "/list", rows);
  if (paths.empty()) {
    std::fprintf(stderr, "no JPEG files in %s\n", argv[1]);
    return 1;
  }
  const fs::path cache = (work.path() + "/cache/thumbnails/normal").toStdString();

  kivra::TfrmKivraMain window;
  window.resize(1200, 900);
  window.show();
  kivra::TProcessList& list = *window.lstFiles;
  list.AddFiles(paths);
  ThumbnailWatch watch(list);
  StallWatch stalls;
  window.ActionViewThumbnails->trigger();
  const double first = watch.SecondsUntilInViewShown();
  const auto [top, bottom] = list.RowsInView();
  std::printf("%d rows, %d in view, thumbnails on; first screen shown in %.3f s\n", rows,
              bottom - top + 1, first);
  std::printf("  longest event loop stall: %lld ms\n", stalls.TakeLongest());

  QScrollBar* bar = list.verticalScrollBar();
  QElapsedTimer timer;
  timer.start();
  for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
    bar->setValue(value);
    QApplication::processEvents();
  }
  const double scrolled = timer.nsecsElapsed() / 1e9;
  watch.SecondsUntilInViewShown();
  std::printf("fast scroll through %d pages: %.3f s; thumbnails made: %lld of %d rows\n",
              bar->maximum() / std::max(bar->pageStep(), 1) + 1, scrolled, FilesIn(cache), rows);
  std::printf("  longest event loop stall: %lld ms\n", stalls.TakeLongest());

  std::vector<double> made, reread;
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass finds every thumbnail in the shared cache only.
    window.ActionViewThumbnails->trigger();
    window.ActionViewThumbnails->trigger();
    watch.Forget();
    for (int stop = 0; stop < stops; ++stop) {
      // Off the pages the fast scroll stopped at: none of these was made yet.
      const int value =
          static_cast<int>(static_cast<long long>(bar->maximum()) * (2 * stop + 1) / (2 * stops)) +
          bar->pageStep() / 2;
      bar->setValue(std::min(value, bar->maximum()));
      (pass == 0 ? made : reread).push_back(watch.SecondsUntilInViewShown());
    }
  }
  PrintStops("stops, until the rows in view show theirs:", made);
  PrintStops("the same stops again, from the shared cache:", reread);
  std::printf("  longest event loop stall: %lld ms\n", stalls.TakeLongest());

  list.selectAll();
  QApplication::processEvents();
  timer.restart();
  window.ActionRemoveItem->trigger();
  QApplication::processEvents();
  std::printf("removing all %d rows with thumbnails on: %.3f s\n", rows,
              timer.nsecsElapsed() / 1e9);
  std::printf("  longest event loop stall: %lld ms\n", stalls.TakeLongest());
  return 0;
}
