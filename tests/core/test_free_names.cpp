// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/free_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kivra {
namespace {

struct Folder {
  std::set<std::string> names;
  int probes = 0;
  bool Taken(const std::string& name) {
    ++probes;
    return names.count(name) > 0;
  }
};

std::string NameOf(const std::string& stem, std::uint64_t counter) {
  return counter == 0 ? stem : std::to_string(counter) + "-" + stem;
}

std::string Take(TFreeNames& names, Folder& folder, const std::string& stem) {
  const std::string name = names.Next(
      stem, [&](std::uint64_t counter) { return NameOf(stem, counter); },
      [&](const std::string& candidate) { return folder.Taken(candidate); });
  folder.names.insert(name);
  return name;
}

TEST(FreeNamesTest, ThePlainNameThenTheFirstFreeNumberedOne) {
  Folder folder{{"a.jpg", "2-a.jpg"}};
  TFreeNames names;
  std::vector<std::string> given;
  for (const char* stem : {"a.jpg", "b.jpg", "a.jpg", "a.jpg", "b.jpg"})
    given.push_back(Take(names, folder, stem));
  EXPECT_EQ(given, (std::vector<std::string>{"1-a.jpg", "b.jpg", "3-a.jpg", "4-a.jpg", "1-b.jpg"}));
}

// Thousands of sources of one name: each name costs a few tries, not one
// for every name given out before it.
TEST(FreeNamesTest, ASeriesGoesOnWhereItStopped) {
  constexpr int Count = 4000;
  Folder folder;
  TFreeNames names;
  for (int i = 0; i < Count; ++i) Take(names, folder, "img.jpg");
  EXPECT_EQ(folder.names.size(), std::size_t(Count));
  EXPECT_TRUE(folder.names.count(NameOf("img.jpg", Count - 1)));
  EXPECT_LE(folder.probes, 4 * Count);

  names.Clear();  // a new job tries from the start again
  EXPECT_EQ(Take(names, folder, "img.jpg"), NameOf("img.jpg", Count));
}

}  // namespace
}  // namespace kivra
