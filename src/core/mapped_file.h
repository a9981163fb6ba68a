// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole of an open file mapped for reading: large files are read
// through the page cache instead of being copied onto the heap.

#include <cstddef>
#include <string_view>

namespace kivra {

class MappedFile {
 public:
  // Maps what the file open on fd holds now; empty when it cannot or the
  // file is empty.
  explicit MappedFile(int fd);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kivra
