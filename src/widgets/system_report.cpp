// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/system_report.h"

#include <sys/utsname.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/about_texts.h"

namespace kivra {

namespace {

// Leading number of text at pos, advancing pos past it; 0 when there is none.
int TakeNumber(const std::string& text, std::size_t& pos) {
  // The 100000000 cap keeps value * 10 + digit within int; any further digits stay unread and pos
  // stops in front of them.
  int value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
         value < 100000000) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return value;
}

// Only a value wrapped in one matching pair of quotes is touched. Inside it, each backslash is
// dropped and the next character kept, so "A \"B\"" becomes A "B".
std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      plain += value[i];
    }
    return plain;
  }
  return value;
}

}  // namespace

// Reads up to three numbers, stopping at the first character that is not a dot after a number:
// "6.1.0-18-amd64" gives 6.1.0, "5.15" gives 5.15.0, and "" gives 0.0.0.
std::string OsVersionLine(const std::string& sysname, const std::string& release) {
  std::size_t pos = 0;
  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    parts[i] = TakeNumber(release, pos);
    if (pos < release.size() && release[pos] == '.')
      ++pos;
    else
      break;
  }
  return sysname + " " + FormatText("%d.%d.%d", parts[0], parts[1], parts[2]);
}

std::string OsVersionLine() {
  utsname name{};
  // If uname fails, the line is "Linux 0.0.0".
  if (uname(&name) != 0) return OsVersionLine("Linux", "");
  return OsVersionLine(name.sysname, name.release);
}

std::string DistributionLine(const std::string& osReleasePath) {
  std::ifstream in(osReleasePath);
  std::string line;
  while (std::getline(in, line)) {
    // rfind from position 0 matches only at the start of the line; 12 is the length of
    // "PRETTY_NAME=".
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    const std::string value = Unquote(line.substr(12));
    // An empty value keeps the scan going, so a later PRETTY_NAME line can still answer. A missing
    // file never enters the loop.
    if (!value.empty()) return value;
  }
  return UiTextUtf8(texts::AboutNoServicePack);
}

std::string DistributionLine() {
  // Opening a temporary stream tests whether the first file can be read.
  if (std::ifstream("/etc/os-release")) return DistributionLine("/etc/os-release");
  return DistributionLine("/usr/lib/os-release");
}

MemoryStatus ReadMemoryStatus(const std::string& meminfoPath) {
  MemoryStatus status;
  std::ifstream in(meminfoPath);
  std::string line;
  bool haveTotal = false, haveAvailable = false;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    std::uint64_t kilobytes = 0;
    // Lines look like "MemTotal: 16000000 kB"; the unit word is never read and values are taken as
    // kilobytes.
    if (!(fields >> key >> kilobytes)) continue;
    if (key == "MemTotal:") {
      status.totalBytes = kilobytes * 1024;
      haveTotal = true;
    } else if (key == "MemAvailable:") {
      status.availableBytes = kilobytes * 1024;
      haveAvailable = true;
    }
  }
  // Both keys are needed, and the zero check keeps the division below from dividing by zero.
  status.valid = haveTotal && haveAvailable && status.totalBytes > 0;
  if (status.valid) {
    // The clamp stops the subtraction from wrapping. With 8000000 kB total and 2000000 kB
    // available, the load is 75.
    if (status.availableBytes > status.totalBytes) status.availableBytes = status.totalBytes;
    status.memoryLoad =
        static_cast<int>((status.totalBytes - status.availableBytes) * 100 / status.totalBytes);
  }
  return status;
}

std::string MemoryLine(const MemoryStatus& status, char separator) {
  const std::string kilobytes =
      InsertThousandSeparators(std::to_string(status.availableBytes / 1024), separator);
  // 100 - load is the percent free: a load of 75 shows 25. An invalid status shows 0 kilobytes and
  // 100.
  return FormatUiText(texts::AboutMemory, kilobytes.c_str(), 100 - status.memoryLoad);
}

}  // namespace kivra
