// SPDX-License-Identifier: GPL-3.0-or-later
// The debug log's file: appended line by line, never past its limit.

#include "core/bounded_log_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

class BoundedLogFileTest : public test::TempDirTest {};

// A line already in the file stays ahead of the new ones. A file the log creates itself gets mode
// 0600, so only its owner can read and write it.
TEST_F(BoundedLogFileTest, AppendsToWhatIsThereOnlyItsUserReadsIt) {
  test::WriteFileBytes(Path("log"), "from before\n");
  {
    BoundedLogFile log(Path("log"), 100);
    EXPECT_TRUE(log.Append("one"));
    EXPECT_TRUE(log.Append("two"));
    // Read while open: every line is flushed as it comes.
    EXPECT_EQ(ReadFileBytes(Path("log")), "from before\none\ntwo\n");
  }
  BoundedLogFile fresh(Path("fresh"), 100);
  EXPECT_TRUE(fresh.Append("x"));
  EXPECT_EQ(fs::status(Path("fresh")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// With a 10-byte limit each line takes five bytes with its newline. aaaa and bbbb fill the file;
// cccc moves them to log.1 and starts a new log. eeee does the same again, so aaaa and bbbb are
// gone. A line longer than the limit is cut to nine characters so that it fits with its newline.
TEST_F(BoundedLogFileTest, ALineThatWouldPassTheLimitStartsANewFileKeepingOneOlder) {
  BoundedLogFile log(Path("log"), 10);
  for (const char* line : {"aaaa", "bbbb", "cccc", "dddd", "eeee"}) EXPECT_TRUE(log.Append(line));
  EXPECT_EQ(ReadFileBytes(Path("log")), "eeee\n");
  EXPECT_EQ(ReadFileBytes(Path("log.1")), "cccc\ndddd\n");
  EXPECT_TRUE(log.Append("a line far longer than ten"));
  EXPECT_EQ(ReadFileBytes(Path("log")), "a line fa\n");
  EXPECT_EQ(ReadFileBytes(Path("log.1")), "eeee\n");
}

TEST_F(BoundedLogFileTest, AFolderItCannotWriteInIsReported) {
  BoundedLogFile log(Path("missing/log"), 100);
  EXPECT_FALSE(log.Append("lost"));
}

}  // namespace
}  // namespace kivra
