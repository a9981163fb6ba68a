// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "core/noted_temp_files.h"

namespace kivra {

namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RandomSuffix() {
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != sizeof bytes) {
    // No entropy yet (very early boot): the counter and the pid still make
    // the name unlikely to clash, and O_EXCL catches a clash anyway.
    static std::atomic<unsigned> counter{0};
    const unsigned mixed = unsigned(::getpid()) * 2654435761u + counter++;
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = (unsigned char)(mixed >> (i * 5));
  }
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text += Hex[b >> 4];
    text += Hex[b & 15];
  }
  return text;
}

// Each process sweeps a folder once: a folder of thousands of pictures is
// not read again for every file saved into it.
bool FirstVisit(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> visited;
  std::lock_guard lock(mutex);
  return visited.insert(folder).second;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary file is stale when nobody holds its lock: the writer keeps
// it locked from creation to rename, and the kernel drops the lock of a
// process that dies.
void RemoveIfStale(int folderFd, const char* name) {
  struct stat named {};
  if (::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return;
  const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
    ::unlinkat(folderFd, name, 0);
  ::close(fd);
}

int CloseReportingError(int fd) {
  // After EINTR the descriptor is gone on Linux; the data went through fsync.
  return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// Names that another process may take at the same moment are claimed with
// a rename that never replaces; file systems without it get a hard link,
// and those without links an empty file created exclusively first.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != ENOTSUP) return errno;
  const int placeholder =
      ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0);
  if (placeholder < 0) return errno;
  ::close(placeholder);
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  const int code = errno;
  ::unlink(to.c_str());
  return code;
}

int RefuseUnwritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // The rename would replace what a write in place may not touch.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

}  // namespace

int FollowLinks(std::string& path) {
  constexpr int MaxHops = 40;  // the kernel's own limit
  for (int hop = 0; hop < MaxHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n < 0) return errno;
    if (n == sizeof target) return ENAMETOOLONG;
    const std::string link(target, static_cast<std::size_t>(n));
    if (link.empty()) return ENOENT;
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }
  return ELOOP;
}

AtomicFile::~AtomicFile() { Discard(); }

int AtomicFile::Open(const std::string& path, mode_t mode) {
  Discard();
  path_ = path;
  mode_ = mode;
  const std::string folder = FolderOf(path);
  if (FirstVisit(folder)) RemoveStaleTempFiles(folder);
  const std::string stem =
      (folder == "/" ? std::string() : folder) + "/" + std::string(TempFilePrefix);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = stem + RandomSuffix();
    const int fd =
        ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    // Held until the rename, so that a sweep in another process leaves it alone.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
      fd_ = fd;
      temporary_ = candidate;
      noted_ = NoteTempFile(candidate);
      return 0;
    }
    ::close(fd);  // swept away before the lock was ours
  }
  return EEXIST;
}

int AtomicFile::OpenUserFile(const std::string& path) {
  std::string target = path;
  if (const int code = FollowLinks(target)) return code;
  if (const int code = RefuseUnwritable(target)) return code;
  return Open(target);
}

int AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  if (!bytes.empty()) flushed_ = false;
  const char* data = bytes.data();
  std::size_t count = bytes.size();
  while (count > 0) {
    const ssize_t n = ::write(fd_, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

int AtomicFile::Flush() {
  if (fd_ < 0) return EBADF;
  if (flushed_) return 0;
  // Only the flush to disk reports some failures (an NFS quota, a failing
  // device); a file system that cannot flush at all is no failure.
  const int code = ::fdatasync(fd_) == 0 || errno == EINVAL || errno == ENOSYS ? 0 : errno;
  flushed_ = code == 0;
  return code;
}

int AtomicFile::Finish() {
  int code = Flush();
  const int closed = CloseReportingError(fd_);
  fd_ = -1;
  return code != 0 ? code : closed;
}

int AtomicFile::Rename(ExistingFile existing) {
  if (existing == ExistingFile::Keep) return RenameWithoutReplacing(temporary_, path_);
  return ::rename(temporary_.c_str(), path_.c_str()) == 0 ? 0 : errno;
}

int AtomicFile::Commit(ExistingFile existing) {
  if (fd_ < 0) return EBADF;
  // A replaced file keeps its permissions, as a file written in place would.
  struct stat old {};
  if (existing == ExistingFile::Replace && ::lstat(path_.c_str(), &old) == 0 &&
      S_ISREG(old.st_mode))
    ::fchmod(fd_, old.st_mode & 07777 & mode_);
  // The close in Finish drops the lock, and a sweep in another process
  // would then take the unrenamed file for a stale one: a second descriptor
  // keeps the lock until the name is settled.
  const int lockHolder = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  int code = Finish();
  if (code == 0) code = Rename(existing);
  if (code == EEXIST && existing == ExistingFile::Keep && lockHolder >= 0) {
    // Flushed and still locked: ready for another name.
    fd_ = lockHolder;
    return code;
  }
  if (code != 0) Discard();
  temporary_.clear();
  ForgetTempFile(std::exchange(noted_, -1));
  if (lockHolder >= 0) ::close(lockHolder);
  return code;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  flushed_ = false;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  ForgetTempFile(std::exchange(noted_, -1));
}

int WriteFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing,
                        mode_t mode) {
  AtomicFile file;
  if (int code = file.Open(path, mode)) return code;
  if (int code = file.Write(bytes)) return code;
  return file.Commit(existing);
}

FlushedFile FlushedFile::Write(const std::string& path, std::string_view bytes, mode_t mode) {
  FlushedFile flushed;
  auto file = std::make_unique<AtomicFile>();
  int code = file->Open(path, mode);
  if (code == 0) code = file->Write(bytes);
  if (code == 0) code = file->Flush();
  if (code == 0)
    flushed.file_ = std::move(file);
  else
    flushed.error_ = code;
  return flushed;
}

int FlushedFile::Commit(ExistingFile existing) {
  if (!file_) return error_;
  const int code = file_->Commit(existing);
  // Kept for another name only after EEXIST; otherwise done with.
  if (code != EEXIST) {
    file_.reset();
    error_ = code != 0 ? code : EINVAL;
  }
  return code;
}

int FlushedFile::CommitAs(const std::string& name, ExistingFile existing) {
  if (file_) file_->Retarget(name);
  return Commit(existing);
}

int WriteUserFile(const std::string& path, std::string_view bytes) {
  AtomicFile file;
  if (int code = file.OpenUserFile(path)) return code;
  if (int code = file.Write(bytes)) return code;
  return file.Commit(ExistingFile::Replace);
}

int WriteOnFreeName(std::string& name, const std::function<int(const std::string&)>& write,
                    const std::function<std::string()>& nextName) {
  constexpr int MaxTries = 1000;  // a folder filled faster than we can name
  for (int tries = 1;; ++tries) {
    const int code = write(name);
    if (code != EEXIST || tries == MaxTries) return code;
    name = nextName();
  }
}

void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int folderFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).starts_with(TempFilePrefix))
      RemoveIfStale(folderFd, entry->d_name);
  }
  ::closedir(dir);
}

}  // namespace kivra
