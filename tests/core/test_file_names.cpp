// SPDX-License-Identifier: GPL-3.0-or-later
// Output names fitted to the 255-byte limit of one name.

#include "core/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace kivra {
namespace {

struct FitCase {
  const char* label;
  std::string prefix, stem, extension;
  std::size_t reserve;
  std::string expected;
};

class FittedFileNameTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedFileNameTable, KeepsPrefixAndExtensionAndCutsTheStem) {
  const FitCase& c = GetParam();
  const std::string name = FittedFileName(c.prefix, c.stem, c.extension, c.reserve);
  EXPECT_EQ(name, c.expected) << c.label;
  EXPECT_LE(name.size() + c.reserve, MaxFileNameBytes) << c.label;
}

const std::string Long251(251, 'a');
// "é" is two bytes: 126 of them are 252 bytes.
std::string Accents(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xC3\xA9";
  return text;
}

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
      std::string name = info.param.label;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
}  // namespace kivra
