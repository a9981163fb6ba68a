#pragma once
// Texts of the thumb page profiles file.

namespace kivra::texts {

inline constexpr const char* ProfilesFileName = "profiles.xml";

inline constexpr const char* CannotCreateFile = "Cannot create %s - Error Code %d";
inline constexpr const char* CannotWriteFile = "Cannot write to %s - Error Code %d";

// Read errors: the parser's own description follows the file name.
inline constexpr const char* ProfilesParseError = "%s: %s (at byte %lld)";
inline constexpr const char* ProfilesOpenError = "%s: %s";
inline constexpr const char* ProfilesNoProfile = "%s holds no profile";
inline constexpr const char* ProfilesNoProfileAt = "There is no profile at index %d";
inline constexpr const char* ProfilesNoDocumentElement = "%s has no Profiles element";
inline constexpr const char* InvalidIntegerValue = "'%s' is not a valid integer value (%s.%s)";

// The built-in profile written when the file is missing.
inline constexpr const char* DefaultProfileName = "Default";
inline constexpr const char* DefaultTopCenterTitle = "$d";
inline constexpr const char* DefaultBottomCenterTitle = "Page $p of $n";

}  // namespace kivra::texts
