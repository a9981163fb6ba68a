// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbose_option.h"

#include <unistd.h>

#include <cstdio>

#include "cli/terminal_text.h"
#include "core/library_messages.h"
#include "core/library_stderr.h"

namespace kivra::cli {

void PrintLibraryMessages() {
  // A progress bar on the terminal is cleared first; the next row redraws it.
  static const bool onTerminal = isatty(STDERR_FILENO) == 1;
  SetLibraryMessageHandler([](const std::string& library, const std::string& text) {
    flockfile(ProgramStderr());
    if (onTerminal) std::fputs("\r\033[K", ProgramStderr());
    PrintError(library, text);
    funlockfile(ProgramStderr());
  });
}

}  // namespace kivra::cli
