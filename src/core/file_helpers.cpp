// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <cstdio>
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

 private:
  int fd_;
};

// Our copies are meant to be read-only even for an administrator; root ignores permission bits, so
// an existing file without any write bit is refused here explicitly.
int RefuseReadOnlyTarget(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

// Reads the source to its end in chunks, so a file of any size is copied whole.
int CopyContents(int from, AtomicFile& to) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (int rc = to.Write({buffer.data(), static_cast<std::size_t>(n)})) return rc;
  }
}

// Refusals of a destination that is there already, before anything is copied.
int CheckDestination(const struct stat& source, const std::string& destination,
                     ExistingFile existing) {
  struct stat target {};
  if (::lstat(destination.c_str(), &target) != 0) return 0;
  if (existing == ExistingFile::Keep) return EEXIST;
  if (int rc = RefuseReadOnlyTarget(destination)) return rc;
  // Replacing the source by its own copy would gain nothing and risk it
  // (on Windows the open source refuses the share: a sharing violation).
  if (::stat(destination.c_str(), &target) == 0 && target.st_dev == source.st_dev &&
      target.st_ino == source.st_ino)
    return EBUSY;
  return 0;
}

// Settings files are often links into a folder of dotfiles: the file the
// link points to is replaced, not the link.
std::string ResolvedLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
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

std::string ProgramFolderIn(const std::string& home) {
  const std::string folder = AddTrailingBackslash(home) + ExecutableBaseName();
  std::error_code ignored;  // later file operations report what went wrong
  std::filesystem::create_directories(folder, ignored);
  return folder;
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
  if (path.size() > Deleted.size() && path.ends_with(Deleted))
    path.resize(path.size() - Deleted.size());
  return StripFolderAndExtension(path);
}

void SetExecutableBaseName(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_nameMutex);
  g_baseNameOverride = name;
}

// The XDG rules: a relative value of the variable is invalid and ignored.
std::string XdgHome(const char* variable, const char* inHome) {
  const char* xdg = std::getenv(variable);
  if (xdg && xdg[0] == '/') return xdg;
  return AddTrailingBackslash(HomeFolder()) + inHome;
}

std::string AppDataFolder() { return ProgramFolderIn(XdgHome("XDG_CONFIG_HOME", ".config")); }

std::string StateFolder() { return ProgramFolderIn(XdgHome("XDG_STATE_HOME", ".local/state")); }

std::string AddTrailingBackslash(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

int CopyFileMapped(const std::string& source, const std::string& destination,
                   ExistingFile existing) {
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (st.st_size == 0) return 0;

  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return errno;

  // The "kivra_file" name: a second copy waits for the first. The kernel
  // drops the lock when its holder dies.
  CopyLock lock;
  if (int rc = lock.Acquire()) return rc;

  if (int rc = CheckDestination(st, destination, existing)) return rc;
  AtomicFile out;
  if (int rc = out.Open(destination, 0444)) return rc;
  if (int rc = CopyContents(in.get(), out)) return rc;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out.Descriptor(), times);
  return out.Commit(existing);
}

int WriteBufferToFile(const std::string& path, const void* bytes, std::size_t count) {
  if (count > 0 && bytes == nullptr) return EINVAL;
  if (int rc = RefuseReadOnlyTarget(path)) return rc;
  return WriteFileAtomically(ResolvedLink(path), {static_cast<const char*>(bytes), count},
                             ExistingFile::Replace);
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

std::string VFormat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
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
