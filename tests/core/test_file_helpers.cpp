// SPDX-License-Identifier: GPL-3.0-or-later
// File, path and string helpers, and the copy lock: a second copy waits
// for the first, in this process or in another; the lock file is the
// user's own, never reached through a link, and usable whatever the umask.

#include "core/file_helpers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocale>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "file_size_limit.h"
#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

class FileHelpersTest : public test::TempDirTest {};

// True when any write bit (owner, group or other) is set; a path that stat cannot reach counts as
// not writable. The copy tests use it to tell a read-only copy from its still-writable source.
bool HasWriteBit(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// --- names and folders -----------------------------------------------------

TEST_F(FileHelpersTest, ExecutableBaseNameIsTheProgramFileWithoutFolder) {
  // With no override set, the name comes from the running test binary, tests_core.
  EXPECT_EQ(ExecutableBaseName(), "tests_core");
  SetExecutableBaseName("kivra");
  EXPECT_EQ(ExecutableBaseName(), "kivra");
  // An empty name clears the override, so the binary's own name comes back.
  SetExecutableBaseName("");
  EXPECT_EQ(ExecutableBaseName(), "tests_core");
}

// Only the last folder, the last extension and the " (deleted)" mark the kernel shows for an
// executable whose file was removed are taken off; "kivra-cli" keeps its hyphen because only a dot
// starts an extension.
TEST(ExecutableNameFromPath, DropsFolderExtensionAndTheDeletedMark) {
  EXPECT_EQ(ExecutableNameFromPath("/usr/bin/kivra"), "kivra");
  EXPECT_EQ(ExecutableNameFromPath("/opt/kivra/bin/kivra-cli"), "kivra-cli");
  EXPECT_EQ(ExecutableNameFromPath("/home/me/build/kivra (deleted)"), "kivra");
  EXPECT_EQ(ExecutableNameFromPath("/tmp/tool.bin"), "tool");
}

// The folder is XDG_CONFIG_HOME joined with the program name, and asking for it creates it.
TEST_F(FileHelpersTest, AppDataFolderIsCreatedBelowXdgConfigHome) {
  const std::string expected = Path("config/tests_core");
  EXPECT_EQ(AppDataFolder(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(FileHelpersTest, AppDataFolderFollowsTheSharedProgramName) {
  SetExecutableBaseName("kivra");
  const std::string folder = AppDataFolder();
  // The override is cleared before the expectations, so a failing check cannot leave "kivra" in
  // place for the tests that follow.
  SetExecutableBaseName("");
  EXPECT_EQ(folder, Path("config/kivra"));
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileHelpersTest, StateFolderIsCreatedBelowXdgStateHome) {
  EXPECT_EQ(StateFolder(), Path("state/tests_core"));
  EXPECT_TRUE(fs::is_directory(Path("state/tests_core")));
}

// An unset or relative (invalid) XDG variable: the folder in HOME, with parents.
TEST_F(FileHelpersTest, PerUserFoldersFallBackToHome) {
  // Each row gives a folder getter, the variable it reads, the value to give that variable
  // (nullptr means unset) and the expected path below the scratch folder.
  const struct {
    std::string (*folder)();
    const char* variable;
    const char* value;
    const char* expected;
  } cases[] = {
      {AppDataFolder, "XDG_CONFIG_HOME", nullptr, "home/user/.config/tests_core"},
      {AppDataFolder, "XDG_CONFIG_HOME", "relative/config", "home/user/.config/tests_core"},
      {StateFolder, "XDG_STATE_HOME", nullptr, "home/user/.local/state/tests_core"},
      {StateFolder, "XDG_STATE_HOME", "relative/state", "home/user/.local/state/tests_core"},
  };
  // HOME is saved and put back at the end because setenv changes the environment of the whole test
  // process.
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", Path("home/user").c_str(), 1);
  for (const auto& c : cases) {
    // XDG paths must be absolute, so a relative value is treated as if the variable were unset.
    if (c.value)
      setenv(c.variable, c.value, 1);
    else
      unsetenv(c.variable);
    // home/user does not exist beforehand, so the fallback also has to create the .config or
    // .local parents.
    const std::string folder = c.folder();
    EXPECT_EQ(folder, Path(c.expected)) << c.variable;
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
  setenv("HOME", savedHome.c_str(), 1);
}

// A regular file where XDG_CONFIG_HOME points makes the folder impossible to create. The path is
// still returned, but nothing exists below it.
TEST_F(FileHelpersTest, AppDataFolderThatCannotBeMadeIsNotReported) {
  WriteFileBytes(Path("blocker"), "a file where a folder should be");
  setenv("XDG_CONFIG_HOME", Path("blocker").c_str(), 1);
  EXPECT_EQ(AppDataFolder(), Path("blocker/tests_core"));
  EXPECT_FALSE(fs::exists(Path("blocker/tests_core")));
}

struct PathCase {
  const char* input;
  const char* expected;
};

class AddTrailingBackslashTable : public ::testing::TestWithParam<PathCase> {};

// Appending is idempotent. An empty string stays empty rather than becoming the root, "/" stays
// "/", and UTF-8 bytes such as the "ä" pass through unchanged.
TEST_P(AddTrailingBackslashTable, AppendsTheNativeSeparatorOnce) {
  EXPECT_EQ(AddTrailingBackslash(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddTrailingBackslashTable,
                         ::testing::Values(PathCase{"", ""}, PathCase{"/", "/"},
                                           PathCase{"/home/photos", "/home/photos/"},
                                           PathCase{"/home/photos/", "/home/photos/"},
                                           PathCase{"photos", "photos/"},
                                           PathCase{"/home/b\xc3\xa4r", "/home/b\xc3\xa4r/"}));

class NormalizeFolderPathTable : public ::testing::TestWithParam<PathCase> {};

// NormalizeFolderPath edits its argument in place and returns that same string. It removes exactly
// one trailing slash: "/a/b//" becomes "/a/b/", and "//" becomes "/", but a lone "/" is kept as
// the root.
TEST_P(NormalizeFolderPathTable, DropsOneTrailingSlashButKeepsTheRoot) {
  std::string path = GetParam().input;
  std::string& result = NormalizeFolderPath(path);
  // Checking the address confirms the result is a reference to the argument, not a copy.
  EXPECT_EQ(&result, &path);
  EXPECT_EQ(path, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeFolderPathTable,
                         ::testing::Values(PathCase{"", ""}, PathCase{"/", "/"},
                                           PathCase{"/home/photos/", "/home/photos"},
                                           PathCase{"/home/photos", "/home/photos"},
                                           PathCase{"photos/", "photos"}, PathCase{"//", "/"},
                                           PathCase{"/a/b//", "/a/b/"}));

// --- strings ---------------------------------------------------------------

struct GroupCase {
  const char* digits;
  char separator;
  const char* expected;
};

class InsertThousandSeparatorsTable : public ::testing::TestWithParam<GroupCase> {};

TEST_P(InsertThousandSeparatorsTable, GroupsInThreesFromTheRight) {
  EXPECT_EQ(InsertThousandSeparators(GetParam().digits, GetParam().separator), GetParam().expected);
}

// Grouping counts characters, not numeric value. "abcdefg" with ' ' becomes "a bcd efg", and
// "-123" becomes "-,123" because the minus sign is grouped like a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertThousandSeparatorsTable,
    ::testing::Values(GroupCase{"1234", ',', "1,234"}, GroupCase{"1234", '.', "1.234"},
                      GroupCase{"1234567", ',', "1,234,567"}, GroupCase{"123", ',', "123"},
                      GroupCase{"12", ',', "12"}, GroupCase{"", ',', ""},
                      GroupCase{"123456", ',', "123,456"},
                      GroupCase{"1234567890", '\'', "1'234'567'890"},
                      // every character counts as a digit, a minus sign too
                      GroupCase{"-123", ',', "-,123"}, GroupCase{"abcdefg", ' ', "a bcd efg"}));

TEST(InsertThousandSeparators, WithoutSeparatorTakesTheLocalesFirstCharacter) {
  const QString group = QLocale::system().groupSeparator();
  // Only the first QChar of the locale's group separator is used, with ',' when the locale gives
  // none. toStdString yields UTF-8, so a non-ASCII separator becomes several bytes in the expected
  // string.
  const std::string sep = group.isEmpty() ? std::string(",") : QString(group.at(0)).toStdString();
  EXPECT_EQ(InsertThousandSeparators("1234567"), "1" + sep + "234" + sep + "567");
  EXPECT_EQ(InsertThousandSeparators("999"), "999");
}

TEST(ReplaceChar, ReplacesEveryOccurrenceAndKeepsTheLength) {
  EXPECT_EQ(ReplaceChar("C:\\Photos\\2024", '\\', '/'), "C:/Photos/2024");
  EXPECT_EQ(ReplaceChar("no match", 'x', 'y'), "no match");
  EXPECT_EQ(ReplaceChar("", 'a', 'b'), "");
  EXPECT_EQ(ReplaceChar("aaa", 'a', 'a'), "aaa");
}

// Expected shape: 36 characters, hyphens at positions 8, 13, 18 and 23, lower-case hex digits
// everywhere else, and no braces.
TEST(NewGuidName, IsLowerCaseEightFourFourFourTwelveWithoutBraces) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string name = NewGuidName();
    ASSERT_EQ(name.size(), 36u) << name;
    for (std::size_t j = 0; j < name.size(); ++j) {
      if (j == 8 || j == 13 || j == 18 || j == 23)
        EXPECT_EQ(name[j], '-') << name;
      else
        EXPECT_TRUE((name[j] >= '0' && name[j] <= '9') || (name[j] >= 'a' && name[j] <= 'f'))
            << name;
    }
    seen.insert(name);
  }
  // Twenty calls must give twenty distinct names; any repeat would shrink the set.
  EXPECT_EQ(seen.size(), 20u);
}

// --- WriteBufferToFile -----------------------------------------------------

TEST_F(FileHelpersTest, WriteBufferToFileCreatesAndReplaces) {
  const std::string path = Path("out.bin");
  // The length is passed explicitly, so the bytes after the embedded NUL must be written too.
  const std::string first = std::string("abc\0def", 7);
  EXPECT_EQ(WriteBufferToFile(path, first.data(), first.size()), 0);
  EXPECT_EQ(ReadFileBytes(path), first);
  // A shorter second write must truncate the file, leaving "xy" rather than "xyc\0def".
  EXPECT_EQ(WriteBufferToFile(path, "xy", 2), 0);
  EXPECT_EQ(ReadFileBytes(path), "xy");
  // A file written this way keeps its write bit, unlike the read-only copies made by
  // CopyFileMapped.
  EXPECT_TRUE(HasWriteBit(path));
}

// A settings file that cannot be written whole stays as it was; one that is
// a link into a folder of dotfiles stays a link.
TEST_F(FileHelpersTest, WriteBufferToFileKeepsTheOldFileOnAFullDiskAndFollowsLinks) {
  WriteFileBytes(Path("kivra.xml"), "<Sections/>");
  {
    // While this scope lasts, files are capped at 1000 bytes. The 5000-byte write then fails with
    // EFBIG, and the file afterwards shows the old contents were never replaced by a part-written
    // one.
    test::FileSizeLimit disk(1000);
    const std::string big(5000, 'x');
    EXPECT_EQ(WriteBufferToFile(Path("kivra.xml"), big.data(), big.size()), EFBIG);
  }
  EXPECT_EQ(ReadFileBytes(Path("kivra.xml")), "<Sections/>");
  fs::create_directory(Path("dotfiles"));
  WriteFileBytes(Path("dotfiles/kivra.xml"), "old");
  // The write goes through the link: linked.xml must still be a link afterwards, and its target
  // must hold the new bytes.
  fs::create_symlink(Path("dotfiles/kivra.xml"), Path("linked.xml"));
  EXPECT_EQ(WriteBufferToFile(Path("linked.xml"), "new", 3), 0);
  EXPECT_TRUE(fs::is_symlink(Path("linked.xml")));
  EXPECT_EQ(ReadFileBytes(Path("dotfiles/kivra.xml")), "new");
}

TEST_F(FileHelpersTest, WriteBufferToFileWithNoBytesMakesAnEmptyFile) {
  // A null buffer is accepted when the length is zero and yields an empty file; with a non-zero
  // length the same null pointer gives EINVAL.
  EXPECT_EQ(WriteBufferToFile(Path("empty"), nullptr, 0), 0);
  EXPECT_TRUE(fs::exists(Path("empty")));
  EXPECT_EQ(fs::file_size(Path("empty")), 0u);
}

TEST_F(FileHelpersTest, WriteBufferToFileReportsErrorCodes) {
  EXPECT_EQ(WriteBufferToFile(Path("missing/out.bin"), "x", 1), ENOENT);
  fs::create_directory(Path("folder"));
  EXPECT_EQ(WriteBufferToFile(Path("folder"), "x", 1), EISDIR);
  WriteFileBytes(Path("readonly"), "old");
  // Only read bits remain, so the write fails with EACCES and the old contents stay.
  fs::permissions(Path("readonly"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(WriteBufferToFile(Path("readonly"), "new", 3), EACCES);
  EXPECT_EQ(ReadFileBytes(Path("readonly")), "old");
  EXPECT_EQ(WriteBufferToFile(Path("null"), nullptr, 5), EINVAL);
}

// --- ExtractBinaryResource (test resources in test_resources.qrc) -----------

TEST_F(FileHelpersTest, ExtractBinaryResourceWritesTheResourceBytes) {
  const std::string path = Path("resource.bin");
  // Resource 90001 holds 24 bytes, including a NUL and 0xff, so the extraction must be binary and
  // exact in length.
  EXPECT_EQ(ExtractBinaryResource(path, 90001), 0);
  EXPECT_EQ(ReadFileBytes(path), std::string("Kivra test resource\n\x00\x01\x02\xff", 24));
}

TEST_F(FileHelpersTest, ExtractBinaryResourceFailsForMissingOrEmptyResources) {
  // A missing resource gives ENOENT and an empty one gives ENODATA; in neither case is a file,
  // empty or not, left behind.
  EXPECT_EQ(ExtractBinaryResource(Path("none.bin"), 4), ENOENT);
  EXPECT_FALSE(fs::exists(Path("none.bin")));
  EXPECT_EQ(ExtractBinaryResource(Path("empty.bin"), 90002), ENODATA);
  EXPECT_FALSE(fs::exists(Path("empty.bin")));
  // A good resource into a missing folder also gives ENOENT, the same code as a missing resource.
  EXPECT_EQ(ExtractBinaryResource(Path("missing/x.bin"), 90001), ENOENT);
}

// --- CopyFileMapped --------------------------------------------------------

class CopyFileMappedTest : public test::TempDirTest {
 protected:
  // The copy lock path is process-wide, so it is pointed into the scratch folder here and restored
  // in TearDown.
  void SetUp() override {
    TempDirTest::SetUp();
    // Each test holds its own lock file, so test programs running side by side
    // never take each other's lock.
    SetCopyLockPath(Path("kivra_file.lock"));
  }
  void TearDown() override {
    SetCopyLockPath(previousLock_);
    TempDirTest::TearDown();
  }
  // Member initialisers run in the constructor, before SetUp, so this captures the path as it was
  // before the test changed it.
  std::string previousLock_ = CopyLockPath();
};

TEST_F(CopyFileMappedTest, CopiesTheBytesIntoAReadOnlyFile) {
  WriteFileBytes(Path("a.jpg"), "picture bytes");
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "picture bytes");
  // Every copy ends read-only, while the source keeps its own write bit.
  EXPECT_FALSE(HasWriteBit(Path("b.jpg")));
  EXPECT_TRUE(HasWriteBit(Path("a.jpg")));
}

TEST_F(CopyFileMappedTest, CopiesAMultiMegabyteFileWhole) {
  // 5 MiB plus 123 bytes makes the size not a multiple of the page size. The i*7919>>3 pattern
  // makes misplaced or repeated chunks show up as differences.
  std::string bytes(5 * 1024 * 1024 + 123, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  WriteFileBytes(Path("big.tif"), bytes);
  ASSERT_EQ(CopyFileMapped(Path("big.tif"), Path("copy.tif")), 0);
  EXPECT_EQ(fs::file_size(Path("copy.tif")), bytes.size());
  // The strings are compared with == rather than EXPECT_EQ, so a mismatch does not print megabytes
  // into the report.
  EXPECT_TRUE(ReadFileBytes(Path("copy.tif")) == bytes);
}

TEST_F(CopyFileMappedTest, EmptySourceGivesZeroAndMakesNothing) {
  WriteFileBytes(Path("empty.png"), "");
  // An empty source counts as success but creates no destination at all.
  EXPECT_EQ(CopyFileMapped(Path("empty.png"), Path("copy.png")), 0);
  EXPECT_FALSE(fs::exists(Path("copy.png")));
}

TEST_F(CopyFileMappedTest, MissingSourceGivesNotFound) {
  EXPECT_EQ(CopyFileMapped(Path("missing.png"), Path("copy.png")), ENOENT);
  // This also pins the numeric value the code has on this platform.
  EXPECT_EQ(ENOENT, 2);
  EXPECT_FALSE(fs::exists(Path("copy.png")));
}

TEST_F(CopyFileMappedTest, FolderAsSourceOrDestinationGivesAnError) {
  fs::create_directory(Path("folder.png"));
  // A folder at either end gives EISDIR; a missing destination folder gives ENOENT.
  EXPECT_EQ(CopyFileMapped(Path("folder.png"), Path("copy.png")), EISDIR);
  WriteFileBytes(Path("a.png"), "x");
  EXPECT_EQ(CopyFileMapped(Path("a.png"), Path("folder.png")), EISDIR);
  EXPECT_EQ(CopyFileMapped(Path("a.png"), Path("missing/copy.png")), ENOENT);
}

TEST_F(CopyFileMappedTest, CopyOntoItselfLeavesTheFileAlone) {
  WriteFileBytes(Path("a.jpg"), "precious");
  // The same path, or a hard link sharing the source's inode, is refused with EBUSY. Comparing
  // path strings alone would miss the hard link.
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("a.jpg")), EBUSY);
  fs::create_hard_link(Path("a.jpg"), Path("link.jpg"));
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("link.jpg")), EBUSY);
  EXPECT_EQ(ReadFileBytes(Path("a.jpg")), "precious");
}

TEST_F(CopyFileMappedTest, CopyOntoAnEarlierCopyIsDeniedEvenForRoot) {
  WriteFileBytes(Path("a.jpg"), "first");
  ASSERT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  WriteFileBytes(Path("a.jpg"), "second");
  // The earlier copy is read-only. Root is allowed by the kernel to write regardless of mode bits,
  // so for this to hold under root the refusal must come from the function itself.
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), EACCES);
  EXPECT_EQ(EACCES, 13);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "first");
}

