// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decoder_helper.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/decoder_wall.h"
#include "core/jpeg_exif_guard.h"
#include "core/picture_limits.h"
#include "core/wall_answer.h"

namespace kivra {

namespace {

// The picture, opened afresh by our readers and the library's.
constexpr const char* PicturePath = "/proc/self/fd/3";
// The program and the library before the first picture byte; the picture
// limit comes on top.
constexpr std::uint64_t AddressMargin = std::uint64_t{192} << 20;

std::vector<std::string> messages;

void KeepMessage(FREE_IMAGE_FORMAT format, const char* text) {
  if (messages.size() >= 64) return;
  const char* lead = FreeImage_GetFormatFromFIF(format);
  messages.emplace_back("FreeImage");
  messages.emplace_back((lead && *lead ? std::string(lead) + ": " : std::string()) +
                        (text ? text : ""));
}

void SetLimit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

std::uint64_t AddressSpaceNow() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * std::uint64_t(sysconf(_SC_PAGE_SIZE));
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

#define ALLOW(name)                                       \
  BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_##name, 0, 1), \
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)

// What a decoder needs: reading, memory, time, the end. Opening a file is
// allowed for reading only; anything else (writing a file by another way,
// sockets, starting a program) fails with an error.
void ForbidAllButDecoding() {
#if defined(__x86_64__)
  constexpr std::uint32_t WriteFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, WriteFlags, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      ALLOW(read),
      ALLOW(pread64),
      ALLOW(readv),
      ALLOW(lseek),
      ALLOW(close),
      ALLOW(fstat),
      ALLOW(newfstatat),
      ALLOW(statx),
      ALLOW(fcntl),
      ALLOW(write),
      ALLOW(writev),
      ALLOW(mmap),
      ALLOW(munmap),
      ALLOW(mremap),
      ALLOW(mprotect),
      ALLOW(brk),
      ALLOW(madvise),
      ALLOW(exit),
      ALLOW(exit_group),
      ALLOW(rt_sigaction),
      ALLOW(rt_sigprocmask),
      ALLOW(rt_sigreturn),
      ALLOW(sigaltstack),
      ALLOW(futex),
      ALLOW(getpid),
      ALLOW(gettid),
      ALLOW(tgkill),
      ALLOW(clock_gettime),
      ALLOW(gettimeofday),
      ALLOW(nanosleep),
      ALLOW(clock_nanosleep),
      ALLOW(getrandom),
      ALLOW(sched_yield),
      ALLOW(sched_getaffinity),
      ALLOW(prlimit64),
      ALLOW(getrusage),
      ALLOW(ioctl),
      ALLOW(sysinfo),
      ALLOW(getcwd),
      ALLOW(readlink),
      ALLOW(readlinkat),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
  };
  const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
#endif
}
#undef ALLOW

// Hard limits, set before the first byte of the picture is read (once the
// answer's block has its size, which they would refuse); the CPU
// limit is lowered again once the header has told the size.
void LimitThisProcess(const PictureLimits& limits, std::size_t capacity) {
  // The answer's block first, as far as the hard file size limit allows.
  rlimit size{};
  getrlimit(RLIMIT_FSIZE, &size);
  size.rlim_cur = size.rlim_max;
  setrlimit(RLIMIT_FSIZE, &size);
  if (ftruncate(HelperAnswerFd, off_t(capacity)) != 0) std::_Exit(5);
  SetLimit(RLIMIT_FSIZE, 0);
  SetLimit(RLIMIT_CORE, 0);
  SetLimit(RLIMIT_NPROC, 0);
  SetLimit(RLIMIT_NOFILE, 16);
  SetLimit(RLIMIT_CPU, rlim_t(WallCpuSeconds(limits.maxPixels)));
  // The sanitizers reserve terabytes of address space; the parent watches
  // their memory instead.
  if (!Sanitized())
    SetLimit(RLIMIT_AS, rlim_t(AddressSpaceNow() + AddressMargin + std::uint64_t(limits.maxBytes)));
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  ForbidAllButDecoding();
}

void LimitCpuToDeclaredSize(int format) {
  const std::optional<TSize> size = DeclaredPictureSize(PicturePath, format);
  const std::int64_t pixels = size ? std::int64_t{size->width} * size->height : 0;
  SetLimit(RLIMIT_CPU, rlim_t(WallCpuSeconds(pixels)));
}

