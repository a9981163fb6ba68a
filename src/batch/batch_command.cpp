// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_command.h"

#include <filesystem>
#include <optional>

#include "batch/batch_request.h"
#include "batch/convert_thread.h"
#include "jobs/progress_window.h"

namespace kivra {

namespace {

void RunUnderProgressWindow(QWidget* owner, const TBatchRequest& request) {
  const std::unique_ptr<TConvertThread> job = MakeBatchJob(request);
  const std::string& folder = request.choices.outputFolder;
  // The folder may be new: made with every missing parent; a failure shows
  // in the job's rows when it cannot write there.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  TfrmKvProgress progress(owner);
  progress.SetFileGaugeVisible(false);
  progress.SetOutputFolder(folder);
  progress.RunJob(*job);
}

}  // namespace

void RunBatchCommand(QWidget* owner, TBatchOperation operation,
                     const std::vector<std::string>& files) {
  TfrmImageDirSaveDialog dialog(owner);
  dialog.ShowOperation(operation);
  dialog.LoadSettings();
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.StoreSettings();
  const std::optional<TBatchRequest> request = MakeBatchRequest(files, dialog.Choices());
  if (request) RunUnderProgressWindow(owner, *request);
}

}  // namespace kivra
