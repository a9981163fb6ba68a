// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/source_stamp.h"

#include <sys/stat.h>

namespace kivra {

SourceStamp StampOf(const std::string& path) {
  struct stat info {};
  // If stat fails, the default stamp is returned with exists false. Two failed stamps compare
  // equal.
  if (stat(path.c_str(), &info) != 0) return {};
  SourceStamp stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  // Each time is kept as whole nanoseconds, so edits within the same second still give different
  // stamps.
  stamp.modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.changed = std::int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace kivra
