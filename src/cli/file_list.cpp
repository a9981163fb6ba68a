// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/file_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "core/ui_text.h"

namespace kivra::cli {

namespace {

// Every byte up to the end; errno's value, or 0 when all were read.
int ReadAll(int fd, std::string& bytes) {
  // The file is read in 64 KiB chunks, each appended, until read returns 0 at the end.
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) return 0;
    if (count < 0) {
      // An interrupted read is retried, not reported as a failure.
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

std::vector<std::string> SplitFileList(const std::string& bytes, char separator) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // A missing separator makes the rest of the bytes the last name. Leading, repeated or trailing
    // separators give empty spans, which are skipped: "a\n\nb\n" gives {"a", "b"}.
    std::size_t end = bytes.find(separator, start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) names.push_back(bytes.substr(start, end - start));
    // Stepping past the separator. After the last name, start exceeds the size and the loop ends.
    start = end + 1;
  }
  return names;
}

std::vector<std::string> ReadFileList(const std::string& file, char separator) {
  const bool standardInput = file == "-";
  // "-" takes standard input, which is left open afterwards.
  const int fd = standardInput ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // The error holds open's errno, and it is replaced by ReadAll's result only when the open
  // succeeded.
  int error = fd < 0 ? errno : 0;
  std::string bytes;
  if (fd >= 0) error = ReadAll(fd, bytes);
  if (fd >= 0 && !standardInput) ::close(fd);
  if (error != 0)
    throw std::runtime_error(
        FormatUiText(QT_TRANSLATE_NOOP("Kivra", "cannot read the file list '%s': %s"), file.c_str(),
                     std::generic_category().message(error).c_str()));
  return SplitFileList(bytes, separator);
}

}  // namespace kivra::cli
