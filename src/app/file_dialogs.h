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
};

// The dialogs in use; the desktop's own unless replaced. Returns the previous ones.
TFileDialogs& FileDialogs();
TFileDialogs* SetFileDialogs(TFileDialogs* dialogs);

// "Display|*.a;*.b|Display 2|*.c|" pairs as Qt name filters.
QStringList NameFiltersFromPairs(const std::string& pairs);

}  // namespace kivra
