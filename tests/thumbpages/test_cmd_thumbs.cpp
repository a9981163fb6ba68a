// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli thumbs and profiles: options, profile choice, pages made.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli.h"
#include "core/fi_bitmap.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "thumb_fixtures.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

// Every test starts with three 30 x 20 solid pictures in "in" and two saved profiles: the default
// one and "Small", a copy of it with only the name, the 320 x 240 size and a one-row, two-column
// grid changed.
class CmdThumbsTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories(Path("in"));
    for (int i = 0; i < 3; ++i)
      test::WriteSolidPicture(Path("in/p" + std::to_string(i) + ".png"), 30, 20, 0x204080);
    TProfileObject small = DefaultProfile();
    small.Name = "Small";
    small.Width = 320;
    small.Height = 240;
    small.Rows = 1;
    small.Cols = 2;
    SaveAllProfiles({DefaultProfile(), small});
  }
};

// Each case must throw cli::UsageError whose text contains the reason; a call that returns instead
// is recorded as a failure and the loop goes on to the next case.
TEST_F(CmdThumbsTest, BadOptionsAreUsageErrorsBeforeAnyWork) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{Path("in")}, "-o OUTPUT_BASE"},
      {{"-o", Path("out/sheet"), "-f", "webp", Path("in")}, "bmp, gif, jpg, png, tga, tif"},
      {{"-o", Path("out/sheet"), "-p", "Nope", Path("in")}, "'Default', 'Small'"},
      {{"-o", Path("out/sheet")}, "no files"},
      {{"-o", Path("out/sheet"), Path("empty")}, "no pictures found"},
  };
  // The folder exists but holds nothing, so the last case fails for lack of pictures rather than
  // for a missing path.
  fs::create_directories(Path("empty"));
  for (const auto& c : cases) {
    try {
      cli::RunCommand("thumbs", c.args);
      ADD_FAILURE() << "no usage error for " << c.reason;
    } catch (const cli::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // No case may leave an output folder behind, so every check has to run before anything is
  // written.
  EXPECT_FALSE(fs::exists(Path("out")));
}

// Three pictures on Small's two cells per page make exactly two pages, named by the base name plus
// "-1", "-2" and the format's extension.
TEST_F(CmdThumbsTest, NamedProfileFormatAndBaseNameMakeThePages) {
  EXPECT_EQ(
      cli::RunCommand("thumbs", {"-o", Path("out/sheet"), "-f", "PNG", "-p", "Small", Path("in")}),
      cli::ExitOk);
  EXPECT_TRUE(fs::exists(Path("out/sheet-1.png")));
  EXPECT_TRUE(fs::exists(Path("out/sheet-2.png")));
  EXPECT_FALSE(fs::exists(Path("out/sheet-3.png")));
  FiBitmap page(FreeImage_Load(FIF_PNG, Path("out/sheet-1.png").c_str(), 0));
  ASSERT_TRUE(page);
  // A width of 320 shows that "-p Small" was honoured rather than the default's 1024.
  EXPECT_EQ(FreeImage_GetWidth(page.get()), 320u);

  // The usual long names of the page formats.
  EXPECT_EQ(cli::RunCommand("thumbs", {"-o", Path("long/sheet"), "-f", "tiff", Path("in/p0.png")}),
            cli::ExitOk);
  // "tiff" writes a ".tif" file; FreeImage_GetFileType reads the file's signature, so the content
  // is checked as well as the name.
  EXPECT_EQ(FreeImage_GetFileType(Path("long/sheet-1.tif").c_str(), 0), FIF_TIFF);
  EXPECT_EQ(cli::RunCommand("thumbs", {"-o", Path("long/sheet"), "-f", "JPEG", Path("in/p0.png")}),
            cli::ExitOk);
  EXPECT_EQ(FreeImage_GetFileType(Path("long/sheet-1.jpg").c_str(), 0), FIF_JPEG);

  // The active profile and JPEG by default; a bare folder gets the default base name.
  EXPECT_EQ(cli::RunCommand("thumbs", {"-o", Path("plain") + "/", Path("in/p0.png")}), cli::ExitOk);
  // An output ending in "/" gets the base name "!index", JPEG pages and the default profile's
  // width of 1024.
  FiBitmap jpeg(FreeImage_Load(FIF_JPEG, Path("plain/!index-1.jpg").c_str(), 0));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(FreeImage_GetWidth(jpeg.get()), 1024u);
}

TEST_F(CmdThumbsTest, ProfilesListsTheActiveOneFirstAndMarked) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(cli::RunCommand("profiles", {}), cli::ExitOk);
  const std::string out = testing::internal::GetCapturedStdout();
  // The active profile is prefixed with "* " and the others with two spaces; the trailing space
  // keeps the search from matching a longer name.
  const size_t active = out.find("* Default ");
  const size_t other = out.find("  Small ");
  ASSERT_NE(active, std::string::npos) << out;
  ASSERT_NE(other, std::string::npos) << out;
  EXPECT_LT(active, other);
  EXPECT_NE(out.find("320 x 240, 1 rows x 2 columns"), std::string::npos) << out;
  // "profiles" takes "thumbs" as an argument, as below, but refuses an unknown one.
  EXPECT_THROW(cli::RunCommand("profiles", {"nothing"}), cli::UsageError);

  // A hand-edited name cannot steer the terminal.
  TProfileObject evil = DefaultProfile();
  // The name carries an ESC ] ... BEL sequence, which terminals take as a window title command.
  evil.Name = "Evil\033]0;owned\a";
  SaveAllProfiles({evil});
  testing::internal::CaptureStdout();
  EXPECT_EQ(cli::RunCommand("profiles", {"thumbs"}), cli::ExitOk);
  const std::string escaped = testing::internal::GetCapturedStdout();
  // The listing must show the control characters as backslash escapes and keep no raw ESC or BEL
  // byte.
  EXPECT_NE(escaped.find("* Evil\\033]0;owned\\a "), std::string::npos) << escaped;
  EXPECT_EQ(escaped.find_first_of("\033\a"), std::string::npos) << escaped;
}

}  // namespace
}  // namespace kivra
