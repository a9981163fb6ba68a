// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/thumbnail_maker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

#include "test_support.h"
#include "upright_fixture.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

// What the helpers delivered, and a gate that holds a delivery until opened.
class Deliveries {
 public:
  // Runs on the helper thread that delivers. While the gate is shut, it sets held_ and wakes
  // WaitUntilHeld, then blocks until Open, with the mutex released during the wait. Only after
  // that does it record whether the thumbnail is non-null. So each delivery appends to its path's
  // vector exactly once.
  void Take(const std::string& path, const QImage& thumbnail) {
    std::unique_lock lock(mutex_);
    held_ = gated_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !gated_; });
    held_ = false;
    made_[path].push_back(!thumbnail.isNull());
    changed_.notify_all();
  }
  void Gate() {
    std::lock_guard lock(mutex_);
    gated_ = true;
  }
  // Returns only once a delivery is parked at the shut gate. Gate must come before the delivery
  // starts, or held_ is never set and this waits forever.
  void WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    gated_ = false;
    changed_.notify_all();
  }
  // Counts distinct paths, not deliveries: a second delivery for a path appends to that path's
  // existing vector.
  void WaitFor(std::size_t paths) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return made_.size() >= paths; });
  }
  // Whether each delivery of a path brought a thumbnail.
  std::map<std::string, std::vector<bool>> Made() {
    std::lock_guard lock(mutex_);
    return made_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool gated_ = false, held_ = false;
  std::map<std::string, std::vector<bool>> made_;
};

class ThumbnailMakerTest : public test::TempDirTest {
 protected:
  std::string Picture(const std::string& name) {
    fs::copy_file(test::TurnedFixture("orientation-1.jpg"), Path(name));
    return Path(name);
  }
  TThumbnailMaker::Delivery Deliver() {
    return [this](const std::string& path, const QImage& image) { deliveries_.Take(path, image); };
  }

  Deliveries deliveries_;
};

// The four wishes name three paths, with a given twice. So WaitFor(3) returns after three distinct
// paths, and a single true for a shows the duplicate was not made again.
TEST_F(ThumbnailMakerTest, DeliversEachWantedPictureOnceWithNoneForUnreadableOnes) {
  const std::string a = Picture("a.jpg"), b = Picture("b.jpg");
  {
    TThumbnailMaker maker(TThumbnailCache(Path("thumbnails")), 64, Deliver(), 3);
    maker.Want({a, b, Path("missing.jpg"), a});
    deliveries_.WaitFor(3);
  }
  const auto made = deliveries_.Made();
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(made.at(a), std::vector<bool>{true});
  EXPECT_EQ(made.at(b), std::vector<bool>{true});
  EXPECT_EQ(made.at(Path("missing.jpg")), std::vector<bool>{false});
}

// Rows scrolled out of view are not made once the list wants others.
TEST_F(ThumbnailMakerTest, ANewWishDropsWhatNoHelperHasStarted) {
  std::vector<std::string> started;
  std::mutex startedMutex;
  const auto probe = [&](const std::string& path) {
    std::lock_guard lock(startedMutex);
    started.push_back(path);
  };
  // With one helper and the gate shut, the helper stays inside Take with 1.jpg. That leaves 2.jpg
  // and 3.jpg waiting when the second wish comes in.
  deliveries_.Gate();
  TThumbnailMaker maker(TThumbnailCache(Path("thumbnails")), 64, Deliver(), 1, probe);
  maker.Want({Picture("1.jpg"), Picture("2.jpg"), Picture("3.jpg")});
  deliveries_.WaitUntilHeld();
  EXPECT_EQ(maker.Waiting(), 2u);
  maker.Want({Picture("4.jpg"), Path("1.jpg")});  // 1.jpg is in work: not made twice
  // The new wish replaces the queue: 2.jpg and 3.jpg are dropped, and only 4.jpg waits.
  EXPECT_EQ(maker.Waiting(), 1u);
  deliveries_.Open();
  deliveries_.WaitFor(2);
  EXPECT_EQ(deliveries_.Made().size(), 2u);
  std::lock_guard lock(startedMutex);
  EXPECT_EQ(started, std::vector<std::string>({Path("1.jpg"), Path("4.jpg")}));
}

// These cases pin 1 core to 1 helper, 4 to 4, and 64 to 8.
TEST_F(ThumbnailMakerTest, HelpersForTheCores) {
  EXPECT_EQ(ThumbnailThreadsForCores(1), 1u);
  EXPECT_EQ(ThumbnailThreadsForCores(4), 4u);
  EXPECT_EQ(ThumbnailThreadsForCores(64), 8u);
}

}  // namespace
}  // namespace kivra
