// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/prefetch_options.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace kivra {

namespace {

unsigned AffinityCores() {
  // A set big enough for any machine this runs on; the kernel says when not.
  for (int cpus = 1024; cpus <= 65536; cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(static_cast<size_t>(cpus));
    if (!set) break;
    const size_t size = CPU_ALLOC_SIZE(static_cast<size_t>(cpus));
    CPU_ZERO_S(size, set);
    const int result = sched_getaffinity(0, size, set);
    const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (result == 0) return static_cast<unsigned>(count);
    if (errno != EINVAL) break;
  }
  return std::thread::hardware_concurrency();
}

// "max 100000" is no quota; "150000 100000" allows one and a half cores,
// which keeps two busy half of the time: rounded up.
unsigned CoresOfCpuMax(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string quota;
  double period = 0;
  if (!(in >> quota >> period) || quota == "max" || period <= 0) return 0;
  char* end = nullptr;
  const double allowed = std::strtod(quota.c_str(), &end);
  if (end == quota.c_str() || !(allowed > 0)) return 0;
  return static_cast<unsigned>(std::max(1.0, std::ceil(allowed / period)));
}

// The cgroup v2 path of this process ("0::/a/b"), empty when there is none.
std::string UnifiedPath(const std::string& selfCgroup) {
  std::istringstream lines(selfCgroup);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("0::", 0) == 0) return line.substr(3);
  return {};
}

std::string Slurp(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where the cgroup2 file system is mounted, from /proc/self/mountinfo.
std::filesystem::path UnifiedMount() {
  std::istringstream lines(Slurp("/proc/self/mountinfo"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos || line.compare(dash + 3, 8, "cgroup2 ") != 0) continue;
    std::istringstream fields(line.substr(0, dash));
    std::string id, parent, device, root, mountPoint;
    if (fields >> id >> parent >> device >> root >> mountPoint) return mountPoint;
  }
  return {};
}

}  // namespace

unsigned CountAvailableCores() {
  unsigned cores = std::max(1u, AffinityCores());
  const std::filesystem::path mount = UnifiedMount();
  if (!mount.empty()) {
    const unsigned quota = CgroupCoreLimit(mount, Slurp("/proc/self/cgroup"));
    if (quota > 0) cores = std::min(cores, quota);
  }
  return cores;
}

unsigned CgroupCoreLimit(const std::filesystem::path& root, const std::string& selfCgroup) {
  const std::string path = UnifiedPath(selfCgroup);
  if (path.empty() || path.front() != '/') return 0;
  unsigned limit = 0;
  // The quota of every cgroup up to the mount counts: a parent's holds its children too.
  std::filesystem::path relative = std::filesystem::path(path).relative_path();
  for (;;) {
    const unsigned cores = CoresOfCpuMax(root / relative / "cpu.max");
    if (cores > 0) limit = limit == 0 ? cores : std::min(limit, cores);
    if (relative.empty()) break;
    relative = relative.parent_path();
  }
  return limit;
}

unsigned AvailableCores() {
  static const unsigned cores = CountAvailableCores();
  return cores;
}

unsigned HelperThreadsForCores(unsigned cores) { return cores <= 1 ? 0 : cores; }

std::size_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

std::size_t HeldBytesFor(unsigned threads, const PictureRoom& room, std::size_t physicalBytes) {
  const std::size_t wanted = std::max(room.least, room.perHelper * threads + room.extra);
  // An eighth of the memory at most, so a small machine stays safe with many cores.
  if (physicalBytes == 0) return room.least;
  return std::min(wanted, physicalBytes / 8);
}

PrefetchOptions PrefetchOptionsFor(unsigned threads, const PictureRoom& room) {
  PrefetchOptions options;
  options.threads = threads;
  options.ahead = 4 * threads;
  options.heldBytes = HeldBytesFor(threads, room, PhysicalMemoryBytes());
  return options;
}

}  // namespace kivra
