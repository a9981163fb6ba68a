// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/job_clock.h"

#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/progress_texts.h"

namespace kivra {

namespace {

constexpr std::int64_t SecondsBeforeAnEstimate = 3;

}  // namespace

std::string DurationText(std::int64_t milliseconds) {
  // Negative times count as zero, and milliseconds are cut to whole seconds.
  const std::int64_t seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  // Hours appear only from one hour on; e.g. 3723000 ms gives 3723 s, "1:02:03".
  if (h > 0) return FormatText("%lld:%02lld:%02lld", h, m, s);
  return FormatText("%lld:%02lld", m, s);
}

std::string RunningTimesText(std::int64_t elapsedMilliseconds, int percentDone) {
  const std::string elapsed = DurationText(elapsedMilliseconds);
  // No estimate below 1 percent, at 100 percent or more, or in the first three seconds.
  if (percentDone < 1 || percentDone >= 100 || elapsedMilliseconds < SecondsBeforeAnEstimate * 1000)
    return FormatUiText(texts::ProgressElapsed, elapsed.c_str());
  // The rest at the pace so far, rounded up to whole seconds.
  const std::int64_t left = elapsedMilliseconds * (100 - percentDone) / percentDone + 999;
  return FormatUiText(texts::ProgressElapsedAndLeft, elapsed.c_str(), DurationText(left).c_str());
}

std::string FinishedTimesText(std::int64_t elapsedMilliseconds) {
  return FormatUiText(texts::ProgressFinishedIn, DurationText(elapsedMilliseconds).c_str());
}

}  // namespace kivra