TEST_F(CopyFileMappedTest, ReplacesAWritableDestinationAndMakesItReadOnly) {
  WriteFileBytes(Path("a.jpg"), "new");
  WriteFileBytes(Path("b.jpg"), "an older and longer file");
  // The longer old contents are cut down to "new", and the replaced file also ends read-only.
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "new");
  EXPECT_FALSE(HasWriteBit(Path("b.jpg")));
}

TEST_F(CopyFileMappedTest, CopyCarriesTheAccessAndModificationTimes) {
  WriteFileBytes(Path("a.jpg"), "timed");
  // utimensat takes the access time first and the modification time second; the nanoseconds check
  // that the copy keeps full precision.
  const struct timespec times[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path("a.jpg").c_str(), times, 0), 0);
  ASSERT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  struct stat st {};
  ASSERT_EQ(::stat(Path("b.jpg").c_str(), &st), 0);
  EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_atim.tv_nsec, 123456789);
  EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
}

TEST_F(CopyFileMappedTest, KeepLeavesATakenNameAloneAndCopiesNothing) {
  WriteFileBytes(Path("a.jpg"), "ours");
  WriteFileBytes(Path("b.jpg"), "another program's");
  fs::create_symlink(Path("nowhere.jpg"), Path("link.jpg"));
  // With Keep, any existing name counts as taken, even a dangling link. The result is EEXIST, and
  // the link's target nowhere.jpg is never created.
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg"), ExistingFile::Keep), EEXIST);
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("link.jpg"), ExistingFile::Keep), EEXIST);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "another program's");
  EXPECT_FALSE(fs::exists(Path("nowhere.jpg")));
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("c.jpg"), ExistingFile::Keep), 0);
  EXPECT_EQ(ReadFileBytes(Path("c.jpg")), "ours");
  EXPECT_FALSE(HasWriteBit(Path("c.jpg")));
}

