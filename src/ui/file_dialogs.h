// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open and save dialogs of the main window, behind a small interface so
// that tests can answer them without anything modal.

#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace kivra {

class TFileDialogs {
 public:
  virtual ~TFileDialogs() = default;
  // filters are Qt name filters ("Text (*.a *.b)"); filterIndex counts from 1
  // and is updated with the user's choice. False when cancelled.
  virtual bool OpenFiles(QWidget* owner, const QString& title, const QString& startFolder,
                         const QStringList& filters, int& filterIndex, QStringList& files) = 0;
  virtual bool SaveFile(QWidget* owner, const QString& title, const QString& startFolder,
                        const QStringList& filters, int& filterIndex, QString& file) = 0;
  // SaveFile with a choice among papers (paperIndex counts from 0), offered
  // while the filter paperFilterIndex is chosen. Without one of its own a
  // dialog keeps paperIndex.
  virtual bool SaveFileOnPaper(QWidget* owner, const QString& title, const QString& startFolder,
                               const QStringList& filters, int& filterIndex,
                               const QStringList& papers, int paperFilterIndex, int& paperIndex,
                               QString& file) {
    (void)papers, (void)paperFilterIndex, (void)paperIndex;
    return SaveFile(owner, title, startFolder, filters, filterIndex, file);
  }
};

// The dialogs in use; the desktop's own unless replaced. Returns the previous ones.
TFileDialogs& FileDialogs();
TFileDialogs* SetFileDialogs(TFileDialogs* dialogs);

// "Display|*.a;*.b|Display 2|*.c|" pairs as Qt name filters.
QStringList NameFiltersFromPairs(const std::string& pairs);

}  // namespace kivra
