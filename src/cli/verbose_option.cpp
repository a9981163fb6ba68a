#include "cli/verbose_option.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "cli/terminal_text.h"
#include "core/library_messages.h"

namespace kivra::cli {

bool TakeVerboseOption(std::vector<std::string>& args) {
  const auto optionsEnd = std::find(args.begin(), args.end(), "--");
  const auto kept = std::remove_if(args.begin(), optionsEnd, [](const std::string& arg) {
    return arg == "-v" || arg == "--verbose";
  });
  if (kept == optionsEnd) return false;
  args.erase(kept, optionsEnd);
  return true;
}

void PrintLibraryMessages() {
  // A progress bar on the terminal is cleared first; the next row redraws it.
  static const bool onTerminal = isatty(STDERR_FILENO) == 1;
  SetLibraryMessageHandler([](const std::string& library, const std::string& text) {
    flockfile(stderr);
    if (onTerminal) std::fputs("\r\033[K", stderr);
    PrintError(library, text);
    funlockfile(stderr);
  });
}

}  // namespace kivra::cli
