// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a batch job is asked to do: the choices that the batch dialog and
// kivra-cli gather alike, the limits that bind them, and the one way from
// those choices to a job ready to run.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "core/image_formats.h"
#include "jobs/prefetch_options.h"

namespace kivra {

// The batch commands, by the tag of their action.
enum class TBatchOperation : int { Convert = 0, Rotate = 1, Flip = 2, Resize = 3 };

struct TBatchChoices {
  TBatchOperation operation = TBatchOperation::Convert;
  std::string outputFolder;
  int formatId = FormatJPEG;  // a library format of the export format list
  int quality = DefaultBatchQuality;
  double angle = 0;       // rotate: degrees, counter-clockwise
  bool vertical = false;  // flip: top to bottom, else left to right
  int resizeMode = ResizeByPercentage;
  int percentage = DefaultResizePercent;
  int longestSide = DefaultLongestSide;
  int filterIndex = DefaultResizeFilterIndex;
  unsigned cores = AvailableCores();  // the prefetch helpers' share of the machine

  bool operator==(const TBatchChoices&) const = default;
};

struct TBatchRequest {
  std::vector<std::string> files;  // full paths, in list order
  // Within their limits, the folder ending in "/"; what the operation does
  // not use keeps its default.
  TBatchChoices choices;
  TExportFormat format;  // the entry of choices.formatId

  bool operator==(const TBatchRequest&) const = default;
};

// The request for the files with these choices; none when the library can no
// longer write the chosen format.
std::optional<TBatchRequest> MakeBatchRequest(std::vector<std::string> files,
                                              const TBatchChoices& choices);

// The job of the operation with every input of the request set, suspended;
// the front end runs it with its own sink.
std::unique_ptr<TConvertThread> MakeBatchJob(const TBatchRequest& request);

}  // namespace kivra
