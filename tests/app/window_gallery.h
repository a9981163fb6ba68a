// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every window and dialog of the program, built in a state a user sees: the
// main window with files, the progress window during a job, the batch dialog
// on each of its commands. Shared by the layout tests and the screenshots.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kivra::test {

struct GalleryWindow {
  QString name;
  std::function<std::unique_ptr<QWidget>()> make;
  // What happens once the window is shown: texts set at run time.
  std::function<void(QWidget&)> whileShown = [](QWidget&) {};
};

// pictures: files the main window lists and the preview draws.
std::vector<GalleryWindow> Gallery(const std::vector<std::string>& pictures);

// Every tab of every tab widget in the window, one after the other, each
// current while visit runs.
void ForEachTab(QWidget& window, const std::function<void(const QString& tab)>& visit);

}  // namespace kivra::test
