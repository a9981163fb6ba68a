// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full disk for one test: while it lives, no file of this process grows
// beyond the limit. Writes past it fail with EFBIG (a short write first), as
// writes onto a full file system fail with ENOSPC; the signal that would end
// the process is ignored meanwhile.

#include <signal.h>
#include <sys/resource.h>

namespace kivra::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

}  // namespace kivra::test
