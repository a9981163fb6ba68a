// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_sink.h"

#include <unistd.h>

#include <cstdio>

#include "cli/terminal_text.h"
#include "core/library_stderr.h"
#include "core/ui_text.h"
#include "jobs/report_texts.h"

namespace kivra::cli {

// Both terminal checks are made once, here. Quiet turns the bar off even when stderr is a
// terminal, while stdout's check still decides whether rows erase the bar.
ConsoleSink::ConsoleSink(bool quiet)
    : quiet_(quiet),
      barOnTerminal_(!quiet && isatty(STDERR_FILENO) == 1),
      stdoutOnTerminal_(isatty(STDOUT_FILENO) == 1) {}

void ConsoleSink::JobMessageReceived(JobMessage message, int param, const std::string& text) {
  // The lock serializes calls, so one call's row and bar redraw never interleave with another's,
  // and the counters stay consistent.
  std::lock_guard lock(mutex_);
  std::string row;
  FILE* stream = stdout;
  switch (message) {
    case JobMessage::WM_JOB_DONE:
      done_ = true;
      row = UiTextUtf8(texts::Done);
      // A finished job forces the bar to a full 100 percent, whatever param carried.
      param = 100;
      break;
    case JobMessage::WM_JOB_STATUS:
      row = EscapeControlCharacters(text);
      // -1 marks a row that carries no percentage, so it does not move the bar.
      param = -1;
      break;
    case JobMessage::WM_JOB_ERROR:
      ++errors_;
      row = MessageForTerminal(ReportRowText(message, text));
      stream = ProgramStderr();
      param = -1;
      break;
    case JobMessage::WM_JOB_TILING:
      param = -1;
      [[fallthrough]];
    default:
      row = EscapeControlCharacters(ReportRowText(message, text));
      break;
  }
  // Quiet drops every row bound for stdout; error rows, which go to stderr, still print.
  if (quiet_ && stream != ProgramStderr()) return;
  // A row that goes elsewhere (stdout into a file) leaves the bar standing:
  // it is redrawn only when its percentage moves, not once a row.
  const bool overBar = stream == ProgramStderr() || stdoutOnTerminal_;
  // "\r\033[K" returns to column 0 and clears the line, so the row replaces the bar instead of
  // following it on the same line.
  if (barShown_ && overBar) std::fputs("\r\033[K", ProgramStderr());
  std::fprintf(stream, "%s\n", row.c_str());
  std::fflush(stream);
  // When stdout goes elsewhere, the bar was not erased, so it is redrawn only for a new percentage
  // or when it is not yet shown.
  if (!overBar) {
    if (param >= 0 && (param != lastPercent_ || !barShown_)) DrawBar(param);
  } else if (param >= 0) {
    DrawBar(param);
  } else if (barShown_) {
    // The row erased the bar, so it is redrawn at the last percentage.
    DrawBar(-1);
  }
}

void ConsoleSink::DrawBar(int percent) {
  if (!barOnTerminal_) return;
  if (percent >= 0) lastPercent_ = percent;
  constexpr int Width = 40;
  // For example, 37 percent gives 37 * 40 / 100 = 14 '#' and 26 '-'. A percent of -1 leaves
  // lastPercent_ as it was.
  const int filled = lastPercent_ * Width / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(Width - filled), '-');
  std::fprintf(ProgramStderr(), "\r[%s] %3d%%", bar.c_str(), lastPercent_);
  std::fflush(ProgramStderr());
  barShown_ = true;
}

void ConsoleSink::FinishBar() {
  std::lock_guard lock(mutex_);
  // Clearing the line lets later output start at column 0. With barShown_ false, later rows no
  // longer erase it.
  if (barShown_) std::fputs("\r\033[K", ProgramStderr());
  barShown_ = false;
}

}  // namespace kivra::cli
