// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's debug log takes the image libraries' messages.

#include "app/debug_log.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include "test_support.h"

namespace kivra {
namespace {

// Each test gets its own folder; Path names files inside it.
class DebugLogTest : public test::TempDirTest {};

TEST_F(DebugLogTest, TakesTheLibrariesMessagesEscapedWhileItLives) {
  EXPECT_EQ(DebugLogPath(), Path("state/tests_app/kivra-debug.log"));
  {
    DebugLog log(Path("debug.log"));
    // While the log lives, a libtiff warning must reach the file and nothing on stderr.
    testing::internal::CaptureStderr();
    TIFFWarning("TIFFReadDirectory", "odd\ntag %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  // The log is gone, so this warning must not reach the file.
  TIFFWarning("TIFFReadDirectory", "after the log");
  const std::string text = test::ReadFileBytes(Path("debug.log"));
  // The first line is the log's start line.
  const auto firstEnd = text.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  EXPECT_NE(text.substr(0, firstEnd).find(" started"), std::string::npos) << text;
  // The second line has a 23-character timestamp, then the message with its newline escaped and %d
  // filled in; nothing may follow it.
  const std::string second = text.substr(firstEnd + 1);
  // "2026-12-15T14:30:00.123 libtiff: ..."
  EXPECT_EQ(second.substr(23), " libtiff: TIFFReadDirectory: odd\\ntag 7\n") << text;
}

}  // namespace
}  // namespace kivra