TEST_F(CopyFileMappedTest, CopyCutShortByAFullDiskLeavesNothing) {
  WriteFileBytes(Path("a.jpg"), std::string(300000, 'j'));
  WriteFileBytes(Path("old.jpg"), "an earlier copy");
  {
    test::FileSizeLimit disk(100000);
    // A 300000-byte copy under a 100000-byte cap fails with EFBIG. Neither a fresh destination nor
    // an existing one is left part-written.
    EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), EFBIG);
    EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("old.jpg")), EFBIG);
  }
  EXPECT_FALSE(fs::exists(Path("b.jpg")));
  EXPECT_EQ(ReadFileBytes(Path("old.jpg")), "an earlier copy");
  // dir_ is the fixture's scratch folder. No file starting with TempFilePrefix may remain after
  // the failed copies.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_FALSE(entry.path().filename().string().starts_with(TempFilePrefix)) << entry.path();
}

// --- the copy lock ---------------------------------------------------------

// True once /proc/locks shows someone waiting for the lock file; false when
// the copy ended without waiting.
bool WaitsForTheLock(const std::string& lockPath, std::future<int>& copy) {
  // /proc/locks names a locked file as major:minor:inode, and a line containing "->" is a request
  // blocked waiting. So the inode, framed by ':' and ' ', identifies waiters on this particular
  // lock file.
  struct stat st {};
  // With no lock file, nobody can be waiting for it.
  if (::stat(lockPath.c_str(), &st) != 0) return false;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (;;) {
    // If the copy has already finished, it never blocked; returning false here makes the test fail
    // instead of polling forever.
    if (copy.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return false;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
        return true;
    // This busy-polls without any timeout, relying on the copy either blocking or ending.
    std::this_thread::yield();
  }
}

TEST_F(CopyFileMappedTest, SecondCopyWaitsForTheCopyOfAnotherProcess) {
  WriteFileBytes(Path("a.jpg"), "bytes");
  // The child reports through "ready" once it holds the lock, and waits on "release" before
  // letting it go.
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  // The lock is taken in a forked process, to show that the lock holds across processes and not
  // just across threads.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other program, in the middle of its copy.
    CopyLock lock;
    // 'y' is sent only if Acquire returned 0; the parent asserts on it before starting the copy.
    const char ok = lock.Acquire() == 0 ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    char go;
    (void)!::read(release[0], &go, 1);
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  // The copy runs on its own thread, so this thread can watch it block.
  std::future<int> copy = std::async(
      std::launch::async, [this] { return CopyFileMapped(Path("a.jpg"), Path("b.jpg")); });
  EXPECT_TRUE(WaitsForTheLock(CopyLockPath(), copy));
  // While the child still holds the lock, the copy must not have written anything.
  EXPECT_FALSE(fs::exists(Path("b.jpg")));
  (void)!::write(release[1], "g", 1);
  // Once released, the waiting copy goes ahead and succeeds.
  EXPECT_EQ(copy.get(), 0);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "bytes");
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child is reaped and all four pipe ends are closed.
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(CopyFileMappedTest, LockFileIsNeverOpenedThroughALink) {
  WriteFileBytes(Path("a.jpg"), "bytes");
  fs::create_symlink(Path("planted"), Path("kivra_file.lock"));
  // With a link planted at the lock path, the copy fails with ELOOP, the error for a refused
  // symlink. It neither creates the link's target nor copies the file.
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), ELOOP);
  EXPECT_FALSE(fs::exists(Path("planted")));
  EXPECT_FALSE(fs::exists(Path("b.jpg")));
}

