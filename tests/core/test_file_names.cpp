// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of output names: lower case, the file name of a path, taken
// names, and the 255-byte limit of one name.

#include "core/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace kivra {
namespace {

// One row of the fit table: the prefix, stem and extension handed to FittedFileName, the bytes to
// hold back for later, and the exact name the call must return.
struct FitCase {
  const char* label;
  std::string prefix, stem, extension;
  // Bytes that must stay free after the name; the test checks that the name's size plus this
  // reserve never passes MaxFileNameBytes.
  std::size_t reserve;
  std::string expected;
};

class FittedFileNameTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedFileNameTable, KeepsPrefixAndExtensionAndCutsTheStem) {
  const FitCase& c = GetParam();
  const std::string name = FittedFileName(c.prefix, c.stem, c.extension, c.reserve);
  EXPECT_EQ(name, c.expected) << c.label;
  // This bound is checked apart from the exact match, so a wrong expected row cannot hide a name
  // that is too long.
  EXPECT_LE(name.size() + c.reserve, MaxFileNameBytes) << c.label;
}

// 251 bytes plus ".jpg" are exactly 255, the longest name that fits with nothing held back.
const std::string Long251(251, 'a');
// "é" is two bytes: 126 of them are 252 bytes.
std::string Accents(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xC3\xA9";
  return text;
}

// Worked rows: a reserve of 3 leaves 252 bytes, minus 4 for ".jpg" gives 248 stem bytes; the
// 9-byte prefix leaves 255 - 9 - 4 = 242; with a reserve of 4 there are 247 stem bytes, and 123
// accents (246 bytes) fit while 124 (248) do not, so the cut lands between characters; an
// extension too long on its own drops the stem and keeps a dot and 254 bytes of it.
INSTANTIATE_TEST_SUITE_P(
    Names, FittedFileNameTable,
    ::testing::Values(
        FitCase{"short", "", "photo", "jpg", 0, "photo.jpg"},
        FitCase{"no extension", "", "photo", "", 0, "photo"},
        FitCase{"exactly 255", "", Long251, "jpg", 0, Long251 + ".jpg"},
        FitCase{"thumbnail room", "", Long251, "jpg", 3, std::string(248, 'a') + ".jpg"},
        FitCase{"collision prefix", "00000001-", Long251, "jpg", 0,
                "00000001-" + std::string(242, 'a') + ".jpg"},
        FitCase{"cut between characters", "", Accents(126), "png", 4, Accents(123) + ".png"},
        FitCase{"absurd extension", "", "a", std::string(300, 'x'), 0,
                "." + std::string(254, 'x')}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
      // Google Test parameter names may hold only letters, digits and underscores, so the spaces
      // in the labels are replaced.
      std::string name = info.param.label;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// The input and the expected result; FileNameOf's cases reuse the second field for the expected
// file name.
struct NameCase {
  const char* label;
  std::string name, lower;
};

TEST(LowerCaseNameTest, LowersUnicodeAndKeepsBytesThatAreNotUtf8) {
  // UTF-8 capitals are lowered, while bytes that do not form UTF-8 (a lone Latin-1 byte, a
  // sequence cut short) stay as they are and the ASCII around them is still lowered.
  const NameCase cases[] = {
      {"ascii", "Photo.JPG", "photo.jpg"},
      {"unicode", "\xC3\x89T\xC3\x89.Png", "\xC3\xA9t\xC3\xA9.png"},
      {"greek", "\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},
      {"latin-1 e acute", "CAF\xE9.JPG", "caf\xE9.jpg"},
      {"latin-1 e grave", "Caf\xE8.jpg", "caf\xE8.jpg"},
      {"latin-1 capital stays", "\xC9t\xC9", "\xC9t\xC9"},
      {"cut sequence", "A\xC3", "a\xC3"},
      {"empty", "", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(LowerCaseName(c.name), c.lower) << c.label;
}

// The name is everything after the last slash, so a path that ends in a slash gives an empty name.
TEST(FileNameOfTest, TakesTheLastPartAsItsBytes) {
  const NameCase cases[] = {
      {"path", "/photos/2020/IMG_1.JPG", "IMG_1.JPG"},
      {"bare name", "a.png", "a.png"},
      {"latin-1", "/in/caf\xE9.jpg", "caf\xE9.jpg"},
      {"folder", "/photos/", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(FileNameOf(c.name), c.lower) << c.label;
}

class NameTakenTest : public test::TempDirTest {};

TEST_F(NameTakenTest, AnythingOfThatNameIsTaken) {
  test::WriteFileBytes(Path("file.jpg"), "x");
  std::filesystem::create_directories(Path("folder.jpg"));
  // The link points at a file that does not exist; it still counts as taken, so the check must
  // look at the link itself and not follow it.
  ASSERT_EQ(::symlink(Path("gone.jpg").c_str(), Path("dangling.jpg").c_str()), 0);
  EXPECT_TRUE(NameTaken(Path("file.jpg")));
  EXPECT_TRUE(NameTaken(Path("folder.jpg")));
  EXPECT_TRUE(NameTaken(Path("dangling.jpg")));
  EXPECT_FALSE(NameTaken(Path("gone.jpg")));
}

}  // namespace
}  // namespace kivra
