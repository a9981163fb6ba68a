// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the progress window.

#include <QtGlobal>

namespace kivra::texts {

inline constexpr const char* ProgressCaption = QT_TRANSLATE_NOOP("Kivra", "Progress");
inline constexpr const char* ReportColumn = QT_TRANSLATE_NOOP("Kivra", "Report");
inline constexpr const char* ProgressCancel = QT_TRANSLATE_NOOP("Kivra", "Cancel");
inline constexpr const char* AbortQuestion =
    QT_TRANSLATE_NOOP("Kivra", "Creation procedure is still in progress. Do you want to abort it?");
// A row of our own: a job that ended on an error it did not foresee.
inline constexpr const char* JobFailedRow =
    QT_TRANSLATE_NOOP("Kivra", "The job ended unexpectedly: %s");

}  // namespace kivra::texts
