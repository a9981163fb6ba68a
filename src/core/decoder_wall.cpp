// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decoder_wall.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "core/decoder_helper.h"
#include "core/library_messages.h"
#include "core/wall_answer.h"

extern char** environ;

namespace kivra {

namespace {

// Which side of the wall each format is decoded on, and why. A format the
// table does not name (one the library adds later) goes behind the wall.
struct FormatSide {
  int format;
  bool walled;
  const char* why;
};
constexpr FormatSide FormatSides[] = {
    // Well-kept libraries, fuzzed without pause by their own projects; most
    // pictures are of these formats and the speed targets are met here.
    {FIF_JPEG, false, "libjpeg-turbo; reduced decodes for thumbnails need it here"},
    {FIF_PNG, false, "libpng"},
    {FIF_TIFF, false, "libtiff"},
    {FIF_WEBP, false, "libwebp"},
    {FIF_J2K, false, "OpenJPEG"},
    {FIF_JP2, false, "OpenJPEG"},
    {FIF_RAW, false, "LibRaw"},
    // The library's own codecs, unreleased since 2018, and the crafted files
    // that crash, hang or exhaust them.
    {FIF_BMP, true, "own codec; a 54-byte file takes gigabytes"},
    {FIF_ICO, true, "own codec; pages are decoded as they are locked"},
    {FIF_GIF, true, "own codec; 35 bytes claim 38000 x 38000 and take twice the limit"},
    {FIF_TARGA, true, "own codec; a 22-byte run-length file decodes for ever"},
    {FIF_PSD, true, "own codec; run-length rows overrun the row, channels are not bounded"},
    {FIF_PICT, true, "own codec; overflows the heap, loops on zeros"},
    {FIF_RAS, true, "own codec; crashes on damaged files"},
    {FIF_XBM, true, "own codec; a 303-byte file hangs"},
    {FIF_XPM, true, "own codec"},
    {FIF_PCX, true, "own codec"},
    {FIF_PBM, true, "own codec"},
    {FIF_PBMRAW, true, "own codec"},
    {FIF_PGM, true, "own codec"},
    {FIF_PGMRAW, true, "own codec"},
    {FIF_PPM, true, "own codec; a 22-byte file takes gigabytes"},
    {FIF_PPMRAW, true, "own codec"},
    {FIF_PFM, true, "own codec"},
    {FIF_LBM, true, "own codec (IFF)"},
    {FIF_KOALA, true, "own codec"},
    {FIF_CUT, true, "own codec"},
    {FIF_DDS, true, "own codec"},
    {FIF_HDR, true, "own codec"},
    {FIF_SGI, true, "own codec"},
    {FIF_WBMP, true, "own codec"},
    {FIF_PCD, true, "own codec"},
    {FIF_MNG, true, "own chunk reader"},
    {FIF_JNG, true, "own chunk reader around libjpeg"},
    {FIF_FAXG3, true, "own reader around libtiff's fax codec"},
    {FIF_EXR, true, "OpenEXR as the library bundles it; a 9 KB file hangs"},
    {FIF_JXR, true, "jxrlib, unmaintained"},
};

// Beyond its CPU time a helper that sleeps or waits gets this long.
constexpr auto WallClockMargin = std::chrono::seconds(5);
constexpr int PollMilliseconds = 20;
// A stopped job still finishes the file in work when its decode ends this soon.
constexpr auto StopGrace = std::chrono::milliseconds(500);
// A helper whose resident memory passes the picture limit by this much is
// killed (the sanitizer builds, which cannot limit the address space, rely on it).
constexpr std::int64_t MemoryMargin = std::int64_t{256} << 20;

constexpr std::size_t HelperSlots = 256;
std::atomic<pid_t> helperPids[HelperSlots];

thread_local const std::atomic<bool>* stopFlag = nullptr;

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Away from 0..4, so that the helper's descriptors 3 and 4 are always fresh copies.
int HighCopy(int fd) {
  const int copy = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 10) : -1;
  if (fd >= 0) close(fd);
  return copy;
}

void Register(pid_t pid) {
  for (auto& slot : helperPids) {
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, pid)) return;
  }
}

