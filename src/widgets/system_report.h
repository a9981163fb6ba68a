// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three lines of the about box's system group.

#include <cstdint>
#include <string>

namespace kivra {

// Kernel name and version: "Linux 6.1.0" from sysname "Linux" and release "6.1.0-18-amd64".
std::string OsVersionLine(const std::string& sysname, const std::string& release);
std::string OsVersionLine();  // from uname

// PRETTY_NAME of an os-release file, or "No service pack installed" when there is none.
std::string DistributionLine(const std::string& osReleasePath);
std::string DistributionLine();  // /etc/os-release, else /usr/lib/os-release

struct MemoryStatus {
  bool valid = false;
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
  int memoryLoad = 0;  // percent of memory in use, 0..100
};
// From a meminfo file (MemTotal, MemAvailable).
MemoryStatus ReadMemoryStatus(const std::string& meminfoPath = "/proc/meminfo");

// "Available memory: %s (%d%%)" with the kilobytes grouped in threes and 100 - load.
std::string MemoryLine(const MemoryStatus& status, char separator = 0);

}  // namespace kivra
