// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readable pictures of a folder, in the order people see in file managers.

#include <string>
#include <vector>

namespace kivra {

// Sorts paths by their file names as file managers do: digits as numbers
// (q6 before q10), letter case aside, by the user's locale.
void SortNaturally(std::vector<std::string>& paths);

// The readable pictures of a folder (not recursive) in natural order; empty
// with the reason when the folder cannot be listed.
std::vector<std::string> PicturesInFolder(const std::string& folder, std::string& reason);

}  // namespace kivra
