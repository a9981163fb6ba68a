// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bounded_log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace kivra {

BoundedLogFile::BoundedLogFile(std::string path, std::uintmax_t limit)
    : path_(std::move(path)), limit_(limit) {}

BoundedLogFile::~BoundedLogFile() { Close(); }

// Only its user reads the log: it may name the user's files.
bool BoundedLogFile::Open(bool fresh) {
  // The 0600 mode applies only when the file is created; fresh truncates it, for the new file
  // after a rotation.
  const int fd = ::open(path_.c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0), 0600);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "a");
  if (!file_) {
    ::close(fd);
    return false;
  }
  // Counting from the current end makes a log left by an earlier run count toward the limit.
  const off_t end = ::lseek(fd, 0, SEEK_END);
  size_ = end > 0 ? std::uintmax_t(end) : 0;
  return true;
}

void BoundedLogFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool BoundedLogFile::Append(std::string_view line) {
  if (!file_ && !Open(false)) return false;
  // With limit 10, a 15-byte line keeps 9 bytes, so with its newline it fills exactly 10.
  if (line.size() >= limit_) line = line.substr(0, limit_ > 0 ? limit_ - 1 : 0);
  const std::uintmax_t length = line.size() + 1;
  // An empty file is never rotated, so a line that alone reaches the limit still goes in.
  if (size_ > 0 && size_ + length > limit_) {
    Close();
    const std::string older = path_ + ".1";
    if (std::rename(path_.c_str(), older.c_str()) != 0 || !Open(true)) return false;
  }
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  size_ += length;
  return written;
}

}  // namespace kivra
