// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Output file names made from source names: fitted to the file system's
// limit on the length of one name.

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

}  // namespace kivra
