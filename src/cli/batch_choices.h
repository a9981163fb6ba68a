// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What kivra-cli convert, rotate, flip and resize choose, read from their
// options as the batch dialog reads its fields.

#include "batch/batch_request.h"
#include "cli/command_line.h"

namespace kivra::cli {

// The operation's options, then the output folder, format, quality and cores;
// UsageError at the first that is missing or out of its limits.
TBatchChoices BatchChoicesOf(TBatchOperation operation, const Arguments& args);

}  // namespace kivra::cli