TEST_F(CopyFileMappedTest, LockFileIsReadableAndWritableByItsUserWhateverTheUmask) {
  WriteFileBytes(Path("a.jpg"), "bytes");
  // A umask of 0777 strips every permission bit from a newly created file, so the 0600 mode
  // checked below must be set by the code itself.
  const mode_t previous = ::umask(0777);
  const int first = CopyFileMapped(Path("a.jpg"), Path("b.jpg"));
  ::umask(previous);
  EXPECT_EQ(first, 0);
  struct stat st {};
  ASSERT_EQ(::stat(Path("kivra_file.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A second copy shows the lock file made under that umask can be opened again.
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("c.jpg")), 0);
}

// Only a private folder of the user's own holds the lock: nobody else can
// plant a link there or take the lock away.
TEST_F(CopyFileMappedTest, DefaultLockLivesInAFolderOnlyItsUserCanReach) {
  // XDG_RUNTIME_DIR is process-wide; it is saved here and restored, or unset again, at the end.
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string previousRuntime = saved ? saved : "";
  fs::create_directory(Path("runtime"));
  fs::permissions(Path("runtime"), fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory(Path("shared"));
  // Only the owner-only runtime folder is used. A world-writable folder, a relative path and an
  // unset variable all fall back to /tmp/kivra-<euid>.
  fs::permissions(Path("shared"), fs::perms::all, fs::perm_options::replace);
  const std::string fallback = "/tmp/kivra-" + std::to_string(::geteuid()) + "/kivra_file.lock";
  const struct {
    std::string runtime;
    std::string lock;
  } cases[] = {
      {Path("runtime"), Path("runtime") + "/kivra_file.lock"},
      {Path("shared"), fallback},
      {"relative/folder", fallback},
      {"", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runtime);
    if (c.runtime.empty())
      ::unsetenv("XDG_RUNTIME_DIR");
    else
      ::setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
    EXPECT_EQ(DefaultCopyLockPath(), c.lock);
  }
  struct stat st {};
  // lstat does not follow links, so S_ISDIR fails if the fallback folder is a symlink. The folder
  // must also have no group or other permission bits.
  ASSERT_EQ(::lstat(fs::path(fallback).parent_path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0077, 0u);
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace kivra
