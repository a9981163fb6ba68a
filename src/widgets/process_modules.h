// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modules loaded into the running process, as the about box lists them.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace kivra {

struct ProcessModule {
  std::string name;        // file name, lower case
  std::string version;     // "%d.%d.%d.%d", empty when the module carries none
  std::uint64_t size = 0;  // bytes mapped from the file
  std::string path;        // full path as mapped
};

// A module is a file mapped with execute permission; modules come in the order
// they first appear, each with the total size of all its mappings.
std::vector<ProcessModule> ParseProcessMaps(std::istream& maps);
// The running process; empty when /proc/self/maps cannot be read.
std::vector<ProcessModule> ListProcessModules();

// The version a shared object's file name carries ("libz.so.1.2.13", "libfoo-3.18.0.so"),
// as "%d.%d.%d.%d"; empty when the name carries none.
std::string VersionFromFileName(const std::string& fileName);

}  // namespace kivra
