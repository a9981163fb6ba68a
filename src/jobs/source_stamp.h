// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a source file looked like when a helper read it ahead of the job. A
// job may write a file that comes later in its own list (a page over an old
// page, a copy over a source); such a result is made again, from the file as
// it is when the job reaches it.

#include <cstdint>
#include <string>

namespace kivra {

struct SourceStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified = 0, changed = 0;  // nanoseconds
  bool operator==(const SourceStamp&) const = default;
};

// Follows links, as opening the file does.
SourceStamp StampOf(const std::string& path);

}  // namespace kivra
