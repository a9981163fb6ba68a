// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kivra::test {

// mkdtemp rewrites the XXXXXX pattern in place, hence the writable buffer, and creates a folder of
// its own; the XDG variables are overwritten so config, state and cache land under it, though only
// config is created here.
void TempDirTest::SetUp() {
  auto base = std::filesystem::temp_directory_path() / "kivra-tests";
  std::filesystem::create_directories(base);
  std::string pattern = (base / "XXXXXX").string();
  dir_ = mkdtemp(pattern.data());
  std::filesystem::create_directories(dir_ / "config");
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
  // The desktop's thumbnail cache, which the list shares.
  setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
}

// The error_code forms keep any failure from throwing during teardown; whatever cannot be removed
// stays behind.
void TempDirTest::TearDown() {
  std::error_code ec;
  // Copies made by the program are read-only; make them removable first.
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir_, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(dir_, ec);
}

std::string TempDirTest::Path(const std::string& name) const { return (dir_ / name).string(); }

// A file that cannot be opened reads as empty.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// trunc replaces any earlier content of the file.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kivra::test
