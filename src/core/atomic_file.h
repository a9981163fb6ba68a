// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files written under a temporary name beside their final one and renamed
// into place once every byte is on disk: a failed or short write (a full
// disk, a quota) is seen and never leaves a partial file under the final
// name. Error codes are errno values, 0 = success.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace kivra {

// What committing does when the final name is taken.
enum class ExistingFile {
  Replace,  // the file of that name is replaced
  Keep,     // nothing is replaced: the commit gives EEXIST
};

// Our temporary files start with this. One left behind by a save that was
// killed is removed by the next save of any of our programs into its folder.
inline constexpr std::string_view TempFilePrefix = ".kivra-tmp-";

class AtomicFile {
 public:
  AtomicFile() = default;
  // Removes the temporary file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file in the folder of path, with mode (the umask
  // applies). Stale temporary files of that folder go first.
  int Open(const std::string& path, mode_t mode = 0666);
  // Open for a file of the user's that is replaced whole (a configuration
  // file): the file its symbolic links lead to is written, in its own
  // folder, so the links stay; one the user made read-only (no write bit,
  // or not writable for us) is refused with EACCES, for root too.
  int OpenUserFile(const std::string& path);
  int Descriptor() const { return fd_; }
  const std::string& TemporaryPath() const { return temporary_; }
  // Writes every byte or gives the error that stopped it.
  int Write(std::string_view bytes);
  // Flushes to disk, closes and gives the file its final name. On failure
  // the temporary file is removed.
  int Commit(ExistingFile existing);
  // Removes the temporary file now.
  void Discard();

 private:
  int Finish();
  int Rename(ExistingFile existing);

  std::string path_;
  std::string temporary_;
  mode_t mode_ = 0666;
  int fd_ = -1;
  int noted_ = -1;  // where a signal handler finds the temporary file
};

// The bytes as the whole file at path, through an AtomicFile.
int WriteFileAtomically(const std::string& path, std::string_view bytes, ExistingFile existing,
                        mode_t mode = 0666);

// Follows path's symbolic links to the name they end at (0 or an errno,
// ELOOP for a loop); a dangling link ends at the name it points to, which a
// write then creates, as a write in place would.
int FollowLinks(std::string& path);

// The bytes as the whole of the user's file at path, through OpenUserFile.
int WriteUserFile(const std::string& path, std::string_view bytes);

// Writes through write (0 or an errno) under name, and while that proves to
// be taken (EEXIST, another program got there between the check and the
// write) under the names nextName gives; name ends as the one used.
int WriteOnFreeName(std::string& name, const std::function<int(const std::string&)>& write,
                    const std::function<std::string()>& nextName);

// Removes the temporary files of ours in folder that no live process is
// writing. Done by the first Open into a folder of each process.
void RemoveStaleTempFiles(const std::string& folder);

}  // namespace kivra
