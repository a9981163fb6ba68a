// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the thumb page profiles file.

#include <QtGlobal>

namespace kivra::texts {

inline constexpr const char* ProfilesFileName = "profiles.xml";

inline constexpr const char* CannotCreateFile =
    QT_TRANSLATE_NOOP("Kivra", "Cannot create %s - Error Code %d");
inline constexpr const char* CannotWriteFile =
    QT_TRANSLATE_NOOP("Kivra", "Cannot write to %s - Error Code %d");

// A profiles file that cannot be created (a read-only or missing
// configuration folder): the file, the system's reason.
inline constexpr const char* BuiltInProfilesUsed =
    QT_TRANSLATE_NOOP("Kivra", "Cannot create %s: %s. The built-in default profiles are used.");

// Read errors: the parser's own description follows the file name.
inline constexpr const char* ProfilesParseError =
    QT_TRANSLATE_NOOP("Kivra", "%s: %s (at byte %lld)");
inline constexpr const char* ProfilesOpenError = "%s: %s";
inline constexpr const char* ProfilesNoProfile = QT_TRANSLATE_NOOP("Kivra", "%s holds no profile");
inline constexpr const char* ProfilesNoProfileAt =
    QT_TRANSLATE_NOOP("Kivra", "There is no profile at index %d");
inline constexpr const char* ProfilesNoDocumentElement =
    QT_TRANSLATE_NOOP("Kivra", "%s has no Profiles element");
inline constexpr const char* InvalidIntegerValue =
    QT_TRANSLATE_NOOP("Kivra", "'%s' is not a valid integer value (%s.%s)");

// The built-in profile written when the file is missing.
inline constexpr const char* DefaultProfileName = "Default";
inline constexpr const char* DefaultTopCenterTitle = "$d";
inline constexpr const char* DefaultBottomCenterTitle = "Page $p of $n";

}  // namespace kivra::texts
