// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture encoded into memory: the bytes the library's saver would write
// to a file, made on any thread and written to the file later.

#include <FreeImage.h>

#include <string>
#include <string_view>

#include "core/atomic_file.h"

namespace kivra {

class EncodedPicture {
 public:
  EncodedPicture() = default;
  // A picture moved from is empty.
  EncodedPicture(EncodedPicture&& other) noexcept;
  EncodedPicture& operator=(EncodedPicture&& other) noexcept;
  EncodedPicture(const EncodedPicture&) = delete;
  EncodedPicture& operator=(const EncodedPicture&) = delete;

  // Empty when the saver refused the picture. Metadata models left without
  // tags are dropped from dib first: the writers cannot walk them.
  static EncodedPicture Encode(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags);
  // A picture file made in memory by other means (a file's metadata edited).
  static EncodedPicture FromBytes(std::string bytes);

  explicit operator bool() const { return made_; }
  // The encoded bytes; valid while this picture lives.
  std::string_view Bytes() const { return bytes_; }
  // Writes the file through a temporary one (see AtomicFile): 0 or the
  // errno of the step that failed; nothing is left under path then.
  int WriteTo(const std::string& path, ExistingFile existing) const;

 private:
  std::string bytes_;
  bool made_ = false;
};

}  // namespace kivra
