// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files written under a temporary name beside their final one and renamed
// into place once every byte is on disk: a failed or short write (a full
// disk, a quota) is seen and never leaves a partial file under the final
// name. Error codes are errno values, 0 = success.

#include <sys/types.h>

#include <cerrno>
#include <functional>
#include <memory>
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
  // Flushes every byte written so far to disk now, so that a Commit on
  // another thread has only the rename left.
  int Flush();
  // Flushes to disk (unless Flush did), closes and gives the file its final
  // name. On failure the temporary file is removed, except that a name kept
  // by ExistingFile::Keep leaves it for a Commit under another name.
  int Commit(ExistingFile existing);
  // The final name for the next Commit, in the folder given to Open.
  void Retarget(const std::string& path) { path_ = path; }
  // Removes the temporary file now.
  void Discard();

 private:
  int Finish();
  int Rename(ExistingFile existing);

  std::string path_;
  std::string temporary_;
  mode_t mode_ = 0666;
  int fd_ = -1;
  bool flushed_ = false;  // nothing written since the last Flush
  int noted_ = -1;        // where a signal handler finds the temporary file
};

// A file written and flushed to disk on one thread (a job's helper) and
// given its name on another, so that the flush is off the thread that keeps
// the names in order. Movable; dropped uncommitted, it leaves nothing.
class FlushedFile {
 public:
  FlushedFile() = default;
  // Open, write and flush; an error is kept for Commit to give.
  static FlushedFile Write(const std::string& path, std::string_view bytes, mode_t mode = 0666);
  explicit operator bool() const { return file_ != nullptr; }
  int Commit(ExistingFile existing);
  // Commit under name, in the same folder.
  int CommitAs(const std::string& name, ExistingFile existing);

 private:
  std::unique_ptr<AtomicFile> file_;
  int error_ = EINVAL;  // of the write, when there is no file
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
