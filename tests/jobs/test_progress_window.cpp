// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/progress_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <stdexcept>

#include "core/messages.h"
#include "jobs/job_clock.h"
#include "scripted_message_ui.h"
#include "widgets/mac_gauge.h"

namespace kivra {
namespace {

using test::ScriptedMessageUi;

// A job whose body the test writes.
class ScriptJob : public TKvThread {
 public:
  // The body runs on the worker through Run and gets the job itself, so it can report and set the
  // job's counters.
  explicit ScriptJob(std::function<void(ScriptJob&)> body) : body_(std::move(body)) {}
  // Gives the test bodies access to the protected Send; the defaults suit messages like
  // WM_JOB_DONE that carry no percentage and no text.
  void Report(JobMessage message, int param = 0, const std::string& text = {}) {
    Send(message, param, text);
  }

 protected:
  void Run() override { body_(*this); }

 private:
  std::function<void(ScriptJob&)> body_;
};

// Collects the first-column text of every top-level report row, in order.
QStringList RowTexts(const TfrmKvProgress& w) {
  QStringList rows;
  for (int i = 0; i < w.lstReport->topLevelItemCount(); ++i)
    rows << w.lstReport->topLevelItem(i)->text(0);
  return rows;
}

// The row's icon kind is stored under Qt::UserRole; in these tests ordinary rows hold 0 and error
// rows hold 1.
int RowIcon(const TfrmKvProgress& w, int row) {
  return w.lstReport->topLevelItem(row)->data(0, Qt::UserRole).toInt();
}

TEST(ProgressWindowTest, ThumbPageJobOfTwoPages) {
  TfrmKvProgress w;
  EXPECT_EQ(w.windowTitle(), "Progress");
  EXPECT_EQ(w.lblFileProgress->text(), "");
  // The last of these 35 percentages is 35 * 100 / 36, which integer division makes 97.
  for (int i = 0; i < 35; ++i)
    w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, (i + 1) * 100 / 36,
                         "img" + std::to_string(i) + ".jpg");
  // CREATE sets the status label and the file gauge but leaves the total gauge at the last
  // PROCESSING value.
  w.JobMessageReceived(JobMessage::WM_JOB_CREATE, 50, "sheet-01.jpg");
  EXPECT_EQ(w.lblFileProgress->text(), "Create sheet-01.jpg");
  EXPECT_EQ(w.prgFileProgress->Position(), 50);
  EXPECT_EQ(w.prgTotalProgress->Position(), 97);
  w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 100, "img35.jpg");
  w.JobMessageReceived(JobMessage::WM_JOB_CREATE, 100, "sheet-02.jpg");
  EXPECT_TRUE(w.InProgress());
  // With no job set, DONE adds no summary row, so the count stays at 38; it still shows Done and
  // fills both gauges.
  w.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");

  const QStringList rows = RowTexts(w);
  ASSERT_EQ(rows.size(), 38);
  EXPECT_EQ(rows[0], "Processing img0.jpg");
  EXPECT_EQ(rows[34], "Processing img34.jpg");
  EXPECT_EQ(rows[35], "Create sheet-01.jpg");
  EXPECT_EQ(rows[36], "Processing img35.jpg");
  EXPECT_EQ(rows[37], "Create sheet-02.jpg");
  for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(RowIcon(w, i), 0);
  EXPECT_EQ(w.lblFileProgress->text(), "Done");
  EXPECT_EQ(w.prgTotalProgress->Position(), 100);
  EXPECT_EQ(w.prgFileProgress->Position(), 100);
  EXPECT_FALSE(w.InProgress());
}

