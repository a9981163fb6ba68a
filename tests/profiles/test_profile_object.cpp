// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "core/atomic_file.h"
#include "profiles/profiles_errors.h"
#include "test_support.h"

namespace kivra {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;
using ::testing::HasSubstr;

// Each test gets its own temporary folder, so profiles files from different tests never meet.
class ProfileObjectTest : public test::TempDirTest {};

// The exact bytes written when no profiles file exists: a standalone XML header, CR LF line ends,
// and the ProfileData attributes in a fixed order.
const char* const DefaultFileBytes =
    "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
    "<Profiles>\r\n"
    "  <Profile Name=\"Default\">\r\n"
    "    <ProfileData Width=\"1024\" Height=\"768\" Space=\"7\" Rows=\"5\" Cols=\"7\" "
    "BackColor=\"0\" Flags=\"0\" OutputSize=\"2\" OutputQuality=\"70\" TilePath=\"\" "
    "OutputResample=\"1\" />\r\n"
    "    <ProfileTitles TopLeft=\"\" TopCenter=\"$d\" TopRight=\"\" BottomLeft=\"\" "
    "BottomCenter=\"Page $p of $n\" BottomRight=\"\" />\r\n"
    "  </Profile>\r\n"
    "</Profiles>\r\n";

// A file of one profile whose ProfileData attributes are given as text.
std::string OneProfileFile(const std::string& dataAttributes) {
  // ProfileTitles carries only TopLeft, so the other title attributes are missing from this file.
  return "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<Profiles>\r\n  <Profile Name=\"Hand\">\r\n"
         "    <ProfileData " +
         dataAttributes +
         " />\r\n    <ProfileTitles TopLeft=\"\" />\r\n  </Profile>\r\n</Profiles>\r\n";
}

TEST_F(ProfileObjectTest, MissingFileIsCreatedWithTheDefaultProfileByteForByte) {
  // The first read creates the missing file with the default profile, byte for byte.
  EXPECT_EQ(ActiveProfileName(), "Default");
  EXPECT_EQ(ReadFileBytes(ProfilesFilePath()), DefaultFileBytes);
  EXPECT_EQ(LoadActiveProfile(), DefaultProfile());

  // Deleted while the program runs: the next read brings it back.
  std::filesystem::remove(ProfilesFilePath());
  // Loading also recreates the file when it has been removed.
  EXPECT_EQ(LoadAllProfiles(), std::vector<TProfileObject>{DefaultProfile()});
  EXPECT_EQ(ReadFileBytes(ProfilesFilePath()), DefaultFileBytes);
}

TEST_F(ProfileObjectTest, SaveAndLoadKeepEscapedAndNonAsciiTextsAndTheOrder) {
  TProfileObject special = DefaultProfile();
  special.Name = "Grüße – 写真";
  special.TopLeft = "He said \"hi\" & <left> 'now'";
  special.BottomRight = "two\nlines\tand tab";
  special.TilePath = "/home/zoë/tapete.png";
  // A negative colour value is stored and read back unchanged.
  special.BackColor = -16777201;  // a system colour
  special.Flags = 3;
  TProfileObject second = DefaultProfile();
  second.Name = "Second";
  second.Rows = 2;
  second.Cols = 3;
  SaveAllProfiles({second, special, DefaultProfile()});

  const std::string bytes = ReadFileBytes(ProfilesFilePath());
  // rfind with position 0 returning 0 means the bytes begin with this header.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<Profiles>\r\n", 0), 0u);
  // Double quotes, ampersands and "<" are escaped; ">" and single quotes are written as they are.
  EXPECT_THAT(bytes, HasSubstr("TopLeft=\"He said &quot;hi&quot; &amp; &lt;left> 'now'\""));
  EXPECT_THAT(bytes, HasSubstr("Name=\"Grüße – 写真\""));  // plain UTF-8, no references
  EXPECT_THAT(bytes, HasSubstr("BackColor=\"-16777201\""));
  // Every line ends in CR LF, including the one holding the escaped line break.
  for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
    ASSERT_EQ(bytes[i - 1], '\r') << "at byte " << i;

  // Entries load back in the order they were saved, and the first one is the active profile.
  EXPECT_EQ(LoadAllProfiles(), (std::vector<TProfileObject>{second, special, DefaultProfile()}));
  EXPECT_EQ(ActiveProfileName(), "Second");
}

TEST_F(ProfileObjectTest, ClampsOnStoreLoadAndCopy) {
  // ClampProfileValue(v, max) limits v to the range 0..max. For example, 9 becomes 5 and -3
  // becomes 0.
  EXPECT_EQ(ClampProfileValue(9, 5), 5);
  EXPECT_EQ(ClampProfileValue(5, 5), 5);
  EXPECT_EQ(ClampProfileValue(1, 5), 1);
  EXPECT_EQ(ClampProfileValue(0, 5), 0);
  EXPECT_EQ(ClampProfileValue(-3, 5), 0);

  TProfileObject wild = DefaultProfile();
  wild.OutputSize = 9;
  wild.OutputQuality = 250;
  wild.OutputResample = -3;
  TXMLProfilesType document = NewProfilesDocument();
  TXMLProfileType node = document.Add();
  // StoreProfile clamps while writing: OutputSize 9 becomes 5, OutputQuality 250 becomes 100, and
  // OutputResample -3 becomes 0.
  StoreProfile(wild, node);
  EXPECT_THAT(
      ProfilesXmlText(document),
      HasSubstr("OutputSize=\"5\" OutputQuality=\"100\" TilePath=\"\" OutputResample=\"0\""));

  TProfileObject copy;
  // CopyProfile clamps the same way and gives the copy texts of its own, so changing copy.TopLeft
  // leaves the source untouched.
  CopyProfile(copy, wild);
  EXPECT_EQ(copy.OutputSize, 5);
  EXPECT_EQ(copy.OutputQuality, 100);
  EXPECT_EQ(copy.OutputResample, 0);
  copy.TopLeft = "changed";
  EXPECT_EQ(wild.TopLeft, "");

  // Out-of-range values in the file: three clamped, rows to columns keep 16 bits,
  // the others as they are.
  WriteFileBytes(ProfilesFilePath(),
                 OneProfileFile("Width=\"-5\" Height=\"99999\" Space=\"65538\" Rows=\"65537\" "
                                "Cols=\"-1\" BackColor=\"-2\" Flags=\"12\" OutputSize=\"-1\" "
                                "OutputQuality=\"101\" TilePath=\"t\" OutputResample=\"6\""));
  // Width, Height, BackColor and Flags load as written. Space, Rows and Cols wrap to 16 bits
  // (65538 becomes 2, 65537 becomes 1, -1 becomes 65535). The three output values are clamped: -1
  // becomes 0, 101 becomes 100, and 6 becomes 5.
  const TProfileObject loaded = LoadActiveProfile();
  EXPECT_EQ(loaded.Width, -5);
  EXPECT_EQ(loaded.Height, 99999);
  EXPECT_EQ(loaded.Space, 2);
  EXPECT_EQ(loaded.Rows, 1);
  EXPECT_EQ(loaded.Cols, 65535);
  EXPECT_EQ(loaded.BackColor, -2);
  EXPECT_EQ(loaded.Flags, 12);
  EXPECT_EQ(loaded.OutputSize, 0);
  EXPECT_EQ(loaded.OutputQuality, 100);
  EXPECT_EQ(loaded.OutputResample, 5);
  EXPECT_EQ(loaded.BottomRight, "");  // a missing text reads as empty
}

TEST_F(ProfileObjectTest, BadFilesGiveClearErrorsAndStayAsTheyAre) {
  const std::string valid =
      "Width=\"1\" Height=\"1\" Space=\"1\" Rows=\"1\" Cols=\"1\" BackColor=\"0\" Flags=\"0\" "
      "OutputSize=\"0\" OutputQuality=\"0\" TilePath=\"\" OutputResample=\"0\"";
  struct Case {
    std::string bytes;
    std::string message;
  };
  std::string nonNumeric = OneProfileFile(valid);
  // Eight characters is the length of Rows="1".
  nonNumeric.replace(nonNumeric.find("Rows=\"1\""), 8, "Rows=\"five\"");
  const Case cases[] = {
      {"<Profiles><Profile Name=\"x\">", "profiles.xml: Start-end tags mismatch"},
      {"<?xml version=\"1.0\"?>\r\n<Profiles />\r\n", "profiles.xml holds no profile"},
      {nonNumeric, "'five' is not a valid integer value (ProfileData.Rows)"},
      {OneProfileFile("Width=\"12abc\""), "'12abc' is not a valid integer value"},
      {OneProfileFile("Width=\"99999999999\""), "'99999999999' is not a valid integer value"},
      {"<Other />", "has no Profiles element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    WriteFileBytes(ProfilesFilePath(), c.bytes);
    try {
      LoadActiveProfile();
      ADD_FAILURE() << "no error";
    } catch (const EProfilesReadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    // A bad file raises EProfilesReadError and is never replaced by the default file.
    EXPECT_EQ(ReadFileBytes(ProfilesFilePath()), c.bytes);
  }
}

TEST_F(ProfileObjectTest, FailedSaveLeavesThePreviousFileWhole) {
  // What a save killed in an earlier run left.
  const std::filesystem::path folder = std::filesystem::path(ProfilesFilePath()).parent_path();
  std::filesystem::create_directories(folder);
  // Leaves a temporary file with the save prefix in the profiles folder, as a save killed part way
  // through would.
  WriteFileBytes((folder / (std::string(TempFilePrefix) + "killed")).string(), "half a save");
  EnsureProfilesFile();
  const std::string before = ReadFileBytes(ProfilesFilePath());
  // Two hundred profiles come to far more than the 512-byte limit set below.
  std::vector<TProfileObject> many(200, DefaultProfile());

  // Let the write itself fail after the file was created: a file size limit.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 512;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string message;
  try {
    SaveAllProfiles(many);
  } catch (const EProfilesDataFileError& e) {
    message = e.what();
  }
  // The limit and the signal handler are restored before anything is checked, so later writes are
  // not cut short.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(message, "Cannot write to " + ProfilesFilePath() + " - Error Code 27");
  EXPECT_EQ(ReadFileBytes(ProfilesFilePath()), before);
  // No temporary file is left behind, and a killed save's one is swept.
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ProfilesFilePath()).parent_path()))
    ++files;
  // Only profiles.xml remains: the failed save's temporary file and the left-over one are both
  // gone.
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileObjectTest, SaveIntoAMissingFolderReportsCannotCreate) {
  const std::string folder = std::filesystem::path(ProfilesFilePath()).parent_path();
  // With the folder removed, the file's parent folder two levels down does not exist either.
  std::filesystem::remove_all(folder);
  TXMLProfilesType document = NewProfilesDocument();
  const std::string path = folder + "/sub/profiles.xml";
  try {
    WriteProfilesXmlFile(document, path);
    ADD_FAILURE() << "no error";
  } catch (const EProfilesDataFileError& e) {
    // Missing folders are not created; the error carries error code 2 (ENOENT).
    EXPECT_EQ(std::string(e.what()), "Cannot create " + path + " - Error Code 2");
  }
}

}  // namespace
}  // namespace kivra