struct Decode {
  WallStatus status = WallStatus::NotLoaded;
  FiBitmap bitmap;
  int pageCount = 0;
};

struct MultiCloser {
  void operator()(FIMULTIBITMAP* pages) const { FreeImage_CloseMultiBitmap(pages, 0); }
};

Decode DecodeIconPage(int page) {
  Decode decode;
  std::unique_ptr<FIMULTIBITMAP, MultiCloser> icon(
      FreeImage_OpenMultiBitmap(FIF_ICO, PicturePath, FALSE, TRUE, FALSE, 0));
  if (!icon) return decode;
  decode.pageCount = FreeImage_GetPageCount(icon.get());
  if (page < 0 || page >= decode.pageCount) return decode;
  if (!MayDecodeIconPage(PicturePath, page)) {
    decode.status = WallStatus::Refused;
    return decode;
  }
  FIBITMAP* locked = FreeImage_LockPage(icon.get(), page);
  if (!locked) return decode;
  decode.bitmap.reset(FreeImage_Clone(locked));
  FreeImage_UnlockPage(icon.get(), locked, FALSE);
  if (decode.bitmap) decode.status = WallStatus::Decoded;
  return decode;
}

Decode DecodePicture(int format, int flags, WallMode mode) {
  Decode decode;
  const bool headerOnly =
      mode == WallMode::Header ||
      (mode == WallMode::Info && FreeImage_FIFSupportsNoPixels(FREE_IMAGE_FORMAT(format)));
  if (!headerOnly) {
    if (!MayDecodePicture(PicturePath, format)) {
      decode.status = WallStatus::Refused;
      return decode;
    }
    LimitCpuToDeclaredSize(format);
  }
  decode.bitmap = LoadGuarded(format, PicturePath, headerOnly ? flags | FIF_LOAD_NOPIXELS : flags);
  if (decode.bitmap) decode.status = WallStatus::Decoded;
  return decode;
}

// Helpers may spend this much CPU time on any picture, and this much more
// per pixel it declares (about four times what the slowest of these codecs
// needs for a plain picture).
constexpr int CpuFloorSeconds = 2;
constexpr std::int64_t PixelsPerCpuSecond = 250'000'000;

}  // namespace

int WallCpuSeconds(std::int64_t pixels) {
  const std::int64_t seconds = std::max<std::int64_t>(pixels, 0) / PixelsPerCpuSecond;
  return CpuFloorSeconds + int(std::min<std::int64_t>(seconds, 3600));
}

int RunDecoderHelper(int argc, char** argv) {
  if (argc != 7) return 2;
  // Gone with the process that waits for it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return 3;
  syscall(SYS_close_range, 5u, ~0u, 0u);
  const int format = std::atoi(argv[1]);
  const int flags = std::atoi(argv[2]);
  const WallMode mode = WallMode(std::atoi(argv[3]));
  const int page = std::atoi(argv[4]);
  PictureLimits limits{std::atoll(argv[5]), std::atoll(argv[6])};
  if (limits.maxPixels <= 0 || limits.maxBytes <= 0) return 2;
  SetActivePictureLimits(limits);
  FreeImage_Initialise(FALSE);
  FreeImage_SetOutputMessage(KeepMessage);
  const std::size_t capacity = WallAnswerCapacity(limits);
  LimitThisProcess(limits, capacity);

  Decode decode =
      mode == WallMode::IconPage ? DecodeIconPage(page) : DecodePicture(format, flags, mode);
  FIBITMAP* answer = decode.status == WallStatus::Decoded ? decode.bitmap.get() : nullptr;
  // For the size and tags only the header goes back.
  const bool withPixels = mode != WallMode::Info;
  if (!WriteWallAnswer(HelperAnswerFd, capacity, decode.status, answer, decode.pageCount,
                       withPixels, messages))
    return 4;
  // The picture is given back to the allocator before the end: its checks
  // then catch a decoder that wrote past its blocks, and the helper dies of
  // it instead of answering with what a damaged heap held.
  decode.bitmap.reset();
  std::_Exit(0);
}

}  // namespace kivra
