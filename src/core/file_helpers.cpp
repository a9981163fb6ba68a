#include "core/file_helpers.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocale>
#include <QUuid>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace. Calling it also makes the
// linker keep the resources of the static core library in every program.
static void InitBuiltInResources() { Q_INIT_RESOURCE(resources); }

namespace kivra {

namespace {

std::mutex g_nameMutex;
std::string g_baseNameOverride;
std::string g_copyLockPath = DefaultCopyLockPath;

// Closes a descriptor on every path out of a helper.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports the close's own error (0 when fine).
  int close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Our copies are meant to be read-only even for an administrator; root ignores permission bits, so an
// existing file without any write bit is refused here explicitly.
int RefuseReadOnlyTarget(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

int WriteAll(int fd, const char* data, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Reads the source to its end in chunks, so a file of any size is copied whole.
int CopyContents(int from, int to) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (int rc = WriteAll(to, buffer.data(), static_cast<std::size_t>(n))) return rc;
  }
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return "/tmp";
}

std::string ConfigHome() {
  // The XDG rules: a relative XDG_CONFIG_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  return AddTrailingBackslash(HomeFolder()) + ".config";
}

std::string StripFolderAndExtension(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

std::string ExecutableBaseName() {
  {
    std::lock_guard<std::mutex> lock(g_nameMutex);
    if (!g_baseNameOverride.empty()) return g_baseNameOverride;
  }
  // Read once: when the binary is replaced while it runs, the link gains
  // " (deleted)" and the per-user folder must not move with it.
  static const std::string name = [] {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string("kivra");
    return ExecutableNameFromPath(std::string(buffer, static_cast<std::size_t>(n)));
  }();
  return name;
}

std::string ExecutableNameFromPath(std::string path) {
  static constexpr std::string_view Deleted = " (deleted)";
  if (path.size() > Deleted.size() && path.ends_with(Deleted)) path.resize(path.size() - Deleted.size());
  return StripFolderAndExtension(path);
}

void SetExecutableBaseName(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_nameMutex);
  g_baseNameOverride = name;
}

std::string AppDataFolder() {
  const std::string folder = AddTrailingBackslash(ConfigHome()) + ExecutableBaseName();
  std::error_code ignored;  // later file operations report what went wrong
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

std::string AddTrailingBackslash(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

std::string CopyLockPath() {
  std::lock_guard<std::mutex> lock(g_nameMutex);
  return g_copyLockPath;
}

void SetCopyLockPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_nameMutex);
  g_copyLockPath = path.empty() ? std::string(DefaultCopyLockPath) : path;
}

int CopyFileMapped(const std::string& source, const std::string& destination) {
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (st.st_size == 0) return 0;

  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return errno;

  // The machine-wide "kivra_file" name: whoever holds the lock copies, every
  // other copy fails at once. The kernel drops the lock when the holder dies.
  const std::string lockPath = CopyLockPath();
  int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // Another user's lock file may be read-only to us; flock works on it all the same.
  if (lockFd < 0) lockFd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  Fd lock(lockFd);
  if (!lock.valid()) return errno;
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK ? ErrorAlreadyExists : errno;

  if (int rc = RefuseReadOnlyTarget(destination)) return rc;
  // Truncating the destination would empty the source when both are one file
  // (on Windows the open source refuses the share: a sharing violation).
  struct stat target {};
  if (::stat(destination.c_str(), &target) == 0 && target.st_dev == st.st_dev &&
      target.st_ino == st.st_ino)
    return EBUSY;
  Fd out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0444));
  if (!out.valid()) return errno;
  // An existing file keeps its mode through O_TRUNC: take its write bits away.
  struct stat outStat {};
  if (::fstat(out.get(), &outStat) == 0)
    ::fchmod(out.get(), outStat.st_mode & 07777 & ~(S_IWUSR | S_IWGRP | S_IWOTH));

  if (int rc = CopyContents(in.get(), out.get())) return rc;

  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out.get(), times);
  return out.close();
}

int WriteBufferToFile(const std::string& path, const void* bytes, std::size_t count) {
  if (count > 0 && bytes == nullptr) return EINVAL;
  if (int rc = RefuseReadOnlyTarget(path)) return rc;
  Fd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!out.valid()) return errno;
  if (int rc = WriteAll(out.get(), static_cast<const char*>(bytes), count)) return rc;
  return out.close();
}

int ExtractBinaryResource(const std::string& destination, int resourceId) {
  static std::once_flag once;
  std::call_once(once, InitBuiltInResources);
  QFile resource(QStringLiteral(":/binary/%1").arg(resourceId));
  if (!resource.exists()) return ENOENT;
  if (!resource.open(QIODevice::ReadOnly)) return EIO;
  const QByteArray bytes = resource.readAll();
  if (bytes.isEmpty()) return ENODATA;
  return WriteBufferToFile(destination, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string NewGuidName() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
}

std::string ReplaceChar(const std::string& text, char from, char to) {
  std::string result = text;
  for (char& c : result)
    if (c == from) c = to;
  return result;
}

std::string InsertThousandSeparators(const std::string& digits, char separator) {
  std::string sep;
  if (separator != 0) {
    sep = std::string(1, separator);
  } else {
    const QString group = QLocale::system().groupSeparator();
    // The first character only, in UTF-8 (a non-breaking space is two bytes).
    sep = group.isEmpty() ? std::string(",") : QString(group.at(0)).toStdString();
    if (sep.empty()) sep = ",";
  }
  std::string result = digits;
  std::size_t n = result.size();
  while (n > 3) {
    n -= 3;
    result.insert(n, sep);
  }
  return result;
}

std::string& NormalizeFolderPath(std::string& path) {
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace kivra
