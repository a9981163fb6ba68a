// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names written into gallery pages. A name is bytes from the file
// system: it may hold characters that XML does not allow, or bytes that are
// not UTF-8, and the pages must stay well-formed XML with working links.

#include <string>

namespace kivra {

// Escapes & < > " for page text and attribute values; a character that XML
// 1.0 does not allow, and a byte that is not UTF-8, becomes U+FFFD.
std::string EscapeHtml(const std::string& text);
// A file name as part of an address: % # ? \, control characters (tab, line
// feeds too, which attribute values would turn into blanks), characters XML
// does not allow and bytes that are not UTF-8 percent-encoded, then EscapeHtml.
std::string EscapeAddress(const std::string& fileName);

}  // namespace kivra
