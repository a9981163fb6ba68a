// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's debug log: started with --debug-log, it takes the
// image libraries' own messages into kivra-debug.log in the program's state
// folder (~/.local/state/kivra), one timestamped line each, within 1 MiB
// (and 1 MiB more in kivra-debug.log.1).

#include <cstdint>
#include <string>

#include "core/bounded_log_file.h"

namespace kivra {

inline constexpr const char* DebugLogOption = "--debug-log";
inline constexpr std::uintmax_t DebugLogLimit = 1 << 20;

std::string DebugLogPath();

// The library messages go to the file while it lives.
class DebugLog {
 public:
  explicit DebugLog(const std::string& path, std::uintmax_t limit = DebugLogLimit);
  ~DebugLog();
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

 private:
  void Write(const std::string& what);

  BoundedLogFile file_;
};

}  // namespace kivra
