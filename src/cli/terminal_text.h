#pragma once
// Texts made safe to print on a terminal: file names can carry escape
// sequences that retitle or recolour it, and newlines that forge rows.

#include <string>
#include <string_view>

namespace kivra::cli {

// Control characters (C0, DEL, C1), bidirectional overrides, bytes that are
// not UTF-8 and the backslash itself are written as "ls -b" writes them:
// \n, \t, \\ ... and \ooo for each other byte.
std::string EscapeControlCharacters(std::string_view text);

// A message of a job or of the library: its parts, which the messages
// separate with "\r", joined by ": ", and the rest escaped.
std::string MessageForTerminal(std::string_view text);

// "who: message" on stderr, the message as MessageForTerminal gives it.
void PrintError(const std::string& who, std::string_view text);

}  // namespace kivra::cli
