// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared fixtures: every test gets its own temporary folder and its own
// XDG_CONFIG_HOME, XDG_STATE_HOME and XDG_CACHE_HOME, so nothing touches
// the user's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kivra::test {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Path inside the test's own folder.
  std::string Path(const std::string& name) const;

  std::filesystem::path dir_;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace kivra::test