void Unregister(pid_t pid) {
  for (auto& slot : helperPids) {
    pid_t expected = pid;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

std::string FindHelper() {
  const std::string folder = ProgramFolder();
  const std::string beside = folder + "/kivra-decoder";
  if (!folder.empty() && access(beside.c_str(), X_OK) == 0) return beside;
#ifdef KIVRA_DECODER_BUILD_PATH
  // Only for a program that itself lies in the build tree.
  const std::string buildRoot = KIVRA_BUILD_ROOT;
  if (folder.compare(0, buildRoot.size(), buildRoot) == 0 &&
      access(KIVRA_DECODER_BUILD_PATH, X_OK) == 0)
    return KIVRA_DECODER_BUILD_PATH;
#endif
  return {};
}

std::int64_t ResidentBytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * sysconf(_SC_PAGE_SIZE);
}

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  bool Prepare(int picture, int block) {
    const bool showErrors = std::getenv("KIVRA_DECODER_STDERR") != nullptr;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Its own process group: a Ctrl+C at the terminal is the job's to handle.
    return posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0 &&
           (showErrors ||
            posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0) == 0) &&
           posix_spawn_file_actions_adddup2(&actions_, picture, HelperPictureFd) == 0 &&
           posix_spawn_file_actions_adddup2(&actions_, block, HelperAnswerFd) == 0 &&
           posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attr_, &all) == 0 &&
           posix_spawnattr_setpgroup(&attr_, 0) == 0 &&
           posix_spawnattr_setflags(
               &attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP) == 0;
  }
  pid_t Spawn(const std::string& helper, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(helper.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, helper.c_str(), &actions_, &attr_, argv.data(), environ) != 0) return 0;
    return pid;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

enum class Ending { Exited, Killed, Stopped };

bool StopAsked() { return stopFlag && stopFlag->load(); }

// Waits for the helper, killing it when the job stops, when it overruns its
// time or the memory limit; the helper is reaped on every path.
Ending AwaitHelper(pid_t pid, const PictureLimits& limits, int& status) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::seconds(WallCpuSeconds(limits.maxPixels)) + WallClockMargin;
  const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
  Ending ending = Ending::Exited;
  std::optional<std::chrono::steady_clock::time_point> stopSeen;
  for (int tick = 0;; ++tick) {
    if (pidfd >= 0) {
      pollfd wait{pidfd, POLLIN, 0};
      if (poll(&wait, 1, PollMilliseconds) > 0) break;
    } else {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        Unregister(pid);
        return Ending::Exited;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto now = std::chrono::steady_clock::now();
    if (StopAsked() && !stopSeen) stopSeen = now;
    if (stopSeen && now - *stopSeen >= StopGrace)
      ending = Ending::Stopped;
    else if (now > deadline)
      ending = Ending::Killed;
    else if (tick % 5 == 4 && ResidentBytes(pid) > limits.maxBytes + MemoryMargin)
      ending = Ending::Killed;
    if (ending != Ending::Exited) {
      kill(pid, SIGKILL);
      break;
    }
  }
  if (pidfd >= 0) close(pidfd);
  // A zombie keeps its number until reaped: no other process can be killed by it.
  Unregister(pid);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ending;
}

void PassOnMessages(const std::vector<std::string>& messages) {
  for (std::size_t i = 0; i + 1 < messages.size(); i += 2)
    DeliverLibraryMessage(messages[i].c_str(), messages[i + 1]);
}

