// File, path and string helpers.

#include "core/file_helpers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocale>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

class FileHelpersTest : public test::TempDirTest {};

bool HasWriteBit(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// --- names and folders -----------------------------------------------------

TEST_F(FileHelpersTest, ExecutableBaseNameIsTheProgramFileWithoutFolder) {
  EXPECT_EQ(ExecutableBaseName(), "tests_core");
  SetExecutableBaseName("kivra");
  EXPECT_EQ(ExecutableBaseName(), "kivra");
  SetExecutableBaseName("");
  EXPECT_EQ(ExecutableBaseName(), "tests_core");
}

TEST(ExecutableNameFromPath, DropsFolderExtensionAndTheDeletedMark) {
  EXPECT_EQ(ExecutableNameFromPath("/usr/bin/kivra"), "kivra");
  EXPECT_EQ(ExecutableNameFromPath("/opt/kivra/bin/kivra-cli"), "kivra-cli");
  EXPECT_EQ(ExecutableNameFromPath("/home/me/build/kivra (deleted)"), "kivra");
  EXPECT_EQ(ExecutableNameFromPath("/tmp/tool.bin"), "tool");
}

TEST_F(FileHelpersTest, AppDataFolderIsCreatedBelowXdgConfigHome) {
  const std::string expected = Path("config/tests_core");
  EXPECT_EQ(AppDataFolder(), expected);
  EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(FileHelpersTest, AppDataFolderFollowsTheSharedProgramName) {
  SetExecutableBaseName("kivra");
  const std::string folder = AppDataFolder();
  SetExecutableBaseName("");
  EXPECT_EQ(folder, Path("config/kivra"));
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileHelpersTest, AppDataFolderFallsBackToDotConfigInHomeWithParents) {
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", Path("home/user").c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  const std::string folder = AppDataFolder();
  setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(folder, Path("home/user/.config/tests_core"));
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileHelpersTest, RelativeXdgConfigHomeIsIgnored) {
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", Path("home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  const std::string folder = AppDataFolder();
  setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(folder, Path("home/.config/tests_core"));
}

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

TEST_P(NormalizeFolderPathTable, DropsOneTrailingSlashButKeepsTheRoot) {
  std::string path = GetParam().input;
  std::string& result = NormalizeFolderPath(path);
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
  EXPECT_EQ(seen.size(), 20u);
}

// --- WriteBufferToFile -----------------------------------------------------

TEST_F(FileHelpersTest, WriteBufferToFileCreatesAndReplaces) {
  const std::string path = Path("out.bin");
  const std::string first = std::string("abc\0def", 7);
  EXPECT_EQ(WriteBufferToFile(path, first.data(), first.size()), 0);
  EXPECT_EQ(ReadFileBytes(path), first);
  EXPECT_EQ(WriteBufferToFile(path, "xy", 2), 0);
  EXPECT_EQ(ReadFileBytes(path), "xy");
  EXPECT_TRUE(HasWriteBit(path));
}

TEST_F(FileHelpersTest, WriteBufferToFileWithNoBytesMakesAnEmptyFile) {
  EXPECT_EQ(WriteBufferToFile(Path("empty"), nullptr, 0), 0);
  EXPECT_TRUE(fs::exists(Path("empty")));
  EXPECT_EQ(fs::file_size(Path("empty")), 0u);
}

TEST_F(FileHelpersTest, WriteBufferToFileReportsErrorCodes) {
  EXPECT_EQ(WriteBufferToFile(Path("missing/out.bin"), "x", 1), ENOENT);
  fs::create_directory(Path("folder"));
  EXPECT_EQ(WriteBufferToFile(Path("folder"), "x", 1), EISDIR);
  WriteFileBytes(Path("readonly"), "old");
  fs::permissions(Path("readonly"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(WriteBufferToFile(Path("readonly"), "new", 3), EACCES);
  EXPECT_EQ(ReadFileBytes(Path("readonly")), "old");
  EXPECT_EQ(WriteBufferToFile(Path("null"), nullptr, 5), EINVAL);
}

// --- ExtractBinaryResource (test resources in test_resources.qrc) -----------

TEST_F(FileHelpersTest, ExtractBinaryResourceWritesTheResourceBytes) {
  const std::string path = Path("resource.bin");
  EXPECT_EQ(ExtractBinaryResource(path, 90001), 0);
  EXPECT_EQ(ReadFileBytes(path), std::string("Kivra test resource\n\x00\x01\x02\xff", 24));
}

TEST_F(FileHelpersTest, ExtractBinaryResourceFailsForMissingOrEmptyResources) {
  EXPECT_EQ(ExtractBinaryResource(Path("none.bin"), 4), ENOENT);
  EXPECT_FALSE(fs::exists(Path("none.bin")));
  EXPECT_EQ(ExtractBinaryResource(Path("empty.bin"), 90002), ENODATA);
  EXPECT_FALSE(fs::exists(Path("empty.bin")));
  EXPECT_EQ(ExtractBinaryResource(Path("missing/x.bin"), 90001), ENOENT);
}

// --- CopyFileMapped --------------------------------------------------------

class CopyFileMappedTest : public test::TempDirTest {
 protected:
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
  std::string previousLock_ = CopyLockPath();
};

TEST_F(CopyFileMappedTest, CopiesTheBytesIntoAReadOnlyFile) {
  WriteFileBytes(Path("a.jpg"), "picture bytes");
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "picture bytes");
  EXPECT_FALSE(HasWriteBit(Path("b.jpg")));
  EXPECT_TRUE(HasWriteBit(Path("a.jpg")));
}

TEST_F(CopyFileMappedTest, CopiesAMultiMegabyteFileWhole) {
  std::string bytes(5 * 1024 * 1024 + 123, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  WriteFileBytes(Path("big.tif"), bytes);
  ASSERT_EQ(CopyFileMapped(Path("big.tif"), Path("copy.tif")), 0);
  EXPECT_EQ(fs::file_size(Path("copy.tif")), bytes.size());
  EXPECT_TRUE(ReadFileBytes(Path("copy.tif")) == bytes);
}

TEST_F(CopyFileMappedTest, EmptySourceGivesZeroAndMakesNothing) {
  WriteFileBytes(Path("empty.png"), "");
  EXPECT_EQ(CopyFileMapped(Path("empty.png"), Path("copy.png")), 0);
  EXPECT_FALSE(fs::exists(Path("copy.png")));
}

TEST_F(CopyFileMappedTest, MissingSourceGivesNotFound) {
  EXPECT_EQ(CopyFileMapped(Path("missing.png"), Path("copy.png")), ENOENT);
  EXPECT_EQ(ENOENT, 2);
  EXPECT_FALSE(fs::exists(Path("copy.png")));
}

TEST_F(CopyFileMappedTest, FolderAsSourceOrDestinationGivesAnError) {
  fs::create_directory(Path("folder.png"));
  EXPECT_EQ(CopyFileMapped(Path("folder.png"), Path("copy.png")), EISDIR);
  WriteFileBytes(Path("a.png"), "x");
  EXPECT_EQ(CopyFileMapped(Path("a.png"), Path("folder.png")), EISDIR);
  EXPECT_EQ(CopyFileMapped(Path("a.png"), Path("missing/copy.png")), ENOENT);
}

TEST_F(CopyFileMappedTest, CopyOntoItselfLeavesTheFileAlone) {
  WriteFileBytes(Path("a.jpg"), "precious");
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("a.jpg")), EBUSY);
  fs::create_hard_link(Path("a.jpg"), Path("link.jpg"));
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("link.jpg")), EBUSY);
  EXPECT_EQ(ReadFileBytes(Path("a.jpg")), "precious");
}

