// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file of the process list, as it was when it was added.

#include <QDateTime>
#include <cstdint>
#include <string>

namespace kivra {

struct TTaskObject {
  std::string Path;        // full path as it was added
  std::uint64_t Size = 0;  // the whole size in bytes, also past 4 GiB
  double Date = 0;         // last-write time in UTC: days since 30 December 1899
};

// Days since 30 December 1899 (fraction = time of day) from a UTC moment, and back.
double DateTimeFromUtc(const QDateTime& moment);
QDateTime UtcFromDateTime(double date);

}  // namespace kivra
