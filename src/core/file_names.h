// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Output file names made from source names, the same for every job that
// writes files: lower-cased, fitted to the file system's limit on the length
// of one name, and free.

#include <cstddef>
#include <string>

namespace kivra {

// The longest name of one folder entry, in bytes.
inline constexpr std::size_t MaxFileNameBytes = 255;

// prefix + stem + "." + extension (no dot when the extension is empty). A
// name that would not leave room for reserve more bytes loses the end of its
// stem, cut between characters, so that it keeps its prefix and extension.
std::string FittedFileName(const std::string& prefix, const std::string& stem,
                           const std::string& extension, std::size_t reserve = 0);

// The last part of a path, as the file system gives its bytes.
std::string FileNameOf(const std::string& path);

// Unicode lower case of a UTF-8 name. A name that is not UTF-8 keeps its
// bytes and loses only its ASCII capitals: "caf\xE9" and "caf\xE8" must not
// both become one name.
std::string LowerCaseName(const std::string& name);

// Anything of that name counts as taken: a folder, or a dangling link too.
bool NameTaken(const std::string& path);

}  // namespace kivra
