// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names made safe to show: a file name can carry escape sequences that
// retitle or recolour a terminal, a newline that forges a report row, and
// characters that a list draws as nothing.

#include <string>
#include <string_view>

namespace kivra {

// Control characters (C0, DEL, C1), bidirectional overrides, bytes that are
// not UTF-8 and the backslash itself are written as "ls -b" writes them:
// \n, \t, \\ ... and \ooo for each other byte.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace kivra
