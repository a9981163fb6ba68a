// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/progress_window.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>

#include "core/messages.h"
#include "core/ui_text.h"
#include "jobs/escaped_text.h"
#include "jobs/job_clock.h"
#include "jobs/report_texts.h"
#include "texts/job_texts.h"
#include "texts/progress_texts.h"
#include "ui/browser_launch.h"
#include "ui/text_fit.h"
#include "widgets/mac_gauge.h"

namespace kivra {

namespace {

// Names shown with their control characters escaped: Qt's item views cut a
// row at a newline ("name..."), draw a carriage return as nothing and the
// others as boxes that all look alike.
QString Escaped(const QString& text) {
  return QString::fromStdString(EscapeControlCharacters(text.toStdString()));
}

}  // namespace

TfrmKvProgress::TfrmKvProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKvProgress");
  setWindowTitle(UiText(texts::ProgressCaption));
  // Room below the button row for the times.
  setFixedSize(451, 425);

  lstReport = new QTreeWidget(this);
  lstReport->setObjectName("lstReport");
  lstReport->setGeometry(8, 8, 433, 265);
  lstReport->setColumnCount(1);
  lstReport->setHeaderLabels({UiText(texts::ReportColumn)});
  lstReport->setColumnWidth(0, 377);
  lstReport->setRootIsDecorated(false);
  lstReport->setUniformRowHeights(true);
  lstReport->setSelectionMode(QAbstractItemView::SingleSelection);
  lstReport->header()->setStretchLastSection(false);

  prgTotalProgress = new TMacGauge(this);
  prgTotalProgress->setObjectName("prgTotalProgress");
  prgTotalProgress->setGeometry(8, 279, 433, 25);

  lblFileProgress = new QLabel(this);
  lblFileProgress->setObjectName("lblFileProgress");
  lblFileProgress->setGeometry(8, 310, 433, 13);
  lblFileProgress->setAlignment(Qt::AlignCenter);
  lblFileProgress->setTextFormat(Qt::PlainText);

  prgFileProgress = new TMacGauge(this);
  prgFileProgress->setObjectName("prgFileProgress");
  prgFileProgress->setGeometry(8, 327, 433, 25);

  btnCancel = new QPushButton(UiText(texts::ProgressCancel), this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setGeometry(187, 368, 75, 25);
  btnCancel->setAutoDefault(false);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmKvProgress::reject);

  auto openButton = [this](const char* name, const char* caption, int left) {
    auto* button = new QPushButton(UiText(caption), this);
    button->setObjectName(name);
    button->setGeometry(left, 368, 171, 25);
    button->setAutoDefault(false);
    button->hide();
    return button;
  };
  btnOpenFolder = openButton("btnOpenFolder", texts::ProgressOpenFolder, 8);
  btnOpenGallery = openButton("btnOpenGallery", texts::ProgressOpenGallery, 270);
  connect(btnOpenFolder, &QPushButton::clicked, this, [this] { Open(outputFolder_); });
  connect(btnOpenGallery, &QPushButton::clicked, this, [this] { Open(galleryPage_); });

  lblTimes = new QLabel(this);
  lblTimes->setObjectName("lblTimes");
  lblTimes->setGeometry(8, 401, 433, 16);
  lblTimes->setAlignment(Qt::AlignCenter);
  lblTimes->setTextFormat(Qt::PlainText);
  clock_.start();
  ticks_.setInterval(1000);
  connect(&ticks_, &QTimer::timeout, this, &TfrmKvProgress::ShowTimes);
  ShowTimes();

  // With many helpers a job reports hundreds of rows a second: the list
  // scrolls about as often as a screen refreshes, not once a row.
  scrollTimer_.setSingleShot(true);
  scrollTimer_.setInterval(40);
  connect(&scrollTimer_, &QTimer::timeout, this, &TfrmKvProgress::ScrollToNewest);
  FitTexts(this);
}

TfrmKvProgress::~TfrmKvProgress() = default;

void TfrmKvProgress::SetFileGaugeVisible(bool visible) { prgFileProgress->setVisible(visible); }

void TfrmKvProgress::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TfrmKvProgress::JobMessageReceived(JobMessage message, int param, const std::string& text) {
  const QString copy = QString::fromStdString(text);
  if (QThread::currentThread() == thread()) {
    HandleMessage(message, param, copy);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, message, param, copy] { HandleMessage(message, param, copy); },
      Qt::BlockingQueuedConnection);
}

void TfrmKvProgress::AddRow(const QString& text, ReportIcon icon) {
  auto* row = new QTreeWidgetItem(lstReport, {Escaped(text)});
  row->setIcon(0,
               style()->standardIcon(icon == ReportIcon::Error ? QStyle::SP_MessageBoxCritical
                                                               : QStyle::SP_MessageBoxInformation));
  row->setData(0, Qt::UserRole, static_cast<int>(icon));
  if (IsCut(row->text(0))) row->setToolTip(0, row->text(0));
  if (!scrollTimer_.isActive()) scrollTimer_.start();
}

void TfrmKvProgress::ScrollToNewest() {
  scrollTimer_.stop();
  const int rows = lstReport->topLevelItemCount();
  if (rows > 0) lstReport->scrollToItem(lstReport->topLevelItem(rows - 1));
}

