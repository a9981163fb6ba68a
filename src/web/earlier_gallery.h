// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A gallery made again into the same folder replaces the earlier one: what a
// gallery writes there is found by its names and removed, and nothing else.

#include <string>
#include <vector>

namespace kivra {

// The folder holds a gallery's first index page.
bool HoldsEarlierGallery(const std::string& folder);

// Removes the index pages, the slide and viewer pages, the pictures of
// images/, the button pictures of graphics/, the style sheets and script,
// and the ZIP archives named as a gallery names them; each folder goes only
// when nothing else is left in it. Folders that are links are not entered.
// Returns the paths that could not be removed.
std::vector<std::string> RemoveEarlierGallery(const std::string& folder);

}  // namespace kivra
