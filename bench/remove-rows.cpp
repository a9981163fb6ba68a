// SPDX-License-Identifier: GPL-3.0-or-later
// Times removing rows from the main window's process list, as Ctrl+A then
// Delete does it, including the repaint and the status bar update after it.
//   remove-rows [ROWS]   (default 10000)
// Runs under any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/process_list.h"

namespace {

// One small picture under many names: hard links cost no disc space.
std::vector<std::string> MakePictures(const QString& folder, int count) {
  const std::string first = (folder + "/pic0.png").toStdString();
  QImage(16, 12, QImage::Format_RGB32).save(QString::fromStdString(first));
  std::vector<std::string> paths{first};
  for (int i = 1; i < count; ++i) {
    const std::string path = (folder + QString("/pic%1.png").arg(i)).toStdString();
    std::filesystem::create_hard_link(first, path);
    paths.push_back(path);
  }
  return paths;
}

double TimeRemoval(kivra::TfrmKivraMain& window, const std::vector<std::string>& paths,
                   const std::function<void(kivra::TProcessList&)>& select) {
  window.lstFiles->ClearAll();
  window.lstFiles->AddFiles(paths);
  select(*window.lstFiles);
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  window.ActionRemoveItem->trigger();
  QApplication::processEvents();
  return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir work;
  qputenv("XDG_CONFIG_HOME", (work.path() + "/config").toUtf8());
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::vector<std::string> paths = MakePictures(work.path(), rows);
  kivra::TfrmKivraMain window;
  window.show();

  const struct {
    const char* name;
    std::function<void(kivra::TProcessList&)> select;
  } cases[] = {
      {"all rows", [](kivra::TProcessList& list) { list.selectAll(); }},
      {"every other row",
       [](kivra::TProcessList& list) {
         for (int row = 0; row < list.FileCount(); row += 2)
           list.topLevelItem(row)->setSelected(true);
       }},
      {"the first half",
       [](kivra::TProcessList& list) {
         for (int row = 0; row < list.FileCount() / 2; ++row)
           list.topLevelItem(row)->setSelected(true);
       }},
  };
  for (const auto& c : cases) {
    const double seconds = TimeRemoval(window, paths, c.select);
    std::printf("%d rows, removing %s: %.3f s\n", rows, c.name, seconds);
  }
  return 0;
}
