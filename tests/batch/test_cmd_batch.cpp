// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli convert, rotate, flip and resize: options, output folder, results.

#include <filesystem>

#include "batch_fixture.h"
#include "cli/cli.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;

// Two PNG sources with swapped sides, 20 x 10 and 10 x 20, so that a resize by longest side is
// checked in both orientations.
class CmdBatchTest : public BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    fs::create_directories(Path("in"));
    WritePattern(Path("in/wide.png"), FIF_PNG, 20, 10);
    WritePattern(Path("in/tall.png"), FIF_PNG, 10, 20);
  }
};

struct UsageCase {
  const char* name;
  std::vector<std::string> args;  // command first
  const char* reason;             // part of the message
};

// Each row keeps the fixture's SetUp, so the input folder holds both pictures before the command
// is run.
class CmdBatchUsageTest : public CmdBatchTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CmdBatchUsageTest, BadOptionsAreUsageErrorsBeforeAnyWork) {
  const UsageCase& c = GetParam();
  // The command word is split off. The input folder is then appended last, after the row's
  // options.
  std::vector<std::string> args(c.args.begin() + 1, c.args.end());
  args.push_back(Path("in"));
  for (auto& arg : args)
    if (arg == "OUT") arg = Path("out");
  try {
    // Any return counts as a failure, whatever the exit code, because a usage error must be
    // thrown.
    cli::RunCommand(c.args[0], args);
    FAIL() << "no usage error";
  } catch (const cli::UsageError& e) {
    // Only part of the message is matched. For example, the unknown-format row expects the message
    // to list known names starting with "jpg, ".
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
  // The folder is absent afterwards, which shows the options are checked before the output folder
  // is created.
  EXPECT_FALSE(fs::exists(Path("out")));
}

// The command line refuses values that MakeBatchRequest would clamp or round, such as --angle
// 12.25 or --percent 4. Here they are usage errors, not quietly changed settings.
INSTANTIATE_TEST_SUITE_P(
    Options, CmdBatchUsageTest,
    ::testing::Values(
        UsageCase{"NoOutputFolder", {"convert", "-f", "png"}, "output folder"},
        UsageCase{"UnknownFormat", {"convert", "-o", "OUT", "-f", "xyz"}, "jpg, "},
        UsageCase{"QualityAbove100", {"convert", "-o", "OUT", "-q", "101"}, "--quality"},
        UsageCase{"NoAngle", {"rotate", "-o", "OUT"}, "--angle"},
        UsageCase{"AngleOutOfRange", {"rotate", "-o", "OUT", "--angle", "360.1"}, "--angle"},
        UsageCase{"AngleTwoDecimals", {"rotate", "-o", "OUT", "--angle", "12.25"}, "decimal"},
        UsageCase{"BothFlips", {"flip", "-o", "OUT", "--vertical", "--horizontal"}, "one of"},
        UsageCase{"NoResizeMethod", {"resize", "-o", "OUT"}, "exactly one"},
        UsageCase{"BothResizeMethods",
                  {"resize", "-o", "OUT", "--percent", "50", "--longest", "64"},
                  "exactly one"},
        UsageCase{"PercentBelow5", {"resize", "-o", "OUT", "--percent", "4"}, "--percent"},
        UsageCase{"PercentAbove500", {"resize", "-o", "OUT", "--percent", "501"}, "--percent"},
        UsageCase{"LongestBelow16", {"resize", "-o", "OUT", "--longest", "15"}, "--longest"},
        UsageCase{"LongestAbove16384", {"resize", "-o", "OUT", "--longest", "16385"}, "--longest"},
        UsageCase{"FilterAbove5",
                  {"resize", "-o", "OUT", "--percent", "50", "--filter", "6"},
                  "--filter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CmdBatchTest, OutputFolderIsCreatedWithItsParents) {
  EXPECT_EQ(cli::RunCommand("convert", {"-o", Path("out/deep/er"), "-f", "BMP", Path("in")}),
            cli::ExitOk);
  // "-f BMP" is accepted in upper case, and the outputs take the lower-case extension. The entries
  // are listed in name order, tall before wide.
  EXPECT_EQ(FolderEntries(Path("out/deep/er")), (std::vector<std::string>{"tall.bmp", "wide.bmp"}));
  EXPECT_EQ(BitsPerPixel(Path("out/deep/er/wide.bmp")), 24u);
}

// A plain file named blocker sits where the parent folder must go, so blocker/out cannot be
// created. The failure must be a runtime error, not a usage error. The UsageError clause comes
// first so that, should it also be a runtime_error, it still fails rather than passing through the
// second clause.
TEST_F(CmdBatchTest, OutputFolderThatCannotBeMadeStopsBeforeAnyWork) {
  WriteFileBytes(Path("blocker"), "a file where a folder should go");
  try {
    cli::RunCommand("convert", {"-o", Path("blocker/out"), Path("in")});
    FAIL() << "no error";
  } catch (const cli::UsageError&) {
    FAIL() << "not a usage error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot create the output folder"), std::string::npos)
        << e.what();
  }
}

TEST_F(CmdBatchTest, OptionsReachTheJobs) {
  // The longest side goes to 40 and the other side scales in proportion. Here the factor is 2, so
  // 20 x 10 becomes 40 x 20 and 10 x 20 becomes 20 x 40.
  EXPECT_EQ(cli::RunCommand("resize", {"--longest", "40", "--filter", "0", "-f", "jpg", "-q", "90",
                                       "-o", Path("resized"), Path("in")}),
            cli::ExitOk);
  FiBitmap wide = LoadPicture(Path("resized/wide.jpg")),
           tall = LoadPicture(Path("resized/tall.jpg"));
  ASSERT_TRUE(wide && tall);
  EXPECT_EQ(FreeImage_GetWidth(wide.get()), 40u);
  EXPECT_EQ(FreeImage_GetHeight(wide.get()), 20u);
  EXPECT_EQ(FreeImage_GetWidth(tall.get()), 20u);
  EXPECT_EQ(FreeImage_GetHeight(tall.get()), 40u);

  EXPECT_EQ(cli::RunCommand("rotate", {"--angle", "-90", "-f", "png", "-o", Path("rotated"),
                                       Path("in/wide.png")}),
            cli::ExitOk);
  // A quarter turn of the 20 x 10 source swaps its sides, so the width becomes 10.
  EXPECT_EQ(FreeImage_GetWidth(LoadPicture(Path("rotated/wide.png")).get()), 10u);

  EXPECT_EQ(cli::RunCommand(
                "flip", {"--vertical", "-f", "png", "-o", Path("flipped"), Path("in/wide.png")}),
            cli::ExitOk);
  FiBitmap source = LoadPicture(Path("in/wide.png")),
           flipped = LoadPicture(Path("flipped/wide.png"));
  // A vertical flip of a 10-row picture maps row y to row 9 - y, so pixel (3, 0) of the output is
  // pixel (3, 9) of the source.
  EXPECT_EQ(PixelRgb(flipped.get(), 3, 0), PixelRgb(source.get(), 3, 9));
}

TEST_F(CmdBatchTest, FormatsByTheirUsualNames) {
  // The file's name and what it starts with.
  const struct {
    const char* word;
    const char* file;
    std::string start;
  } cases[] = {
      {"jpeg", "wide.jpg", "\xFF\xD8"}, {"JPG", "wide.jpg", "\xFF\xD8"},
      {"tiff", "wide.tif", "II*"},      {"TIF", "wide.tif", "II*"},
      {"targa", "wide.tga", ""},
  };
  // Each word is an alias, matched without regard to case, that leads to one fixed extension.
  for (const auto& c : cases) {
    // Each word gets its own folder, so that two aliases of one format do not collide into
    // prefixed names.
    const std::string out = Path(std::string("out-") + c.word);
    EXPECT_EQ(cli::RunCommand("convert", {"-f", c.word, "-o", out, Path("in/wide.png")}),
              cli::ExitOk)
        << c.word;
    ASSERT_TRUE(fs::exists(out + "/" + c.file)) << c.word;
    // Only as many leading bytes as `start` holds are compared. An empty `start` matches any file,
    // so targa is checked by its file name alone.
    EXPECT_EQ(ReadFileBytes(out + "/" + c.file).substr(0, c.start.size()), c.start) << c.word;
  }
}

TEST_F(CmdBatchTest, ErrorRowsGiveExitCodeOne) {
  // 5 % of 20 x 10 pixels is 1 x 0: no picture.
  EXPECT_EQ(cli::RunCommand("resize", {"--percent", "5", "-o", Path("out"), Path("in/wide.png")}),
            cli::ExitJobFailed);
  // Passing the folder that contains wide.png gives the same exit code.
  EXPECT_EQ(cli::RunCommand("resize", {"--percent", "5", "-o", Path("out"), Path("in")}),
            cli::ExitJobFailed);
}

}  // namespace
}  // namespace kivra::test
