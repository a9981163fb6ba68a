// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's four batch commands: the options dialog, then the job
// under the progress window.

#include <string>
#include <vector>

#include "batch/batch_dialog.h"

class QWidget;

namespace kivra {

// Runs one batch command over the files (full paths, in list order); does
// nothing when the dialog is cancelled or the output format is gone.
void RunBatchCommand(QWidget* owner, TBatchOperation operation,
                     const std::vector<std::string>& files);

}  // namespace kivra
