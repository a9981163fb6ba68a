// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/stamped_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "test_support.h"

namespace kivra {
namespace {

class StampedPipelineTest : public test::TempDirTest {};

// Item 2's source changes while it is being read, as when a job writes over
// a later source of its own list: what was made from the old file is not
// handed out, whoever made it.
TEST_F(StampedPipelineTest, AResultOfASourceChangedSinceItWasReadIsMadeAgain) {
  for (unsigned threads : {0u, 1u, 2u}) {
    SCOPED_TRACE(threads);
    std::vector<std::string> sources;
    for (int i = 0; i < 4; ++i) {
      sources.push_back(Path(std::to_string(threads) + "-" + std::to_string(i)));
      test::WriteFileBytes(sources.back(), "old");
    }
    std::mutex mutex;
    std::vector<std::size_t> made;
    std::atomic<bool> stopped{false};
    TStampedPipeline<std::string> pipeline(
        sources.size(), sources,
        [&](std::size_t index) {
          const std::string content = test::ReadFileBytes(sources[index]);
          if (index == 2 && content == "old") test::WriteFileBytes(sources[index], "newer");
          std::lock_guard lock(mutex);
          made.push_back(index);
          return content;
        },
        stopped, {threads, {}}, [](const std::string& content) { return content.size(); });
    EXPECT_EQ(pipeline.Take(0), "old");
    EXPECT_EQ(pipeline.Take(1), "old");
    EXPECT_EQ(pipeline.Take(2), "newer");
    EXPECT_EQ(pipeline.Take(3), "old");
    std::lock_guard lock(mutex);
    EXPECT_EQ(std::count(made.begin(), made.end(), 2u), 2);
    EXPECT_EQ(made.size(), 5u);
  }
}

}  // namespace
}  // namespace kivra
