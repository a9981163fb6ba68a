#pragma once
// Small stateless file, path and string helpers. Error codes are errno values
// (0 = success), except CopyFileMapped's "already in use" result.

#include <cstddef>
#include <string>

namespace kivra {

// Returned by CopyFileMapped when another copy holds the machine-wide lock.
inline constexpr int ErrorAlreadyExists = 183;

// $XDG_CONFIG_HOME (else ~/.config) + "/" + executable base name; created.
std::string AppDataFolder();

// Appends "/" unless the path is empty or already ends with it.
std::string AddTrailingBackslash(const std::string& path);

// Copies source to destination as a read-only file carrying the source's
// access and modification times. Only one copy runs at a time on the machine:
// while another holds the lock file, the result is ErrorAlreadyExists at once.
// A missing source gives ENOENT, an existing read-only destination EACCES
// (also for root), a folder as source EISDIR, the source itself (or a hard
// link to it) as destination EBUSY; an empty source gives 0 and
// makes no destination.
int CopyFileMapped(const std::string& source, const std::string& destination);

// The machine-wide lock file that stands for the name "kivra_file".
inline constexpr const char* DefaultCopyLockPath = "/tmp/kivra_file.lock";
std::string CopyLockPath();
// Tests give each test process its own lock file so that parallel test
// programs never see each other's copies; empty restores the default.
void SetCopyLockPath(const std::string& path);

// Creates or replaces the file with the bytes; an existing read-only file gives EACCES.
int WriteBufferToFile(const std::string& path, const void* bytes, std::size_t count);

// Writes the compiled-in resource ":/binary/<resourceId>" to destination.
// ENOENT when there is no such resource, ENODATA when it is empty.
int ExtractBinaryResource(const std::string& destination, int resourceId);

// Lower-case 8-4-4-4-12 GUID text without braces.
std::string NewGuidName();

std::string ReplaceChar(const std::string& text, char from, char to);

// Groups the text in threes from the right; separator 0 means the locale's.
std::string InsertThousandSeparators(const std::string& digits, char separator = 0);

// In place: a trailing "/" is dropped unless the path is the root.
std::string& NormalizeFolderPath(std::string& path);

// The executable's file name without folder and extension ("kivra").
std::string ExecutableBaseName();
// The base name of an executable path as /proc/self/exe gives it.
std::string ExecutableNameFromPath(std::string path);
// kivra-cli shares the desktop program's files: it names itself "kivra" here.
// An empty name goes back to the executable's own.
void SetExecutableBaseName(const std::string& name);

}  // namespace kivra
