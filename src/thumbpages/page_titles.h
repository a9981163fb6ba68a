// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Expansion of the "$" macros of page titles.

#include <string>

class QDate;
class QLocale;

namespace kivra {

// $D date (short format), $T time (long format), $P page number, $N page
// count, $F file name, $A thumbnail count, $$ a "$"; either letter case.
// A "$" before anything else is dropped. Stateless; any thread.
std::string ExpandPageTitle(const std::string& title, int pageCount, int pageNumber,
                            const std::string& fileName, int thumbCount);

// The locale's short numeric date; under the C (POSIX) locale ISO 8601, 2026-12-15.
std::string ShortDateText(const QDate& date, const QLocale& locale);

// The user's short date and long time (hours, minutes, seconds) of now.
std::string CurrentShortDate();
std::string CurrentLongTime();

}  // namespace kivra
