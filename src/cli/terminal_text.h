// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts made safe to print on a terminal (see jobs/escaped_text.h).

#include <string>
#include <string_view>

#include "jobs/escaped_text.h"

namespace kivra::cli {

// A message of a job or of the library: its parts, which the messages
// separate with "\r", joined by ": ", and the rest escaped.
std::string MessageForTerminal(std::string_view text);

// The columns text takes on a terminal: its characters, not its bytes.
std::size_t TextColumns(std::string_view utf8);

// text padded with spaces to width columns.
std::string PadRight(std::string text, std::size_t width);

// "who: message" on stderr, the message as MessageForTerminal gives it.
void PrintError(const std::string& who, std::string_view text);

}  // namespace kivra::cli
