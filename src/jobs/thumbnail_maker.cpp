// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/thumbnail_maker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>
#include <unordered_set>

#include "core/decoder_wall.h"
#include "jobs/cached_thumbnail.h"
#include "jobs/prefetch_options.h"

namespace kivra {

namespace {

// A screen shows a dozen or two rows; more helpers would only take cores
// from the rest of the desktop.
constexpr unsigned MaxThumbnailThreads = 8;
constexpr int BackgroundNiceness = 10;

// Below the thread that draws the window: a scroll is drawn first, the
// thumbnails of the rows it brings come when there is time.
void RunInTheBackground() {
  const auto self = static_cast<id_t>(::gettid());
  errno = 0;
  const int now = ::getpriority(PRIO_PROCESS, self);
  if (errno != 0) return;
  ::setpriority(PRIO_PROCESS, self, std::min(now + BackgroundNiceness, 19));
}

}  // namespace

unsigned ThumbnailThreadsForCores(unsigned cores) {
  return std::clamp(HelperThreadsForCores(cores), 1u, MaxThumbnailThreads);
}

TThumbnailMaker::TThumbnailMaker(TThumbnailCache cache, int boxPixels, Delivery deliver,
                                 unsigned threads, StartProbe onStart)
    : cache_(std::move(cache)),
      boxPixels_(boxPixels),
      deliver_(std::move(deliver)),
      onStart_(std::move(onStart)) {
  try {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
      helpers_.emplace_back([this] { HelperLoop(); });
  } catch (const std::system_error&) {
    // Fewer helpers than asked for still make every thumbnail; with none the
    // rows keep their icons.
  }
}

TThumbnailMaker::~TThumbnailMaker() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void TThumbnailMaker::Want(const std::vector<std::string>& paths) {
  {
    std::lock_guard lock(mutex_);
    waiting_.clear();
    std::unordered_set<std::string> taken;
    for (const std::string& path : paths) {
      if (waiting_.size() >= MaxWaiting) break;
      // One started already delivers; a path listed twice is made once.
      if (inWork_.count(path) || !taken.insert(path).second) continue;
      waiting_.push_back(path);
    }
  }
  wake_.notify_all();
}

std::size_t TThumbnailMaker::Waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void TThumbnailMaker::HelperLoop() {
  RunInTheBackground();
  const WallStopScope stopScope(stopped_);
  for (;;) {
    std::string path;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopped_ || !waiting_.empty(); });
      if (stopped_) return;
      path = std::move(waiting_.front());
      waiting_.pop_front();
      inWork_.insert(path);
      if (onStart_) onStart_(path);
    }
    QImage thumbnail;
    try {
      thumbnail = CachedThumbnail(path, cache_, boxPixels_);
    } catch (const std::exception&) {
      // Out of memory for one picture: that row keeps its icon.
    }
    deliver_(path, thumbnail);
    // Until it is delivered the path counts as in work, so a wish in between
    // does not make it twice.
    std::lock_guard lock(mutex_);
    inWork_.erase(inWork_.find(path));
  }
}

}  // namespace kivra
