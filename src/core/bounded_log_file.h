// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A log file that never grows past a limit: when a line would take it past,
// the file becomes "<path>.1" (replacing the one before) and a new one starts,
// so the two together stay within twice the limit. A line longer than the
// limit is cut to it.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kivra {

class BoundedLogFile {
 public:
  BoundedLogFile(std::string path, std::uintmax_t limit);
  ~BoundedLogFile();
  BoundedLogFile(const BoundedLogFile&) = delete;
  BoundedLogFile& operator=(const BoundedLogFile&) = delete;

  // Appends the line and "\n" and flushes, so a crash keeps what came before.
  // One writer at a time. False when the file cannot be written.
  bool Append(std::string_view line);

 private:
  bool Open(bool fresh);
  void Close();

  std::string path_;
  std::uintmax_t limit_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
};

}  // namespace kivra
