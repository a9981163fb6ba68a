// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/prefetch_finisher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kivra {
namespace {

// Pieces whose making waits until the test lets it finish, so that the order
// of what the job sees does not depend on the helpers' speed.
TEST(PrefetchFinisherTest, RowsWaitBehindThePiecesBeforeThem) {
  for (unsigned inWork : {0u, 1u, 3u}) {
    SCOPED_TRACE(inWork);
    std::vector<std::string> seen;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
      TPrefetchFinisher<std::string> finisher(inWork);
      finisher.Post([&] { seen.push_back("row 1"); });
      finisher.Add(
          [released, inWork] {
            if (inWork > 0) released.wait();
            return std::string("piece 1");
          },
          [&](std::string made) { seen.push_back(made); });
      finisher.Post([&] { seen.push_back("row 2"); });
      // Nothing is held back without helpers; with them the row waits.
      EXPECT_EQ(seen.size(), inWork == 0 ? 3u : 1u);
      release.set_value();
      finisher.Add([] { return std::string("piece 2"); },
                   [&](std::string made) { seen.push_back(made); });
      finisher.Post([&] { seen.push_back("row 3"); });
      finisher.FinishAll();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"row 1", "piece 1", "row 2", "piece 2", "row 3"}));
  }
}

TEST(PrefetchFinisherTest, NoMoreThanTheLimitInWork) {
  std::atomic<int> inWork{0}, most{0};
  TPrefetchFinisher<int> finisher(2);
  std::vector<int> finished;
  for (int i = 0; i < 12; ++i)
    finisher.Add(
        [&, i] {
          const int now = ++inWork;
          for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
          }
          --inWork;
          return i;
        },
        [&](int made) { finished.push_back(made); });
  finisher.FinishAll();
  EXPECT_LE(most.load(), 2);
  EXPECT_EQ(finished, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(PrefetchFinisherTest, AnErrorInMakingIsRaisedWhereThePieceIsFinished) {
  TPrefetchFinisher<int> finisher(1);
  bool finished = false;
  // Add finishes the piece itself when the helper is already through with it.
  EXPECT_THROW(
      {
        finisher.Add([]() -> int { throw std::runtime_error("broken"); },
                     [&](int) { finished = true; });
        finisher.FinishAll();
      },
      std::runtime_error);
  EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace kivra
