// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Report rows and output names of the batch jobs (convert, rotate, flip, resize).

#include <QtGlobal>

#include "texts/job_texts.h"

namespace kivra::texts {

inline constexpr const char* CopyFailedRow =
    QT_TRANSLATE_NOOP("Kivra", "Copy of %s to %s failed with WIN32 error code %d");
inline constexpr const char* SaveFailedRow =
    QT_TRANSLATE_NOOP("Kivra", "Could not save %s. Changes were discarded!");
// A source that gives nothing to write: unreadable (ReadFailedRow, in
// job_texts.h), or a picture of no pixels.
inline constexpr const char* EmptyPictureRow =
    QT_TRANSLATE_NOOP("Kivra", "%s would be %d x %d pixels. The file was skipped!");
inline constexpr const char* OperationFailedRow =
    QT_TRANSLATE_NOOP("Kivra", "Could not change %s. The file was skipped!");
inline constexpr const char* IconPagesUnreadRow = QT_TRANSLATE_NOOP(
    "Kivra", "Could not read %d of the %d pages of %s. Those pages were skipped!");

// Put in front of a base name that is taken: 8 upper-case hexadecimal digits.
inline constexpr const char* CollisionPrefix = "%08X-";
// One folder per icon page size, and the page file inside it.
inline constexpr const char* IconPageFolder = "%d by %d/";
inline constexpr const char* IconPageFile = "%s%s-%dx%d-%d%s";

}  // namespace kivra::texts
