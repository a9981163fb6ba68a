// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A worker's own message queue for test jobs: a quit request posted before
// or while the job runs stops it at the job's next pump, as a quit message
// would stop a job that drains its thread's queue before each file.

#include <atomic>
#include <deque>
#include <mutex>

namespace kivra::test {

class TQuitQueue {
 public:
  void PostQuit() {
    std::lock_guard lock(mutex_);
    queue_.push_back(Quit);
  }

  // Drains the queue; a quit request sets stopped, and a stopped job takes nothing more.
  void PumpMessages(std::atomic<bool>& stopped) {
    for (;;) {
      int message;
      {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        message = queue_.front();
        queue_.pop_front();
      }
      if (message == Quit) stopped = true;
      if (stopped) return;
    }
  }

 private:
  static constexpr int Quit = 0x0012;
  std::mutex mutex_;
  std::deque<int> queue_;
};

}  // namespace kivra::test
