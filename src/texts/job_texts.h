// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Report rows of the progress window and the command line.

#include <QtGlobal>

namespace kivra::texts {

inline constexpr const char* CreateRow = QT_TRANSLATE_NOOP("Kivra", "Create %s");
inline constexpr const char* ProcessingRow = QT_TRANSLATE_NOOP("Kivra", "Processing %s");
inline constexpr const char* TilingRow = QT_TRANSLATE_NOOP("Kivra", "Tiling image with %s");
inline constexpr const char* Done = QT_TRANSLATE_NOOP("Kivra", "Done");
// A source that a job could not read: the batch jobs and the gallery.
inline constexpr const char* ReadFailedRow =
    QT_TRANSLATE_NOOP("Kivra", "Could not read %s. The file was skipped!");

}  // namespace kivra::texts
