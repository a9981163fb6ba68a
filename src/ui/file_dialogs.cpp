// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "core/ui_text.h"
#include "texts/app_texts.h"

namespace kivra {

namespace {

// Filter indexes count from 1. The upper bound is at least 1, so std::clamp never gets a high
// below its low when the list is empty. With three filters, 0 becomes 1 and 7 becomes 3.
int ClampIndex(int index, const QStringList& filters) {
  return std::clamp(index, 1, std::max<int>(1, static_cast<int>(filters.size())));
}

void PrepareDialog(QFileDialog& dialog, const QString& startFolder, const QStringList& filters,
                   int filterIndex) {
  if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
  dialog.setNameFilters(filters);
  // The 1-based index is turned into a list position. The guard is needed because filters[0] does
  // not exist in an empty list.
  if (!filters.isEmpty()) dialog.selectNameFilter(filters[ClampIndex(filterIndex, filters) - 1]);
}

// Converts the dialog's selected filter back to a 1-based index. When that text is not in the
// list, for example with no filters, the caller's index is kept.
int ChosenIndex(const QFileDialog& dialog, const QStringList& filters, int fallback) {
  const auto at = filters.indexOf(dialog.selectedNameFilter());
  return at >= 0 ? static_cast<int>(at) + 1 : fallback;
}

class QtFileDialogs : public TFileDialogs {
 public:
  bool OpenFiles(QWidget* owner, const QString& title, const QString& startFolder,
                 const QStringList& filters, int& filterIndex, QStringList& files) override {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    PrepareDialog(dialog, startFolder, filters, filterIndex);
    if (dialog.exec() != QDialog::Accepted) return false;
    files = dialog.selectedFiles();
    filterIndex = ChosenIndex(dialog, filters, filterIndex);
    // An accepted dialog with no selected file still counts as a failure.
    return !files.isEmpty();
  }

  bool SaveFile(QWidget* owner, const QString& title, const QString& startFolder,
                const QStringList& filters, int& filterIndex, QString& file) override {
    QFileDialog dialog(owner, title);
    PrepareSaveDialog(dialog, startFolder, filters, filterIndex);
    return RunSaveDialog(dialog, filters, filterIndex, file);
  }

  bool SaveFileOnPaper(QWidget* owner, const QString& title, const QString& startFolder,
                       const QStringList& filters, int& filterIndex, const QStringList& papers,
                       int paperFilterIndex, int& paperIndex, QString& file) override {
    QFileDialog dialog(owner, title);
    // The desktop's own dialog takes no extra field.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    PrepareSaveDialog(dialog, startFolder, filters, filterIndex);
    QComboBox* paper = AddPaperChoice(dialog, papers, paperIndex);
    // The paper box is enabled only while the chosen filter's 1-based position equals
    // paperFilterIndex. An unknown filter gives indexOf -1, so the position is 0, which never
    // matches.
    const auto offerPaper = [&, paper](const QString& filter) {
      paper->setEnabled(filters.indexOf(filter) + 1 == paperFilterIndex);
    };
    // Sets the box for the filter that PrepareSaveDialog selected; the connection below then
    // follows the user's later changes.
    offerPaper(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, paper, offerPaper);
    if (!RunSaveDialog(dialog, filters, filterIndex, file)) return false;
    // paperIndex is written only on acceptance; a cancelled dialog leaves it as the caller passed
    // it.
    paperIndex = paper->currentIndex();
    return true;
  }

 private:
  static void PrepareSaveDialog(QFileDialog& dialog, const QString& startFolder,
                                const QStringList& filters, int filterIndex) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which a save needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The chosen name is a base for numbered pages; nothing of that name is overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    PrepareDialog(dialog, startFolder, filters, filterIndex);
  }

  static bool RunSaveDialog(QFileDialog& dialog, const QStringList& filters, int& filterIndex,
                            QString& file) {
    // An accepted dialog with an empty selection is treated like a cancel, so file is left
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    file = dialog.selectedFiles().first();
    filterIndex = ChosenIndex(dialog, filters, filterIndex);
    return true;
  }

  // A labelled choice below the dialog's own fields.
  static QComboBox* AddPaperChoice(QFileDialog& dialog, const QStringList& papers, int index) {
    auto* paper = new QComboBox(&dialog);
    paper->setObjectName("cmbPaper");
    paper->addItems(papers);
    // Clamped to the list's range; with no papers the range is 0..0.
    paper->setCurrentIndex(std::clamp(index, 0, std::max<int>(0, papers.size() - 1)));
    auto* label = new QLabel(UiText(texts::PaperLabel), &dialog);
    label->setBuddy(paper);
    // When the dialog's layout is not a grid, the label and box are still owned by the dialog but
    // placed in no layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      // rowCount points one past the last row, so the paper choice goes below every existing
      // field.
      const int row = grid->rowCount();
      grid->addWidget(label, row, 0);
      grid->addWidget(paper, row, 1);
    }
    return paper;
  }
};

// The desktop dialogs are built on first use. A reference to the pointer is returned, so
// SetFileDialogs can replace the dialogs in use while the default object stays alive.
TFileDialogs*& Installed() {
  static QtFileDialogs desktop;
  static TFileDialogs* current = &desktop;
  return current;
}

}  // namespace

TFileDialogs& FileDialogs() { return *Installed(); }

TFileDialogs* SetFileDialogs(TFileDialogs* dialogs) {
  TFileDialogs* previous = Installed();
  // A null argument leaves the dialogs in use unchanged and only returns them. A test restores the
  // old dialogs by passing back the pointer it got.
  if (dialogs) Installed() = dialogs;
  return previous;
}

QStringList NameFiltersFromPairs(const std::string& pairs) {
  const QStringList parts = QString::fromStdString(pairs).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    QString patterns = parts[i + 1];
    // The separators become spaces and simplified collapses runs, so "*.a; *.b" ends as "*.a *.b".
    patterns.replace(';', ' ');
    filters << QString("%1 (%2)").arg(parts[i], patterns.simplified());
  }
  return filters;
}

}  // namespace kivra
