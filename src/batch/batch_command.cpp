// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_command.h"

#include <filesystem>

#include "batch/convert_thread.h"
#include "core/image_formats.h"
#include "jobs/progress_window.h"

namespace kivra {

void RunBatchCommand(QWidget* owner, TBatchOperation operation,
                     const std::vector<std::string>& files) {
  TfrmImageDirSaveDialog dialog(owner);
  dialog.ShowOperation(operation);
  dialog.LoadSettings();
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.StoreSettings();

  TfrmKvProgress progress(owner);
  progress.SetFileGaugeVisible(false);
  std::unique_ptr<TConvertThread> job = dialog.CreateJob();
  job->SetProgressWindow(&progress);
  job->SetFiles(files);
  progress.SetJob(job.get());
  progress.SetOutputFolder(job->OutputFolder);

  TExportFormat entry;
  if (!FindExportFormat(job->OutputFormat, entry)) return;
  job->SetFormatEntry(entry);
  // The folder may be new: made with every missing parent; a failure shows
  // in the job's rows when it cannot write there.
  std::error_code ec;
  std::filesystem::create_directories(job->OutputFolder, ec);
  progress.RunJob(*job);
}

}  // namespace kivra