WallAnswer ReadAnswer(int block, std::size_t capacity, const PictureLimits& limits) {
  WallAnswer answer;
  answer.outcome = WallOutcome::Failed;
  struct stat sized {};
  if (fstat(block, &sized) != 0 || sized.st_size <= 0) return answer;
  capacity = std::min(capacity, std::size_t(sized.st_size));
  void* map = mmap(nullptr, capacity, PROT_READ, MAP_SHARED, block, 0);
  if (map == MAP_FAILED) return answer;
  WallReading reading = ReadWallAnswer(static_cast<const std::uint8_t*>(map), capacity, limits);
  munmap(map, capacity);
  if (!reading.wellFormed) return answer;
  PassOnMessages(reading.messages);
  answer.pageCount = reading.pageCount;
  answer.bitmap = std::move(reading.bitmap);
  answer.outcome = reading.status == WallStatus::Decoded   ? WallOutcome::Decoded
                   : reading.status == WallStatus::Refused ? WallOutcome::Refused
                                                           : WallOutcome::NotLoaded;
  return answer;
}

}  // namespace

bool DecodesBehindWall(int format) {
  for (const FormatSide& side : FormatSides)
    if (side.format == format) return side.walled;
  // Our own plugin over libheif, which is fuzzed as the others (named, so
  // that the helper links no libheif).
  const char* name = FreeImage_GetFormatFromFIF(FREE_IMAGE_FORMAT(format));
  return !name || (std::strcmp(name, "HEIF") != 0 && std::strcmp(name, "AVIF") != 0);
}

bool LoadBehindWall(int format, const std::string& path, int flags, FiBitmap& loaded) {
  if (!DecodesBehindWall(format)) return false;
  const WallMode mode = flags & FIF_LOAD_NOPIXELS ? WallMode::Header : WallMode::Picture;
  loaded = DecodeBehindWall(path, {format, flags, mode}).bitmap;
  return true;
}

const std::string& WallHelperPath() {
  static const std::string path = FindHelper();
  return path;
}

WallStopScope::WallStopScope(const std::atomic<bool>& stop) : previous_(stopFlag) {
  stopFlag = &stop;
}

WallStopScope::~WallStopScope() { stopFlag = previous_; }

void KillWallHelpers() {
  for (auto& slot : helperPids)
    if (const pid_t pid = slot.load(); pid > 0) kill(pid, SIGKILL);
}

WallAnswer DecodeBehindWall(const std::string& path, const WallRequest& request) {
  WallAnswer answer;
  const std::string& helper = WallHelperPath();
  if (helper.empty()) {
    answer.outcome = WallOutcome::NoHelper;
    return answer;
  }
  const UniqueFd picture(HighCopy(open(path.c_str(), O_RDONLY | O_CLOEXEC)));
  if (picture.get() < 0) return answer;
  const PictureLimits limits = ActivePictureLimits();
  const std::size_t capacity = WallAnswerCapacity(limits);
  const UniqueFd block(HighCopy(int(memfd_create("kivra-answer", MFD_CLOEXEC))));
  SpawnSetup setup;
  // The helper sizes the block: a file size limit on this process (a test's
  // full disk, a user's ulimit -f) would refuse it here.
  if (block.get() < 0 || !setup.Prepare(picture.get(), block.get())) {
    answer.outcome = WallOutcome::NoHelper;
    return answer;
  }
  const pid_t pid =
      setup.Spawn(helper, {std::to_string(request.format), std::to_string(request.flags),
                           std::to_string(int(request.mode)), std::to_string(request.page),
                           std::to_string(limits.maxPixels), std::to_string(limits.maxBytes)});
  if (pid <= 0) {
    answer.outcome = WallOutcome::NoHelper;
    return answer;
  }
  Register(pid);
  int status = 0;
  const Ending ending = AwaitHelper(pid, limits, status);
  if (ending == Ending::Stopped) answer.outcome = WallOutcome::Stopped;
  if (ending != Ending::Exited) {
    if (ending == Ending::Killed) answer.outcome = WallOutcome::Failed;
    return answer;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    answer.outcome = WallOutcome::Failed;
    return answer;
  }
  return ReadAnswer(block.get(), capacity, limits);
}

}  // namespace kivra
