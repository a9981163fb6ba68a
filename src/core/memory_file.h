// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file in memory for the encoders to write, seek back in and read.

#include <cstddef>
#include <string>

namespace kivra {

// A seek past the end and a write leave zeros in between, as a file on disk
// does, so the same picture always comes out as the same bytes.
struct MemoryFile {
  std::string bytes;
  std::size_t position = 0;

  void Write(const void* data, std::size_t length);
  // The bytes read, fewer at the end.
  std::size_t Read(void* data, std::size_t length);
};

}  // namespace kivra
