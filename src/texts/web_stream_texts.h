#pragma once
// Errors of the buffered file stream and the ZIP archive writer.

namespace kivra::texts {

inline constexpr const char* StreamNoBufferMemory = "Not enough memory to allocate for file buffer";
inline constexpr const char* StreamCannotCreate = "Can't create file %s";
inline constexpr const char* StreamCannotOpen = "Can't open file %s";
inline constexpr const char* StreamReadError = "File read error";
inline constexpr const char* StreamWriteError = "File write error";
// Follows the texts above, filled with the OS error code and its text.
inline constexpr const char* StreamOsErrorDetail = "\rWindows error code: %d)\r(%s)";
inline constexpr const char* StreamBadOrigin = "Bad origin specified";
inline constexpr const char* StreamFillSeekError = "Cannot position the file to fill the buffer";
inline constexpr const char* StreamFlushSeekError = "Cannot position the file to flush the buffer";

inline constexpr const char* ZipIndexOutOfRange = "Index out of range.";

}  // namespace kivra::texts
