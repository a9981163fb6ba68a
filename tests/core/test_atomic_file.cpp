// SPDX-License-Identifier: GPL-3.0-or-later
// Files written through a temporary file: a short write leaves nothing under
// the final name, a kept name is never replaced, and temporary files of a
// killed save are swept by the next one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/noted_temp_files.h"
#include "file_size_limit.h"
#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

class AtomicFileTest : public test::TempDirTest {
 protected:
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(TempFilePrefix))
        found.push_back(entry.path().filename().string());
    return found;
  }
};

// What a program ended at once (a second Ctrl+C) removes: the files still
// being written, never one already given its name.
TEST_F(AtomicFileTest, NotedTemporaryFilesAreTheOnesStillBeingWritten) {
  AtomicFile done;
  ASSERT_EQ(done.Open(Path("done.txt")), 0);
  ASSERT_EQ(done.Write("whole"), 0);
  ASSERT_EQ(done.Commit(ExistingFile::Replace), 0);
  AtomicFile writing;
  ASSERT_EQ(writing.Open(Path("writing.txt")), 0);
  const std::string temporary = writing.TemporaryPath();
  ASSERT_TRUE(std::filesystem::exists(temporary));
  RemoveNotedTempFiles();
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_TRUE(std::filesystem::exists(Path("done.txt")));
  writing.Discard();
}

TEST_F(AtomicFileTest, ShortWriteLeavesNothingUnderTheNameAndTheOldFileWhole) {
  const std::string big(64 * 1024, 'p');
  WriteFileBytes(Path("old.png"), "the previous page");
  {
    test::FileSizeLimit disk(16 * 1024);
    EXPECT_EQ(WriteFileAtomically(Path("new.png"), big, ExistingFile::Replace), EFBIG);
    EXPECT_EQ(WriteFileAtomically(Path("old.png"), big, ExistingFile::Replace), EFBIG);
    EXPECT_EQ(WriteFileAtomically(Path("kept.png"), big, ExistingFile::Keep), EFBIG);
  }
  EXPECT_FALSE(fs::exists(Path("new.png")));
  EXPECT_FALSE(fs::exists(Path("kept.png")));
  EXPECT_EQ(ReadFileBytes(Path("old.png")), "the previous page");
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(WriteFileAtomically(Path("new.png"), big, ExistingFile::Replace), 0);
  EXPECT_EQ(ReadFileBytes(Path("new.png")), big);
}

