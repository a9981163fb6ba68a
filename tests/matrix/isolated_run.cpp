// SPDX-License-Identifier: GPL-3.0-or-later
#include "isolated_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kivra::test {

namespace {

// Reads until end of file, which comes only once every write end is closed. It retries after
// EINTR, and on any other error it stops and returns what it has so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, std::size_t(n));
  }
  return text;
}

// Loops because a write may take only part of the text. It retries after EINTR and silently gives
// up on other errors or a zero-byte write.
void WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += std::size_t(n);
  }
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status))
    return "crashed (signal " + std::to_string(WTERMSIG(status)) + ", " +
           ::strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "ended with status " + std::to_string(WEXITSTATUS(status)) +
           " (a sanitizer report is on stderr)";
  return {};
}

}  // namespace

std::string RunIsolated(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe: " + std::string(std::strerror(errno));
  // Flushes stdio buffers before forking; otherwise text buffered in the parent would be flushed a
  // second time by the child.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "no fork: " + std::string(std::strerror(errno));
  if (child == 0) {
    ::close(channel[0]);
    WriteAll(channel[1], body());
    // No destructors or exit handlers of the parent's objects in the child.
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(channel[1]);
  // The parent closed its own write end just above; without that, this read would never see end of
  // file and would block after the child exits.
  std::string text = ReadAll(channel[0]);
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Example: a child that exits with 0 gives an empty string, so body's text is returned as is. A
  // signal or a non-zero status is put first, with body's text after it.
  const std::string ended = HowItEnded(status);
  if (ended.empty()) return text;
  return text.empty() ? ended : ended + "; " + text;
}

}  // namespace kivra::test
