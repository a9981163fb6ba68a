// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps every job message in order; used by tests and by callers that want
// the report rows after the job.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "jobs/job_messages.h"

namespace kivra {

struct RecordedMessage {
  JobMessage message;
  int param;
  std::string text;
  bool operator==(const RecordedMessage&) const = default;
};

class RecordingSink : public JobSink {
 public:
  void JobMessageReceived(JobMessage message, int param, const std::string& text) override {
    std::lock_guard lock(mutex_);
    messages_.push_back({message, param, text});
    if (onMessage) onMessage(messages_.back());
  }
  std::vector<RecordedMessage> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // Optional hook, called on the worker inside the send (e.g. to abort mid-job).
  std::function<void(const RecordedMessage&)> onMessage;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedMessage> messages_;
};

}  // namespace kivra
