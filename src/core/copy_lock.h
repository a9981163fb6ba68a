// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that stands for the name "kivra_file": copies of files take turns
// on it, in this process and in every other of the same user.

#include <string>

namespace kivra {

// Returned by CopyFileMapped when the lock cannot be waited for.
inline constexpr int ErrorAlreadyExists = 183;

// $XDG_RUNTIME_DIR/kivra_file.lock when that folder is the user's own and
// private, else kivra_file.lock in a private folder /tmp/kivra-<uid>; empty
// when neither is safe to use.
std::string DefaultCopyLockPath();
std::string CopyLockPath();
// Tests give each test process its own lock file; empty restores the default.
void SetCopyLockPath(const std::string& path);

// Holds the lock while it lives.
class CopyLock {
 public:
  CopyLock() = default;
  ~CopyLock();
  CopyLock(const CopyLock&) = delete;
  CopyLock& operator=(const CopyLock&) = delete;

  // Waits until the lock is ours: 0, the errno of opening the lock file, or
  // ErrorAlreadyExists when the lock cannot be waited for.
  int Acquire();

 private:
  int fd_ = -1;
};

}  // namespace kivra
