// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a job left in its output folder: the files, whether the pictures
// among them decode, and whether two runs left the same bytes.

#include <string>
#include <vector>

namespace kivra::test {

// Paths below folder, relative to it, sorted; folders themselves are left out.
std::vector<std::string> FilesBelow(const std::string& folder);

// The files that name or hold a picture format but do not decode to a
// picture of at least one pixel, each with a word on why.
std::vector<std::string> UndecodablePictures(const std::string& folder);

// Files that only one of the folders holds, and files whose bytes differ.
std::vector<std::string> Differences(const std::string& first, const std::string& second);

}  // namespace kivra::test
