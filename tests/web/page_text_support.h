// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for tests that read the text of written pages.

#include <string>

namespace kivra::test {

// How often what occurs in text (overlapping occurrences count).
inline int CountOccurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

}  // namespace kivra::test
