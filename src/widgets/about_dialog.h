// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's name, version and legal notice, a short report
// on the machine, and every module loaded into the process.

#include <QDialog>

class QTreeWidget;

namespace kivra {

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  // A click on a column header: inverts the one sort flag and sorts by that column's text.
  void SortByColumn(int column);
  bool SortAscending() const { return sortAscending_; }

 private:
  void FillModuleList();
  void OpenWebSite();

  QTreeWidget* lstModules_ = nullptr;
  bool sortAscending_ = true;
};

}  // namespace kivra
