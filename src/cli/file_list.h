// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lists of file names that scripts hand over (--files-from).

#include <string>
#include <vector>

namespace kivra::cli {

// The names in the list file ("-": standard input), separated by the
// separator ('\n' or '\0'), byte for byte; empty names are skipped. Throws
// std::runtime_error "cannot read the file list '<file>': <reason>".
std::vector<std::string> ReadFileList(const std::string& file, char separator);

// The names of a list's bytes.
std::vector<std::string> SplitFileList(const std::string& bytes, char separator);

}  // namespace kivra::cli
