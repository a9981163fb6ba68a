// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/terminal_text.h"

#include <algorithm>
#include <cstdio>

#include "core/library_stderr.h"
#include "jobs/report_texts.h"

namespace kivra::cli {

std::string MessageForTerminal(std::string_view text) {
  // The parts are joined first, so their "\r" separators become ": " instead of being escaped.
  return EscapeControlCharacters(JoinMessageParts(std::string(text)));
}

std::size_t TextColumns(std::string_view utf8) {
  // Every byte that is not a UTF-8 continuation byte (10xxxxxx) counts. "é" as 0xC3 0xA9 counts 1,
  // and any character counts as one column.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PadRight(std::string text, std::size_t width) {
  const std::size_t columns = TextColumns(text);
  // Text already at or past width is returned unchanged.
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

void PrintError(const std::string& who, std::string_view text) {
  std::fprintf(ProgramStderr(), "%s: %s\n", who.c_str(), MessageForTerminal(text).c_str());
  // Flushed at once, so the error shows before any later output.
  std::fflush(ProgramStderr());
}

}  // namespace kivra::cli