TEST(ProgressWindowTest, BatchJobWithoutFileGauge) {
  TfrmKvProgress w;
  w.SetFileGaugeVisible(false);
  w.show();
  EXPECT_FALSE(w.prgFileProgress->isVisible());
  w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 50, "a.png");
  w.JobMessageReceived(JobMessage::WM_JOB_ERROR, 0, "Could not save a.png");
  w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 100, "b.png");
  // PROCESSING rows leave the status label empty, and only the total gauge moves.
  EXPECT_EQ(w.lblFileProgress->text(), "");
  EXPECT_EQ(w.prgTotalProgress->Position(), 100);
  w.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");
  EXPECT_EQ(w.lblFileProgress->text(), "Done");
  EXPECT_EQ(RowTexts(w),
            QStringList({"Processing a.png", "Could not save a.png", "Processing b.png"}));
  EXPECT_EQ(RowIcon(w, 1), 1);
}

TEST(ProgressWindowTest, NamesShowTheirControlCharactersAndErrorPartsAreJoined) {
  TfrmKvProgress w;
  // Names show their control characters as escapes, while the carriage returns that split an error
  // message become ": ".
  w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 50, "a\nb\033[31m.png");
  w.JobMessageReceived(JobMessage::WM_JOB_ERROR, 0,
                       "Can't create file x\rWindows error code: 2)\r(No such file or directory)");
  w.JobMessageReceived(JobMessage::WM_JOB_CREATE, 100, "tab\there.jpg");
  EXPECT_EQ(RowTexts(w),
            QStringList({"Processing a\\nb\\033[31m.png",
                         "Can't create file x: Windows error code: 2): (No such file or directory)",
                         "Create tab\\there.jpg"}));
  EXPECT_EQ(w.lblFileProgress->text(), "Create tab\\there.jpg");
}

// A row that fits its column gets no tooltip; a row cut by the column carries its whole text as
// one.
TEST(ProgressWindowTest, RowsCutByTheColumnShowTheirWholeTextAsATooltip) {
  TfrmKvProgress w;
  const std::string longName = "/home/user/Pictures/" + std::string(80, 'x') + ".jpg";
  w.JobMessageReceived(JobMessage::WM_JOB_CREATE, 10, "a.jpg");
  w.JobMessageReceived(JobMessage::WM_JOB_CREATE, 20, longName);
  EXPECT_TRUE(w.lstReport->topLevelItem(0)->toolTip(0).isEmpty());
  EXPECT_EQ(w.lstReport->topLevelItem(1)->toolTip(0), QString::fromStdString("Create " + longName));
}

// The status label shortens a long text in the middle, keeping both ends, and its tooltip keeps
// the whole text; the window must not widen.
TEST(ProgressWindowTest, ALongStatusIsShortenedInTheMiddleAndTheWindowKeepsItsWidth) {
  TfrmKvProgress w;
  w.show();
  const int width = w.width();
  const std::string longName = "/home/user/Pictures/" + std::string(200, 'y') + "/last.jpg";
  w.JobMessageReceived(JobMessage::WM_JOB_CREATE, 20, longName);
  EXPECT_EQ(w.width(), width);
  EXPECT_TRUE(w.lblFileProgress->text().startsWith("Create /home/user"));
  EXPECT_TRUE(w.lblFileProgress->text().endsWith("last.jpg"));
  EXPECT_EQ(w.lblFileProgress->toolTip(), QString::fromStdString("Create " + longName));
}

TEST(ProgressWindowTest, TilingAndStatusMessages) {
  TfrmKvProgress w;
  // TILING adds a report row, while STATUS only changes the label.
  w.JobMessageReceived(JobMessage::WM_JOB_TILING, 0, "wall.png");
  w.JobMessageReceived(JobMessage::WM_JOB_STATUS, 0, "Writing index pages");
  EXPECT_EQ(RowTexts(w), QStringList({"Tiling image with wall.png"}));
  EXPECT_EQ(w.lblFileProgress->text(), "Writing index pages");
  // A gauge keeps its position for a percentage out of range.
  w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 40, "x.png");
  // 140 is out of range, so the total gauge stays at 40.
  w.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 140, "y.png");
  EXPECT_EQ(w.prgTotalProgress->Position(), 40);
}