TEST_F(AtomicFileTest, KeptNamesAreNeverReplaced) {
  WriteFileBytes(Path("taken.jpg"), "someone else's");
  fs::create_symlink(Path("nowhere"), Path("dangling.jpg"));
  fs::create_directory(Path("folder.jpg"));
  for (const char* name : {"taken.jpg", "dangling.jpg", "folder.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteFileAtomically(Path(name), "ours", ExistingFile::Keep), EEXIST);
  }
  EXPECT_EQ(ReadFileBytes(Path("taken.jpg")), "someone else's");
  EXPECT_FALSE(fs::exists(Path("nowhere")));
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(WriteFileAtomically(Path("free.jpg"), "ours", ExistingFile::Keep), 0);
  EXPECT_EQ(ReadFileBytes(Path("free.jpg")), "ours");
}

// A file flushed on a helper thread and named on the job's: a taken name
// leaves it whole for the next name, and one never committed leaves nothing.
TEST_F(AtomicFileTest, FlushedFileIsNamedLaterOnAnotherThread) {
  WriteFileBytes(Path("a.jpg"), "someone else's");
  auto made = std::async(std::launch::async,
                         [&] { return FlushedFile::Write(Path("a.jpg"), "ours", 0640); });
  FlushedFile file = made.get();
  ASSERT_TRUE(file);
  EXPECT_FALSE(fs::exists(Path("b.jpg")));
  EXPECT_EQ(file.Commit(ExistingFile::Keep), EEXIST);
  EXPECT_EQ(TempFiles().size(), 1u);
  EXPECT_EQ(file.CommitAs(Path("b.jpg"), ExistingFile::Keep), 0);
  EXPECT_EQ(ReadFileBytes(Path("a.jpg")), "someone else's");
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "ours");
  EXPECT_EQ(fs::status(Path("b.jpg")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_NE(file.Commit(ExistingFile::Replace), 0);  // committed once only

  { FlushedFile dropped = FlushedFile::Write(Path("c.jpg"), "unused"); }
  EXPECT_FALSE(fs::exists(Path("c.jpg")));
  EXPECT_TRUE(TempFiles().empty());

  FlushedFile failed = FlushedFile::Write(Path("missing/d.jpg"), "bytes");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Commit(ExistingFile::Replace), ENOENT);
}

// One name claimed by many processes at once: exactly one wins, the others
// learn it is taken.
TEST_F(AtomicFileTest, OneOfManyProcessesClaimsAName) {
  constexpr int Processes = 8;
  std::vector<pid_t> children;
  for (int i = 0; i < Processes; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string bytes(100000, char('a' + i));
      const int code = WriteFileAtomically(Path("claimed.jpg"), bytes, ExistingFile::Keep);
      ::_exit(code == 0 ? 0 : code == EEXIST ? 1 : 2);
    }
    children.push_back(child);
  }
  int winners = 0, losers = 0;
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    winners += WEXITSTATUS(status) == 0;
    losers += WEXITSTATUS(status) == 1;
  }
  EXPECT_EQ(winners, 1);
  EXPECT_EQ(losers, Processes - 1);
  const std::string bytes = ReadFileBytes(Path("claimed.jpg"));
  ASSERT_EQ(bytes.size(), 100000u);
  EXPECT_EQ(bytes.find_first_not_of(bytes[0]), std::string::npos);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  WriteFileBytes(Path("private.xml"), "old");
  fs::permissions(Path("private.xml"), fs::perms::owner_read | fs::perms::owner_write);
  const mode_t previous = ::umask(027);
  EXPECT_EQ(WriteFileAtomically(Path("private.xml"), "new", ExistingFile::Replace), 0);
  EXPECT_EQ(WriteFileAtomically(Path("fresh.xml"), "new", ExistingFile::Replace), 0);
  ::umask(previous);
  struct stat st {};
  ASSERT_EQ(::stat(Path("private.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(Path("fresh.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// What a save killed half-way leaves, beside one that is still being written.
TEST_F(AtomicFileTest, NextSaveRemovesStaleTemporaryFilesOnly) {
  const std::string prefix(TempFilePrefix);
  WriteFileBytes(Path(prefix + "killed"), "half a picture");
  WriteFileBytes(Path(prefix + "writing"), "a picture in work");
  WriteFileBytes(Path("holiday.jpg"), "the user's own");
  fs::create_symlink(Path("holiday.jpg"), Path(prefix + "link"));
  // Another writer's lock, on an open file of its own.
  const int writer = ::open(Path(prefix + "writing").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  EXPECT_EQ(WriteFileAtomically(Path("page-1.png"), "page", ExistingFile::Replace), 0);
  ::close(writer);

  EXPECT_FALSE(fs::exists(Path(prefix + "killed")));
  EXPECT_EQ(ReadFileBytes(Path(prefix + "writing")), "a picture in work");
  EXPECT_TRUE(fs::is_symlink(Path(prefix + "link")));
  EXPECT_EQ(ReadFileBytes(Path("holiday.jpg")), "the user's own");
}

TEST_F(AtomicFileTest, KilledWriterLeavesATemporaryFileThatTheNextSaveRemoves) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile file;
    if (file.Open(Path("page.png")) != 0 || file.Write("half") != 0) ::_exit(1);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(TempFiles().size(), 1u);
  EXPECT_FALSE(fs::exists(Path("page.png")));
  // The child swept the folder for this process image already; a fresh
  // sweep stands for the next program that saves here.
  RemoveStaleTempFiles(dir_.string());
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
}  // namespace kivra
