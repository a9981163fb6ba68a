// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal window in front of the main window while a job runs: one report
// row per event, the total and file gauges, a status line, and the abort
// question. The job reports to it from its worker through JobSink; every
// message is handled on the user's thread before the worker goes on.

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <string>

#include "jobs/job_messages.h"
#include "jobs/kv_thread.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kivra {

class TMacGauge;

enum class ReportIcon { Information = 0, Error = 1 };

class TfrmKvProgress : public QDialog, public JobSink {
  Q_OBJECT
 public:
  explicit TfrmKvProgress(QWidget* parent = nullptr);
  ~TfrmKvProgress() override;

  // The job that an abort stops.
  void SetJob(TKvThread* job) { job_ = job; }
  bool InProgress() const { return inProgress_; }
  // Batch jobs have no per-page progress.
  void SetFileGaugeVisible(bool visible);
  // Where the job writes, and a gallery's first page: offered to open at the end.
  void SetOutputFolder(const std::string& folder) { outputFolder_ = folder; }
  void SetGalleryPage(const std::string& page) { galleryPage_ = page; }

  // Any thread; returns when the message has been handled on the user's thread.
  void JobMessageReceived(JobMessage message, int param, const std::string& text) override;

  // Close request: while in progress, asks whether to abort and stops the job on Yes.
  void reject() override;

  // Resumes the job (created suspended, inputs set), shows this window
  // modally and, once it closes, waits for the job's worker to end while
  // still handling the messages it sends.
  void RunJob(TKvThread& job);

  QTreeWidget* lstReport;
  TMacGauge* prgTotalProgress;
  QLabel* lblFileProgress;
  TMacGauge* prgFileProgress;
  QPushButton* btnCancel;
  QLabel* lblTimes;
  QPushButton* btnOpenFolder;
  QPushButton* btnOpenGallery;

 signals:
  // WM_JOB_DONE arrived.
  void JobDone();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void HandleMessage(JobMessage message, int param, const QString& text);
  void AddRow(const QString& text, ReportIcon icon);
  bool IsCut(const QString& text) const;
  // Brings the newest row into view; rows that come faster than the screen
  // shows them are scrolled to together.
  void ScrollToNewest();
  void SetStatus(const QString& text);
  void OnJobEnded();
  void ShowTimes();
  // Close instead of Cancel, the summary row and what can be opened now.
  void ShowTheEnd();
  void PlaceEndButtons();
  void Open(const std::string& path);

  bool inProgress_ = true;
  TKvThread* job_ = nullptr;
  bool jobEnded_ = false;
  QEventLoop endLoop_;
  QElapsedTimer clock_;
  QTimer ticks_;
  std::string outputFolder_;
  std::string galleryPage_;
  QTimer scrollTimer_;
};

}  // namespace kivra
