// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six messages a job sends to its receiver, synchronously: the call
// returns only when the receiver has handled the message.

#include <string>

namespace kivra {

enum class JobMessage : int {
  WM_JOB_CREATE = 0x464,      // param: percent of pages made; text: page file name
  WM_JOB_DONE = 0x465,        // the job ended without being stopped
  WM_JOB_PROCESSING = 0x466,  // param: percent of source files; text: source file name
  WM_JOB_TILING = 0x468,      // text: wallpaper file name
  WM_JOB_ERROR = 0x469,       // text: the complete message
  WM_JOB_STATUS = 0x46A,      // text: phase text
};

class JobSink {
 public:
  virtual ~JobSink() = default;
  // Called on the worker thread; text is valid only during the call.
  virtual void JobMessageReceived(JobMessage message, int param, const std::string& text) = 0;
};

}  // namespace kivra
