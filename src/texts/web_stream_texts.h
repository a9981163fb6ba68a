// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors of the buffered file stream and the ZIP archive writer.

#include <QtGlobal>

namespace kivra::texts {

inline constexpr const char* StreamNoBufferMemory =
    QT_TRANSLATE_NOOP("Kivra", "Not enough memory to allocate for file buffer");
inline constexpr const char* StreamCannotCreate =
    QT_TRANSLATE_NOOP("Kivra", "Can't create file %s");
inline constexpr const char* StreamCannotOpen = QT_TRANSLATE_NOOP("Kivra", "Can't open file %s");
inline constexpr const char* StreamReadError = QT_TRANSLATE_NOOP("Kivra", "File read error");
inline constexpr const char* StreamWriteError = QT_TRANSLATE_NOOP("Kivra", "File write error");
// Follows the texts above, filled with the OS error code and its text.
inline constexpr const char* StreamOsErrorDetail =
    QT_TRANSLATE_NOOP("Kivra", "\rWindows error code: %d)\r(%s)");
inline constexpr const char* StreamBadOrigin = QT_TRANSLATE_NOOP("Kivra", "Bad origin specified");
inline constexpr const char* StreamFillSeekError =
    QT_TRANSLATE_NOOP("Kivra", "Cannot position the file to fill the buffer");
inline constexpr const char* StreamFlushSeekError =
    QT_TRANSLATE_NOOP("Kivra", "Cannot position the file to flush the buffer");

inline constexpr const char* ZipIndexOutOfRange = QT_TRANSLATE_NOOP("Kivra", "Index out of range.");

}  // namespace kivra::texts
