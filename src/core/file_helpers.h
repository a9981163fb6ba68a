// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small stateless file, path and string helpers. Error codes are errno values
// (0 = success), except CopyFileMapped's "already in use" result.

#include <cstdarg>
#include <cstddef>
#include <string>

#include "core/atomic_file.h"
#include "core/copy_lock.h"

namespace kivra {

// The folder an XDG variable names when it holds an absolute path, else
// inHome below the home folder; not created.
std::string XdgHome(const char* variable, const char* inHome);
// $XDG_CONFIG_HOME (else ~/.config) + "/" + executable base name; created.
std::string AppDataFolder();
// $XDG_STATE_HOME (else ~/.local/state) + "/" + executable base name; created.
std::string StateFolder();

// Appends "/" unless the path is empty or already ends with it.
std::string AddTrailingBackslash(const std::string& path);

// Copies source to destination as a read-only file carrying the source's
// access and modification times, through a temporary file: a failed or short
// copy leaves nothing under the destination's name. Copies take turns on the
// copy lock; ErrorAlreadyExists when it cannot be waited for. A missing
// source gives ENOENT, a folder as source EISDIR, an empty source 0 and no
// destination. Replace: an existing read-only destination gives EACCES (also
// for root), the source itself (or a hard link to it) EBUSY. Keep: a
// destination name that is taken gives EEXIST.
int CopyFileMapped(const std::string& source, const std::string& destination,
                   ExistingFile existing = ExistingFile::Replace);

// Creates or replaces the file with the bytes, through a temporary file; an
// existing read-only file gives EACCES. A link is followed to its file.
int WriteBufferToFile(const std::string& path, const void* bytes, std::size_t count);

// Writes the compiled-in resource ":/binary/<resourceId>" to destination.
// ENOENT when there is no such resource, ENODATA when it is empty.
int ExtractBinaryResource(const std::string& destination, int resourceId);

// Lower-case 8-4-4-4-12 GUID text without braces.
std::string NewGuidName();

std::string ReplaceChar(const std::string& text, char from, char to);

// The text that vsnprintf makes of format and args, at any length.
std::string VFormat(const char* format, va_list args);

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
