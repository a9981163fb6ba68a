// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace kivra {

// A negative descriptor, a failed fstat or a size of zero returns with data_ still null, so the
// object tests false and the destructor unmaps nothing.
MappedFile::MappedFile(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) return;
  void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return;
  data_ = data;
  size_ = static_cast<std::size_t>(st.st_size);
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace kivra
