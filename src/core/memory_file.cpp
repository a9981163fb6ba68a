// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory_file.h"

#include <algorithm>
#include <cstring>

namespace kivra {

// A write past the end grows bytes to position + length, and std::string's resize fills any gap
// left by an earlier seek with zeros.
void MemoryFile::Write(const void* data, std::size_t length) {
  if (length == 0) return;
  if (position + length > bytes.size()) bytes.resize(position + length);
  std::memcpy(bytes.data() + position, data, length);
  position += length;
}

// At or past the end it returns 0 and leaves position as it is.
std::size_t MemoryFile::Read(void* data, std::size_t length) {
  if (position >= bytes.size()) return 0;
  const std::size_t count = std::min(length, bytes.size() - position);
  std::memcpy(data, bytes.data() + position, count);
  position += count;
  return count;
}

}  // namespace kivra
