// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/prefetch_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kivra {
namespace {

std::string Made(std::size_t index) { return "item " + std::to_string(index); }

TEST(PrefetchPipelineTest, ResultsComeInListOrderAndPassedOverItemsAreDropped) {
  for (unsigned threads : {0u, 1u, 2u, 4u}) {
    SCOPED_TRACE(threads);
    std::atomic<bool> stopped{false};
    TPrefetchPipeline<std::string> pipeline(40, [](std::size_t index) { return Made(index); },
                                            stopped, {threads, {}});
    for (std::size_t index : {0u, 1u, 2u, 5u, 6u, 20u, 39u})
      EXPECT_EQ(pipeline.Take(index), Made(index));
  }
}

TEST(PrefetchPipelineTest, HelpersGoAheadAsFarAsAllowedAndNoFurther) {
  struct Case {
    unsigned threads, ahead;
    std::size_t limit;  // items started beyond the last one taken
  };
  for (const Case c : {Case{2, 0, 2}, Case{1, 0, 1}, Case{2, 5, 5}}) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, ahead " << c.ahead);
    constexpr std::size_t count = 30;
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::condition_variable startedMore;
    std::vector<std::size_t> started;
    std::size_t taken = 0;  // items the test has received so far
    PrefetchOptions options{c.threads,
                            [&](std::size_t index) {
                              std::lock_guard lock(mutex);
                              // Item taken is in the test's hands or about to be.
                              EXPECT_LE(index, taken + c.limit) << "taken " << taken;
                              started.push_back(index);
                              startedMore.notify_all();
                            },
                            c.ahead, SIZE_MAX};
    TPrefetchPipeline<std::string> pipeline(
        count, [](std::size_t index) { return Made(index); }, stopped, options);
    for (std::size_t index = 0; index < count; ++index) {
      const std::string result = pipeline.Take(index);
      std::unique_lock lock(mutex);
      taken = index + 1;
      EXPECT_EQ(result, Made(index));
      // The helpers get every chance to run too far ahead, and must reach the limit.
      const std::size_t ahead = std::min(count, index + 1 + c.limit);
      EXPECT_TRUE(startedMore.wait_for(lock, std::chrono::seconds(10),
                                       [&] { return started.size() >= ahead; }))
          << "after item " << index << " only " << started.size() << " started";
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(started.size(), count);
  }
}

TEST(PrefetchPipelineTest, HeavyResultsKeepTheHelpersToOneAheadEach) {
  // Nothing is taken: the helpers go as far as the finished results allow.
  for (const auto& [weight, expected] :
       {std::pair{std::size_t{0}, 6u}, std::pair{std::size_t{100}, 2u}}) {
    SCOPED_TRACE(weight);
    std::atomic<bool> stopped{false};
    std::atomic<unsigned> started{0};
    PrefetchOptions options{2, [&](std::size_t) { ++started; }, 6, 100};
    TPrefetchPipeline<std::string> pipeline(
        20, [](std::size_t index) { return Made(index); }, stopped, options,
        [weight](const std::string&) { return weight; });
    for (int i = 0; i < 1000 && started < expected; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(started, expected);
    for (std::size_t index = 0; index < 20; ++index) EXPECT_EQ(pipeline.Take(index), Made(index));
  }
}

TEST(PrefetchPipelineTest, ItemsInWorkCountAgainstTheBoundLikeFinishedOnes) {
  // Each item takes 100 bytes in work and holds 100 when finished, and 150 are
  // allowed: beside the item the job has taken, one at a time is made.
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  std::condition_variable changed;
  bool estimatedSecond = false, releaseFirst = false;
  constexpr std::size_t None = SIZE_MAX;
  std::size_t taking = None;                                 // the item the test is taking
  std::vector<std::pair<std::size_t, std::size_t>> started;  // index, item being taken
  PrefetchOptions options{2,
                          [&](std::size_t index) {
                            std::lock_guard lock(mutex);
                            started.emplace_back(index, taking);
                          },
                          8, 150};
  const auto hundred = [](auto&&...) { return std::size_t{100}; };
  TPrefetchPipeline<std::string> pipeline(
      6,
      [&](std::size_t index) {
        std::unique_lock lock(mutex);
        if (index == 0) changed.wait(lock, [&] { return releaseFirst; });
        return Made(index);
      },
      stopped, options, hundred,
      [&](std::size_t index) {
        std::lock_guard lock(mutex);
        if (index == 1) estimatedSecond = true;
        changed.notify_all();
        return std::size_t{100};
      });
  {
    // The second helper has its item and waits while the first is in work.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return estimatedSecond; });
    releaseFirst = true;
    changed.notify_all();
  }
  for (std::size_t index = 0; index < 6; ++index) {
    {
      std::lock_guard lock(mutex);
      taking = index;
    }
    EXPECT_EQ(pipeline.Take(index), Made(index));
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(started.size(), 6u);
  // Item k + 1 waits until the job takes item k: then k is out of the
  // pipeline's hands, and k + 1 is the only item in work.
  for (const auto& [index, beingTaken] : started)
    EXPECT_TRUE(beingTaken == None ? index == 0 : index <= beingTaken + 1)
        << index << " started while taking " << beingTaken;
}

TEST(PrefetchPipelineTest, AfterAStopNoHelperStartsAndTakeStillDelivers) {
  std::atomic<bool> stopped{false};
  const std::thread::id job = std::this_thread::get_id();
  std::vector<std::pair<std::size_t, bool>> started;  // index, made on the job's thread
  PrefetchOptions options{2, [&](std::size_t index) {
                            // Under the pipeline's lock, like an abort between two starts.
                            started.emplace_back(index, std::this_thread::get_id() == job);
                            if (index == 2) stopped = true;
                          }};
  {
    TPrefetchPipeline<std::string> pipeline(
        10, [](std::size_t index) { return Made(index); }, stopped, options);
    // What is already in work is finished; what the job still asks for is made for it.
    for (std::size_t index = 0; index < 6; ++index) EXPECT_EQ(pipeline.Take(index), Made(index));
  }
  ASSERT_EQ(started.size(), 6u);
  for (const auto& [index, onJobThread] : started) EXPECT_TRUE(index <= 2 || onJobThread) << index;
}

TEST(PrefetchPipelineTest, AnErrorOfTheProducerIsRaisedWhereTheItemIsTaken) {
  std::atomic<bool> stopped{false};
  for (unsigned threads : {0u, 2u}) {
    TPrefetchPipeline<std::string> pipeline(5,
                                            [](std::size_t index) {
                                              if (index == 1)
                                                throw std::runtime_error("unreadable");
                                              return Made(index);
                                            },
                                            stopped, {threads, {}});
    EXPECT_EQ(pipeline.Take(0), Made(0));
    EXPECT_THROW(pipeline.Take(1), std::runtime_error);
    EXPECT_EQ(pipeline.Take(2), Made(2));
  }
}

}  // namespace
}  // namespace kivra
