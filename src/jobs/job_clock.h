// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The times the progress window shows: how long a job has run and, from the
// share of the work done, about how long it still needs.

#include <cstdint>
#include <string>

namespace kivra {

// "0:07", "12:34", "1:02:03".
std::string DurationText(std::int64_t milliseconds);

// While the job runs: the elapsed time, and the time left once there is
// enough behind it to tell (a few seconds and at least 1 percent done).
std::string RunningTimesText(std::int64_t elapsedMilliseconds, int percentDone);
// When it is done.
std::string FinishedTimesText(std::int64_t elapsedMilliseconds);

}  // namespace kivra
