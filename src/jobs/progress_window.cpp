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

#include "core/messages.h"
#include "core/ui_text.h"
#include "jobs/escaped_text.h"
#include "jobs/report_texts.h"
#include "texts/job_texts.h"
#include "texts/progress_texts.h"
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
  setFixedSize(451, 403);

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
  lstReport->scrollToItem(row);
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
  lblFileProgress->repaint();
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

void TfrmKvProgress::reject() {
  if (inProgress_) {
    if (AskYesNo(UiTextUtf8(texts::AbortQuestion)) != DialogButton::Yes) return;
    if (job_) job_->SetStopped(true);
  }
  QDialog::reject();
}

void TfrmKvProgress::OnJobEnded() {
  jobEnded_ = true;
  // An error the job did not foresee would otherwise leave the window silent.
  if (job_ && inProgress_ && !job_->Stopped) {
    const std::string error = job_->FatalError();
    if (!error.empty())
      AddRow(QString::fromStdString(
                 FormatUiText(texts::JobFailedRow, JoinMessageParts(error).c_str())),
             ReportIcon::Error);
  }
  endLoop_.quit();
}

void TfrmKvProgress::RunJob(TKvThread& job) {
  SetJob(&job);
  if (!job.ProgressWindow) job.SetProgressWindow(this);
  jobEnded_ = false;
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
