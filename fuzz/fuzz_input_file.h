// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers under test take file names, so each input goes through a file
// in a folder of this process's own, removed when the process ends.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kivra::fuzz {

inline const std::filesystem::path& ScratchFolder() {
  // Never destroyed: the handler that removes the folder at exit runs after
  // the destructors of statics made before it was registered.
  static const std::filesystem::path* folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    auto* made = new std::filesystem::path(pattern);
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return made;
  }();
  return *folder;
}

inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// With KIVRA_FUZZ_TRACE=FOLDER every input is also kept there, numbered in the
// order run: a fault that shows only later (a heap header overwritten by
// uninstrumented library code) can then be traced back to its input.
inline void TraceInput(const std::uint8_t* data, std::size_t size) {
  static const char* const folder = std::getenv("KIVRA_FUZZ_TRACE");
  static unsigned long count = 0;
  if (!folder) return;
  char name[32];
  std::snprintf(name, sizeof name, "/%08lu", count++);
  WriteFile(folder + std::string(name), data, size);
}

inline std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
  TraceInput(data, size);
  const std::string path = (ScratchFolder() / name).string();
  WriteFile(path, data, size);
  return path;
}

}  // namespace kivra::fuzz
