// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Prints job reports as rows, error rows on stderr and the others on stdout,
// and on a terminal a progress bar on stderr. Names in the rows come out
// with their control characters escaped.

#include <mutex>
#include <string>

#include "jobs/job_messages.h"

namespace kivra::cli {

class ConsoleSink : public JobSink {
 public:
  // Quiet: the error rows only, and no bar.
  explicit ConsoleSink(bool quiet = false);
  void JobMessageReceived(JobMessage message, int param, const std::string& text) override;
  void FinishBar();

  bool Done() const { return done_; }
  int ErrorCount() const { return errors_; }

 private:
  void DrawBar(int percent);

  std::mutex mutex_;
  bool quiet_;
  bool barOnTerminal_;
  bool stdoutOnTerminal_;
  bool barShown_ = false;
  bool done_ = false;
  int errors_ = 0;
  int lastPercent_ = 0;
};

}  // namespace kivra::cli
