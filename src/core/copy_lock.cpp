// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/copy_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace kivra {

namespace {

constexpr const char* LockFileName = "/kivra_file.lock";

std::mutex g_lockPathMutex;
std::string g_lockPathOverride;

// Only a folder of our own that nobody else may write into keeps another
// user from planting a file or a link under the lock's name.
bool IsPrivateFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string PrivateTempFolder() {
  const std::string folder = "/tmp/kivra-" + std::to_string(::geteuid());
  ::mkdir(folder.c_str(), 0700);  // an existing one is checked below
  return IsPrivateFolder(folder) ? folder : std::string();
}

}  // namespace

std::string DefaultCopyLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
    return runtime + std::string(LockFileName);
  const std::string folder = PrivateTempFolder();
  return folder.empty() ? folder : folder + LockFileName;
}

std::string CopyLockPath() {
  {
    std::lock_guard lock(g_lockPathMutex);
    if (!g_lockPathOverride.empty()) return g_lockPathOverride;
  }
  return DefaultCopyLockPath();
}

void SetCopyLockPath(const std::string& path) {
  std::lock_guard lock(g_lockPathMutex);
  g_lockPathOverride = path;
}

CopyLock::~CopyLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

int CopyLock::Acquire() {
  const std::string path = CopyLockPath();
  if (path.empty()) return ErrorAlreadyExists;
  // Never through a link; the mode is set whatever the umask, so that a
  // umask of 077 or 777 cannot make the next open fail.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return errno;
  ::fchmod(fd_, 0600);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) return ErrorAlreadyExists;
  }
  return 0;
}

}  // namespace kivra
