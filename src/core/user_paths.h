// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths typed into the desktop program's fields. A desktop program has no
// working directory the user can see, so a relative path is taken from the
// home folder, and a leading "~" means the home folder as in a shell.

#include <string>

namespace kivra {

// The absolute, cleaned path a typed folder or file name stands for: "~" and
// "~/x" from $HOME, "~name/x" from that user's home, anything else that is
// not absolute relative to $HOME. An empty or blank text stays empty.
std::string ExpandUserPath(const std::string& typed);

}  // namespace kivra