TEST_F(CopyFileMappedTest, CopyOntoAnEarlierCopyIsDeniedEvenForRoot) {
  WriteFileBytes(Path("a.jpg"), "first");
  ASSERT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  WriteFileBytes(Path("a.jpg"), "second");
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), EACCES);
  EXPECT_EQ(EACCES, 13);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "first");
}

TEST_F(CopyFileMappedTest, ReplacesAWritableDestinationAndMakesItReadOnly) {
  WriteFileBytes(Path("a.jpg"), "new");
  WriteFileBytes(Path("b.jpg"), "an older and longer file");
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
  EXPECT_EQ(ReadFileBytes(Path("b.jpg")), "new");
  EXPECT_FALSE(HasWriteBit(Path("b.jpg")));
}

TEST_F(CopyFileMappedTest, CopyCarriesTheAccessAndModificationTimes) {
  WriteFileBytes(Path("a.jpg"), "timed");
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

TEST_F(CopyFileMappedTest, SecondCopyInThisProcessFailsAtOnceWhileTheLockIsHeld) {
  WriteFileBytes(Path("a.jpg"), "bytes");
  const int holder = ::open(CopyLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), ErrorAlreadyExists);
  EXPECT_EQ(ErrorAlreadyExists, 183);
  EXPECT_FALSE(fs::exists(Path("b.jpg")));
  ::close(holder);
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
}

TEST_F(CopyFileMappedTest, LockHeldByAnotherProcessFailsAndIsReleasedWhenItDies) {
  WriteFileBytes(Path("a.jpg"), "bytes");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const std::string lockPath = CopyLockPath();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other copy of the program: takes the lock, says so, and waits to be killed.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0666);
    const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(ok, 'y');
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), ErrorAlreadyExists);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(CopyFileMapped(Path("a.jpg"), Path("b.jpg")), 0);
}

TEST(CopyLockPath, EmptyPathRestoresTheMachineWideLockFile) {
  const std::string previous = CopyLockPath();
  SetCopyLockPath("");
  EXPECT_EQ(CopyLockPath(), "/tmp/kivra_file.lock");
  SetCopyLockPath(previous);
}

}  // namespace
}  // namespace kivra
