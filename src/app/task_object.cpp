// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/task_object.h"

#include <QTimeZone>
#include <cmath>

namespace kivra {

namespace {
constexpr double UnixEpochDays = 25569.0;  // 1 January 1970 counted from 30 December 1899
constexpr double MsPerDay = 86400000.0;
}  // namespace

double DateTimeFromUtc(const QDateTime& moment) {
  // The Unix epoch gives 25569.0, and noon on 2 January 1970 (129600000 ms) gives 25569 + 1.5 =
  // 25570.5.
  return UnixEpochDays + static_cast<double>(moment.toMSecsSinceEpoch()) / MsPerDay;
}

QDateTime UtcFromDateTime(double date) {
  // Rounding to the nearest millisecond keeps the double's small error from shifting a round trip
  // by one millisecond.
  const auto ms = static_cast<qint64>(std::llround((date - UnixEpochDays) * MsPerDay));
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

}  // namespace kivra
