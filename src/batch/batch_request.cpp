// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_request.h"

#include <algorithm>
#include <cmath>

#include "batch/flip_thread.h"
#include "core/file_helpers.h"
#include "core/resample_filters.h"

namespace kivra {

namespace {

// The angle to a tenth of a degree, as the dialog's slider steps it.
double AngleInSteps(double angle) {
  // Clamped before rounding, so an angle beyond the limit becomes the limit itself.
  const double limited = std::clamp(angle, double(-MaxRotateAngle), double(MaxRotateAngle));
  // At ten steps per degree, 45.27 becomes round(452.7) / 10 = 45.3.
  return std::round(limited * AngleStepsPerDegree) / AngleStepsPerDegree;
}

// What the operation uses, within its limits; the rest keeps its defaults, so
// that the same job is always the same request.
TBatchChoices WithinLimits(const TBatchChoices& chosen) {
  // Starts from the defaults, so fields the operation ignores never differ between requests.
  TBatchChoices kept;
  kept.operation = chosen.operation;
  kept.outputFolder = AddTrailingBackslash(chosen.outputFolder);
  kept.formatId = chosen.formatId;
  kept.quality = std::clamp(chosen.quality, MinJpegQuality, MaxJpegQuality);
  // Zero becomes one, so the job always has at least one helper.
  kept.cores = std::max(chosen.cores, 1u);
  switch (chosen.operation) {
    case TBatchOperation::Rotate:
      kept.angle = AngleInSteps(chosen.angle);
      break;
    case TBatchOperation::Flip:
      kept.vertical = chosen.vertical;
      break;
    case TBatchOperation::Resize:
      kept.filterIndex = std::clamp(chosen.filterIndex, 0, ResampleFilterCount - 1);
      // Any mode other than ResizeByPercentage becomes ResizeToLongestSide, so only two modes
      // reach the job.
      if (chosen.resizeMode == ResizeByPercentage) {
        kept.percentage = std::clamp(chosen.percentage, MinResizePercent, MaxResizePercent);
      } else {
        kept.resizeMode = ResizeToLongestSide;
        kept.longestSide = std::clamp(chosen.longestSide, MinLongestSide, MaxLongestSide);
      }
      break;
    case TBatchOperation::Convert:
      break;
  }
  return kept;
}

// Each operation gets its own job class with only the settings it uses; Convert falls through to
// the plain TConvertThread.
std::unique_ptr<TConvertThread> JobOfOperation(const TBatchChoices& choices) {
  switch (choices.operation) {
    case TBatchOperation::Rotate: {
      auto rotate = std::make_unique<TRotateThread>();
      rotate->SetAngle(choices.angle);
      return rotate;
    }
    case TBatchOperation::Flip: {
      auto flip = std::make_unique<TFlipThread>();
      flip->SetVertical(choices.vertical);
      return flip;
    }
    case TBatchOperation::Resize: {
      auto resize = std::make_unique<TResizeThread>();
      resize->SetResizeMode(choices.resizeMode);
      resize->SetPercentage(choices.percentage);
      resize->SetTargetSize(choices.longestSide);
      resize->SetResampleFilter(ResampleFilterForIndex(choices.filterIndex));
      return resize;
    }
    case TBatchOperation::Convert:
      break;
  }
  return std::make_unique<TConvertThread>();
}

}  // namespace

std::optional<TBatchRequest> MakeBatchRequest(std::vector<std::string> files,
                                              const TBatchChoices& choices) {
  // The files are moved in, and the format stays empty until FindExportFormat fills it.
  TBatchRequest request{std::move(files), WithinLimits(choices), {}};
  // No request when the chosen id has no export format entry.
  if (!FindExportFormat(request.choices.formatId, request.format)) return std::nullopt;
  return request;
}

std::unique_ptr<TConvertThread> MakeBatchJob(const TBatchRequest& request) {
  const TBatchChoices& choices = request.choices;
  // The operation picks the job class first; the settings every job shares are set on it
  // afterwards.
  std::unique_ptr<TConvertThread> job = JobOfOperation(choices);
  job->SetFiles(request.files);
  job->SetOutputFolder(choices.outputFolder);
  job->SetJpegQuality(choices.quality);
  job->SetFormatEntry(request.format);
  job->SetCores(choices.cores);
  return job;
}

}  // namespace kivra