TEST(ProgressWindowTest, ClosingAsksOnlyWhileInProgress) {
  ScriptedMessageUi ui;
  ScriptJob job([](ScriptJob&) {});
  TfrmKvProgress w;
  w.SetJob(&job);
  w.show();
  // The first reject gets No, which keeps the window open and the job running; the second gets
  // Yes, which hides the window and stops the job.
  ui.answers = {DialogButton::No, DialogButton::Yes};
  w.reject();
  ASSERT_EQ(ui.Texts(ScriptedMessageUi::Kind::Question),
            std::vector<std::string>{
                "Creation procedure is still in progress. Do you want to abort it?"});
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(job.Stopped);
  w.reject();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(job.Stopped);

  // Once DONE has arrived, closing asks nothing, so only the two earlier questions were shown.
  TfrmKvProgress done;
  done.show();
  done.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");
  done.reject();
  EXPECT_FALSE(done.isVisible());
  EXPECT_EQ(ui.shown.size(), 2u);
}

TEST(ProgressWindowTest, RunsAJobOnItsWorkerUntilTheUserCloses) {
  ScriptedMessageUi ui;
  ScriptJob job([](ScriptJob& j) {
    for (int i = 1; i <= 10; ++i) {
      j.Report(JobMessage::WM_JOB_PROCESSING, i * 10, "f" + std::to_string(i) + ".png");
      // File 4 counts as skipped and the other nine as made, which gives the summary row.
      ++(i == 4 ? j.SkippedFiles : j.MadeFiles);
    }
    j.Report(JobMessage::WM_JOB_DONE);
    j.Stopped = true;
  });
  TfrmKvProgress w;
  w.SetOutputFolder("/out/");
  // Queued, so the window closes from the event loop after the DONE message has been handled, not
  // during it.
  QObject::connect(&w, &TfrmKvProgress::JobDone, &w, &QDialog::reject, Qt::QueuedConnection);
  w.RunJob(job);
  EXPECT_TRUE(job.Finished());
  // A job that ends well says what it made and offers where.
  EXPECT_EQ(w.lstReport->topLevelItemCount(), 11);
  EXPECT_EQ(RowTexts(w).last(), "9 files made, 1 skipped");
  EXPECT_EQ(RowIcon(w, 10), 0);
  EXPECT_EQ(w.btnCancel->text(), "Close");
  // The folder button is offered because an output folder was set; with no gallery page set, the
  // gallery button stays hidden.
  EXPECT_TRUE(w.btnOpenFolder->isVisibleTo(&w));
  EXPECT_FALSE(w.btnOpenGallery->isVisibleTo(&w));
  EXPECT_TRUE(w.lblTimes->text().startsWith("Finished in 0:")) << w.lblTimes->text().toStdString();
  EXPECT_EQ(w.lblFileProgress->text(), "Done");
  EXPECT_TRUE(ui.shown.empty());
}

