#include "cli/console_sink.h"

#include <unistd.h>

#include <cstdio>

#include "jobs/report_texts.h"

namespace kivra::cli {

ConsoleSink::ConsoleSink() : barOnTerminal_(isatty(STDERR_FILENO) == 1) {}

void ConsoleSink::JobMessageReceived(JobMessage message, int param, const std::string& text) {
  std::lock_guard lock(mutex_);
  std::string row;
  switch (message) {
    case JobMessage::WM_JOB_DONE:
      done_ = true;
      row = texts::Done;
      param = 100;
      break;
    case JobMessage::WM_JOB_STATUS:
      row = text;
      param = -1;
      break;
    case JobMessage::WM_JOB_ERROR:
      ++errors_;
      row = ReportRowText(message, text);
      param = -1;
      break;
    case JobMessage::WM_JOB_TILING:
      row = ReportRowText(message, text);
      param = -1;
      break;
    default:
      row = ReportRowText(message, text);
      break;
  }
  if (barShown_) std::fputs("\r\033[K", stderr);
  std::fprintf(stdout, "%s\n", row.c_str());
  std::fflush(stdout);
  if (param >= 0) DrawBar(param);
  else if (barShown_) DrawBar(-1);
}

void ConsoleSink::DrawBar(int percent) {
  if (!barOnTerminal_) return;
  if (percent >= 0) lastPercent_ = percent;
  constexpr int Width = 40;
  const int filled = lastPercent_ * Width / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(Width - filled), '-');
  std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), lastPercent_);
  std::fflush(stderr);
  barShown_ = true;
}

void ConsoleSink::FinishBar() {
  std::lock_guard lock(mutex_);
  if (barShown_) std::fputs("\r\033[K", stderr);
  barShown_ = false;
}

}  // namespace kivra::cli