// Whether a row of this text is wider than the report's column, icon and margins included.
bool TfrmKvProgress::IsCut(const QString& text) const {
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, lstReport);
  const int margins = 3 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstReport);
  const int needed = lstReport->fontMetrics().horizontalAdvance(text) + icon + margins + 4;
  return needed > lstReport->columnWidth(0);
}

void TfrmKvProgress::SetStatus(const QString& text) {
  // A long path is shortened in its middle: the window must not widen under it mid-job.
  const QString whole = Escaped(text);
  const QString shown = lblFileProgress->fontMetrics().elidedText(whole, Qt::ElideMiddle,
                                                                  lblFileProgress->width() - 4);
  lblFileProgress->setText(shown);
  lblFileProgress->setToolTip(shown == whole ? QString() : whole);
  // Painted with the next frame, however many statuses come before it.
  lblFileProgress->update();
}

void TfrmKvProgress::HandleMessage(JobMessage message, int param, const QString& text) {
  const QString row = QString::fromStdString(ReportRowText(message, text.toStdString()));
  switch (message) {
    case JobMessage::WM_JOB_CREATE:
      AddRow(row, ReportIcon::Information);
      SetStatus(row);
      if (!prgFileProgress->isHidden()) prgFileProgress->SetPosition(param);
      break;
    case JobMessage::WM_JOB_DONE:
      SetStatus(UiText(texts::Done));
      prgTotalProgress->SetPosition(100);
      prgFileProgress->SetPosition(100);
      inProgress_ = false;
      ShowTheEnd();
      ScrollToNewest();
      emit JobDone();
      break;
    case JobMessage::WM_JOB_PROCESSING:
      AddRow(row, ReportIcon::Information);
      prgTotalProgress->SetPosition(param);
      break;
    case JobMessage::WM_JOB_TILING:
      AddRow(row, ReportIcon::Information);
      break;
    case JobMessage::WM_JOB_ERROR:
      AddRow(row, ReportIcon::Error);
      break;
    case JobMessage::WM_JOB_STATUS:
      SetStatus(text);
      break;
  }
}

void TfrmKvProgress::ShowTimes() {
  lblTimes->setText(
      QString::fromStdString(RunningTimesText(clock_.elapsed(), prgTotalProgress->Position())));
}

void TfrmKvProgress::ShowTheEnd() {
  ticks_.stop();
  lblTimes->setText(QString::fromStdString(FinishedTimesText(clock_.elapsed())));
  btnCancel->setText(UiText(texts::ProgressClose));
  PlaceEndButtons();
  // The worker waits in its WM_JOB_DONE: its counts are final.
  if (job_)
    AddRow(QString::fromStdString(FormatUiText(texts::ProgressSummaryRow, job_->MadeFiles.load(),
                                               job_->SkippedFiles.load())),
           ReportIcon::Information);
  btnOpenFolder->setVisible(!outputFolder_.empty());
  btnOpenGallery->setVisible(!galleryPage_.empty());
}

// Close stays centred, widened when its word needs it; the two others take
// the room on either side of it, whatever the fonts made of the row.
void TfrmKvProgress::PlaceEndButtons() {
  QRect close = btnCancel->geometry();
  const int needed = std::max(close.width(), btnCancel->sizeHint().width());
  close.setLeft(close.center().x() - needed / 2);
  close.setWidth(needed);
  btnCancel->setGeometry(close);
  constexpr int Margin = 8, Gap = 6;
  btnOpenFolder->setGeometry(Margin, close.top(), close.left() - Gap - Margin, close.height());
  btnOpenGallery->setGeometry(close.right() + 1 + Gap, close.top(),
                              width() - Margin - (close.right() + 1 + Gap), close.height());
}

void TfrmKvProgress::Open(const std::string& path) {
  const QUrl address = QUrl::fromLocalFile(QString::fromStdString(path));
  auto failed = [path] { ShowError(FormatUiText(texts::ProgressOpenFailed, path.c_str())); };
  if (!OpenOnDesktop(address, failed)) failed();
}

void TfrmKvProgress::reject() {
  if (inProgress_) {
    if (AskYesNo(UiTextUtf8(texts::AbortQuestion)) != DialogButton::Yes) return;
    if (job_) job_->SetStopped(true);
  }
  QDialog::reject();
}

void TfrmKvProgress::OnJobEnded() {
  jobEnded_ = true;
  ticks_.stop();
  // An error the job did not foresee would otherwise leave the window silent.
  if (job_ && inProgress_ && !job_->Stopped) {
    const std::string error = job_->FatalError();
    if (!error.empty())
      AddRow(QString::fromStdString(
                 FormatUiText(texts::JobFailedRow, JoinMessageParts(error).c_str())),
             ReportIcon::Error);
  }
  ScrollToNewest();
  endLoop_.quit();
}

void TfrmKvProgress::RunJob(TKvThread& job) {
  SetJob(&job);
  if (!job.ProgressWindow) job.SetProgressWindow(this);
  jobEnded_ = false;
  clock_.start();
  ticks_.start();
  job.SetOnFinished([this] {
    QMetaObject::invokeMethod(
        this, [this] { OnJobEnded(); }, Qt::QueuedConnection);
  });
  job.Resume();
  exec();
  // A stopped job finishes the item in work and may still report; keep
  // handling its messages until the worker has ended.
  while (!jobEnded_) endLoop_.exec(QEventLoop::ExcludeUserInputEvents);
  job.WaitFor();
}

}  // namespace kivra