TEST(ProgressWindowTest, ElapsedAndRemainingTimes) {
  const struct {
    std::int64_t elapsed;
    int percent;
    const char* running;
  } cases[] = {
      {0, 0, "Elapsed 0:00"},
      {1500, 50, "Elapsed 0:01"},  // too early to tell
      {10000, 0, "Elapsed 0:10"},
      {10000, 25, "Elapsed 0:10, about 0:30 left"},
      {61000, 50, "Elapsed 1:01, about 1:01 left"},
      {3723000, 99, "Elapsed 1:02:03, about 0:38 left"},
      {20000, 100, "Elapsed 0:20"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunningTimesText(c.elapsed, c.percent), c.running);
  EXPECT_EQ(FinishedTimesText(125000), "Finished in 2:05");
  // Before the end the button cancels and nothing is offered.
  TfrmKvProgress w;
  w.SetOutputFolder("/out/");
  w.SetGalleryPage("/out/index1.html");
  w.show();
  EXPECT_EQ(w.btnCancel->text(), "Cancel");
  EXPECT_FALSE(w.btnOpenFolder->isVisible());
  ScriptJob job([](ScriptJob&) {});
  w.SetJob(&job);
  w.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");
  EXPECT_TRUE(w.btnOpenFolder->isVisible());
  EXPECT_TRUE(w.btnOpenGallery->isVisible());
  // With a job set, DONE adds the summary row, here for a job that made and skipped nothing.
  EXPECT_EQ(RowTexts(w), QStringList({"0 files made, 0 skipped"}));
}

TEST(ProgressWindowTest, ManyRowsInABurstEndWithTheNewestInView) {
  ScriptedMessageUi ui;
  ScriptJob job([](ScriptJob& j) {
    for (int i = 1; i <= 400; ++i)
      j.Report(JobMessage::WM_JOB_PROCESSING, i / 4, "f" + std::to_string(i) + ".png");
    j.Report(JobMessage::WM_JOB_ERROR, 0, "the last row");
    j.Report(JobMessage::WM_JOB_DONE);
    j.Stopped = true;
  });
  TfrmKvProgress w;
  QObject::connect(&w, &TfrmKvProgress::JobDone, &w, &QDialog::reject, Qt::QueuedConnection);
  // The 400 PROCESSING rows arrive in one burst; the last one, 400 / 4, brings the total gauge to
  // 100.
  w.RunJob(job);
  // 400 rows, the error row and the summary of the end.
  ASSERT_EQ(w.lstReport->topLevelItemCount(), 402);
  const QRect last = w.lstReport->visualItemRect(w.lstReport->topLevelItem(401));
  EXPECT_TRUE(w.lstReport->viewport()->rect().contains(last)) << last.y();
  EXPECT_EQ(w.prgTotalProgress->Position(), 100);
}

TEST(ProgressWindowTest, AbortedJobThatStillReportsEndsWithoutDeadlock) {
  ScriptedMessageUi ui;
  ui.answers = {DialogButton::Yes};
  ScriptJob job([](ScriptJob& j) {
    int n = 0;
    while (!j.Stopped) j.Report(JobMessage::WM_JOB_PROCESSING, 0, "f" + std::to_string(n++));
    // The item in work is finished after the abort and still reported.
    for (int i = 0; i < 3; ++i) j.Report(JobMessage::WM_JOB_ERROR, 0, "late " + std::to_string(i));
  });
  TfrmKvProgress w;
  // Fires once events are processed during RunJob, so the question comes while the job is still
  // reporting; answering Yes sets Stopped and ends the job's loop.
  QTimer::singleShot(0, &w, &QDialog::reject);
  w.RunJob(job);
  EXPECT_TRUE(job.Finished());
  // The job never sent DONE, so the window still counts as in progress.
  EXPECT_TRUE(w.InProgress());
  const QStringList rows = RowTexts(w);
  ASSERT_GE(rows.size(), 3);
  EXPECT_EQ(rows.mid(rows.size() - 3), QStringList({"late 0", "late 1", "late 2"}));
  EXPECT_EQ(ui.Texts(ScriptedMessageUi::Kind::Question).size(), 1u);
}

TEST(ProgressWindowTest, JobEndingOnAnUnforeseenErrorSaysSo) {
  ScriptedMessageUi ui;
  ui.answers = {DialogButton::Yes};
  ScriptJob job([](ScriptJob& j) {
    j.Report(JobMessage::WM_JOB_PROCESSING, 50, "a.png");
    throw std::runtime_error("disk on fire");
  });
  TfrmKvProgress w;
  // Close once the error row is there; the job never said "Done", so the
  // window asks before closing.
  QObject::connect(w.lstReport->model(), &QAbstractItemModel::rowsInserted, &w, [&w] {
    if (w.lstReport->topLevelItemCount() == 2) QTimer::singleShot(0, &w, &QDialog::reject);
  });
  w.RunJob(job);
  EXPECT_EQ(RowTexts(w),
            QStringList({"Processing a.png", "The job ended unexpectedly: disk on fire"}));
  EXPECT_EQ(RowIcon(w, 1), 1);
  EXPECT_EQ(ui.Texts(ScriptedMessageUi::Kind::Question).size(), 1u);
}

}  // namespace
}  // namespace kivra
