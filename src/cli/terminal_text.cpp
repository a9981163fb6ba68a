#include "cli/terminal_text.h"

#include <cstdio>

#include "jobs/report_texts.h"

namespace kivra::cli {

std::string MessageForTerminal(std::string_view text) {
  return EscapeControlCharacters(JoinMessageParts(std::string(text)));
}

void PrintError(const std::string& who, std::string_view text) {
  std::fprintf(stderr, "%s: %s\n", who.c_str(), MessageForTerminal(text).c_str());
  std::fflush(stderr);
}

}  // namespace kivra::cli
