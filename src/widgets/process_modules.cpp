// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/process_modules.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include <QString>

namespace kivra {

namespace {

// Up to four numbers separated by dots, at the start of text; false when text does not start
// with a digit or anything but dots and digits follows.
bool ParseDottedNumbers(const std::string& text, int (&parts)[4]) {
  // Fails at once on an empty tail or one not starting with a digit, so tails like ".1" or "x.1"
  // never parse. Each digit builds up value, and each dot stores the number so far in the next
  // slot. Numbers past the fourth are still read but dropped. The caller only reads parts on
  // success.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  int index = 0;
  long value = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      value = value * 10 + (c - '0');
      // Going past the largest int fails the parse rather than wrapping when it is cast to int.
      if (value > 0x7FFFFFFF) return false;
    } else if (c == '.') {
      if (index < 4) parts[index] = static_cast<int>(value);
      ++index;
      value = 0;
    } else {
      return false;
    }
  }
  // "1.2." is refused, although its numbers have already been written into parts.
  if (text.back() == '.') return false;
  // The last number has no dot after it, so it is stored here: the 13 of "1.2.13" goes to
  // parts[2].
  if (index < 4) parts[index] = static_cast<int>(value);
  return true;
}

std::string FormatVersion(const int (&parts)[4]) {
  std::ostringstream out;
  out << parts[0] << '.' << parts[1] << '.' << parts[2] << '.' << parts[3];
  return out.str();
}

std::string BaseName(const std::string& path) {
  // A path with no slash is its own base name.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string VersionFromFileName(const std::string& fileName) {
  int parts[4] = {0, 0, 0, 0};
  // libname.so.1.2.3
  const auto so = fileName.find(".so.");
  if (so != std::string::npos && ParseDottedNumbers(fileName.substr(so + 4), parts))
    return FormatVersion(parts);
  // libname-1.2.3.so
  if (fileName.size() > 3 && fileName.compare(fileName.size() - 3, 3, ".so") == 0) {
    const std::string stem = fileName.substr(0, fileName.size() - 3);
    const auto dash = stem.rfind('-');
    if (dash != std::string::npos && ParseDottedNumbers(stem.substr(dash + 1), parts))
      return FormatVersion(parts);
  }
  return {};
}

std::vector<ProcessModule> ParseProcessMaps(std::istream& maps) {
  // Totals for one path over all of its mapping lines.
  struct Seen {
    std::uint64_t size = 0;
    bool executable = false;
    std::size_t order = 0;
  };
  // The map merges lines by path; the vector keeps first-appearance order, which the sorted map
  // would lose.
  std::map<std::string, Seen> byPath;
  std::vector<std::string> order;
  std::string line;
  while (std::getline(maps, line)) {
    // start-end perms offset dev inode path
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode;
    // Lines with fewer than five leading fields are skipped.
    if (!(fields >> range >> perms >> offset >> device >> inode)) continue;
    std::string path;
    // The path is the rest of the line, so a path with spaces stays whole.
    std::getline(fields >> std::ws, path);
    if (path.empty() || path[0] != '/') continue;  // anonymous, [heap], [stack], ...
    // The kernel marks unlinked files with this suffix; stripping it merges their lines with the
    // plain path.
    if (path.size() > 10 && path.compare(path.size() - 10, 10, " (deleted)") == 0)
      path.resize(path.size() - 10);
    const auto dash = range.find('-');
    if (dash == std::string::npos) continue;
    std::uint64_t start = 0, end = 0;
    try {
      // stoull throws on text that is not hex or on overflow; such lines are skipped.
      start = std::stoull(range.substr(0, dash), nullptr, 16);
      end = std::stoull(range.substr(dash + 1), nullptr, 16);
    } catch (...) {
      continue;
    }
    auto [it, inserted] = byPath.try_emplace(path);
    if (inserted) {
      it->second.order = order.size();
      order.push_back(path);
    }
    // The guard keeps a reversed range from wrapping the unsigned total.
    if (end > start) it->second.size += end - start;
    // In "r-xp" the third character marks execute. The size still counts every mapping of the
    // file, executable or not.
    if (perms.size() > 2 && perms[2] == 'x') it->second.executable = true;
  }
  std::vector<ProcessModule> modules;
  for (const auto& path : order) {
    const Seen& seen = byPath[path];
    if (!seen.executable) continue;  // data files such as the locale archive or font caches
    ProcessModule module;
    module.path = path;
    // Lower-casing goes through QString, so non-ASCII letters fold too.
    module.name = QString::fromStdString(BaseName(path)).toLower().toStdString();
    module.version = VersionFromFileName(BaseName(path));
    module.size = seen.size;
    modules.push_back(std::move(module));
  }
  return modules;
}

std::vector<ProcessModule> ListProcessModules() {
  // The process reads its own maps.
  std::ifstream maps("/proc/self/maps");
  if (!maps) return {};
  return ParseProcessMaps(maps);
}

}  // namespace kivra
