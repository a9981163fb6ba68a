// SPDX-License-Identifier: GPL-3.0-or-later
// Folder and file names typed into the desktop program's fields.

#include "core/user_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <string>

namespace kivra {
namespace {

// Sets HOME to /home/ann for each test and puts the earlier value back afterwards.
class UserPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* home = std::getenv("HOME")) saved_ = home;
    setenv("HOME", "/home/ann", 1);
  }
  void TearDown() override { setenv("HOME", saved_.c_str(), 1); }
  std::string saved_;
};

// Input is trimmed, then a leading ~ or ~user is expanded and relative paths are joined to HOME.
// The result is normalised, dropping dot segments, doubled slashes and trailing slashes. An
// unknown ~user is kept as a literal name under HOME, and a blank entry gives an empty string.
TEST_F(UserPathsTest, TildeAndRelativePathsComeFromTheHomeFolder) {
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"~/rotated", "/home/ann/rotated"},
      {"~", "/home/ann"},
      {"~/", "/home/ann"},
      {"rotated", "/home/ann/rotated"},
      {"./a/../b", "/home/ann/b"},
      {"  Pictures/out  ", "/home/ann/Pictures/out"},
      {"/tmp/out/", "/tmp/out"},
      {"/tmp//x/./y", "/tmp/x/y"},
      {"/tmp/~/x", "/tmp/~/x"},  // only a leading tilde means home
      {"a~b", "/home/ann/a~b"},
      {"~root/x", "/root/x"},
      {"~no-such-user-kivra/x", "/home/ann/~no-such-user-kivra/x"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandUserPath(c.typed), c.expected) << c.typed;
}

}  // namespace
}  // namespace kivra
