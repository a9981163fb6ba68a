// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixtures of the main window tests: picture files of a chosen size, file
// dialogs that answer from a script, and a progress window that closes
// itself once its job is done.

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <deque>
#include <filesystem>
#include <string>

#include "jobs/progress_window.h"
#include "test_support.h"
#include "ui/file_dialogs.h"

namespace kivra::test {

// A real PNG picture, padded with zeros to size bytes when size is larger.
inline void MakePicture(const std::string& path, std::uint64_t size = 0,
                        QColor colour = QColor(200, 80, 40)) {
  QImage image(16, 12, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  WriteFileBytes(path, bytes.toStdString());
  if (size > static_cast<std::uint64_t>(bytes.size())) std::filesystem::resize_file(path, size);
}

class ScriptedFileDialogs : public TFileDialogs {
 public:
  struct Answer {
    bool accept = true;
    QStringList files;
    int filterIndex = 1;
    int paperIndex = -1;  // -1: the paper offered is kept
  };
  struct Offer {
    QString startFolder;
    QStringList filters;
    int filterIndex;
    QStringList papers = {};  // those of a dialog with a paper choice
    int paperFilterIndex = 0;
    int paperIndex = -1;
  };

  ScriptedFileDialogs() : previous_(SetFileDialogs(this)) {}
  ~ScriptedFileDialogs() override { SetFileDialogs(previous_); }

  bool OpenFiles(QWidget*, const QString&, const QString& startFolder, const QStringList& filters,
                 int& filterIndex, QStringList& files) override {
    return Take(startFolder, filters, filterIndex, files);
  }
  bool SaveFile(QWidget*, const QString&, const QString& startFolder, const QStringList& filters,
                int& filterIndex, QString& file) override {
    QStringList files;
    if (!Take(startFolder, filters, filterIndex, files)) return false;
    file = files.value(0);
    return true;
  }

  bool SaveFileOnPaper(QWidget*, const QString&, const QString& startFolder,
                       const QStringList& filters, int& filterIndex, const QStringList& papers,
                       int paperFilterIndex, int& paperIndex, QString& file) override {
    const int paperAnswer = answers.empty() ? -1 : answers.front().paperIndex;
    QStringList files;
    const bool taken = Take(startFolder, filters, filterIndex, files);
    offers.back().papers = papers;
    offers.back().paperFilterIndex = paperFilterIndex;
    offers.back().paperIndex = paperIndex;
    if (!taken) return false;
    file = files.value(0);
    if (paperAnswer >= 0) paperIndex = paperAnswer;
    return true;
  }

  std::deque<Answer> answers;  // none left: cancelled
  std::vector<Offer> offers;

 private:
  bool Take(const QString& startFolder, const QStringList& filters, int& filterIndex,
            QStringList& files) {
    offers.push_back({startFolder, filters, filterIndex});
    if (answers.empty()) return false;
    const Answer answer = answers.front();
    answers.pop_front();
    if (!answer.accept) return false;
    files = answer.files;
    filterIndex = answer.filterIndex;
    return true;
  }

  TFileDialogs* previous_;
};

// Plays the user who closes the progress window after "Done".
class AutoCloseProgress : public QObject {
 public:
  AutoCloseProgress() { qApp->installEventFilter(this); }
  ~AutoCloseProgress() override { qApp->removeEventFilter(this); }
  int shown = 0;
  QStringList lastRows;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* progress = qobject_cast<TfrmKvProgress*>(watched)) {
        ++shown;
        connect(progress, &TfrmKvProgress::JobDone, progress, &QDialog::reject,
                Qt::QueuedConnection);
      }
    return false;
  }
};

}  // namespace kivra::test
