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

// How the job goes and how it ended.
inline constexpr const char* ProgressElapsed = QT_TRANSLATE_NOOP("Kivra", "Elapsed %s");
inline constexpr const char* ProgressElapsedAndLeft =
    QT_TRANSLATE_NOOP("Kivra", "Elapsed %s, about %s left");
inline constexpr const char* ProgressFinishedIn = QT_TRANSLATE_NOOP("Kivra", "Finished in %s");
inline constexpr const char* ProgressClose = QT_TRANSLATE_NOOP("Kivra", "Close");
inline constexpr const char* ProgressSummaryRow =
    QT_TRANSLATE_NOOP("Kivra", "%d files made, %d skipped");
inline constexpr const char* ProgressOpenFolder = QT_TRANSLATE_NOOP("Kivra", "Open &folder");
inline constexpr const char* ProgressOpenGallery = QT_TRANSLATE_NOOP("Kivra", "Open &gallery");
inline constexpr const char* ProgressOpenFailed =
    QT_TRANSLATE_NOOP("Kivra", "%s could not be opened.");

}  // namespace kivra::texts
