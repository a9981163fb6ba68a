// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/checked_stdout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kivra::cli {

namespace {

int firstError = 0;
bool written = false;

ssize_t WriteOut(void*, const char* data, size_t size) {
  written = true;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(STDOUT_FILENO, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (firstError == 0) firstError = n < 0 ? errno : ENOSPC;
      errno = firstError;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(size);
}

int CloseOut(void*) {
  // Some file systems report a failed write only here; a descriptor that
  // was never open is no failure when nothing was printed.
  if (::close(STDOUT_FILENO) == 0 || errno == EINTR || (errno == EBADF && !written)) return 0;
  if (firstError == 0) firstError = errno;
  return -1;
}

}  // namespace

void CheckStdoutWrites() {
  FILE* checked = ::fopencookie(nullptr, "w", {nullptr, WriteOut, nullptr, CloseOut});
  if (!checked) return;  // the plain stream then, unchecked rather than none
  // Buffered as the C library buffers its own stdout: by line on a terminal.
  std::setvbuf(checked, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
  std::fflush(stdout);
  stdout = checked;
}

int FinishStdout() {
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  const bool closeFailed = std::fclose(stdout) != 0;
  if (!failed && !closeFailed) return 0;
  return firstError != 0 ? firstError : EIO;
}

}  // namespace kivra::cli
