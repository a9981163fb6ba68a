// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Works ahead on the next items of a job's list on helper threads while the
// job takes the results strictly in list order. The helpers do only what has
// no visible effect (decoding, rescaling, encoding into memory); the job keeps
// every message, every name and every write, so its report and its files come
// out as they would one item at a time.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/decoder_wall.h"
#include "jobs/prefetch_options.h"

namespace kivra {

template <typename Result>
class TPrefetchPipeline {
 public:
  using Producer = std::function<Result(std::size_t index)>;
  // The bytes a finished result holds, for the options' heldBytes.
  using Weigher = std::function<std::size_t(const Result&)>;
  // About the bytes making item index takes while it is in work: asked on
  // the helper before it starts the item, so that what is in work counts
  // against heldBytes as well as what is finished.
  using Estimator = std::function<std::size_t(std::size_t index)>;

  // Items 0..count-1. Once stopped is set no helper starts another item;
  // what the job still takes after that is made on its own thread.
  TPrefetchPipeline(std::size_t count, Producer produce, const std::atomic<bool>& stopped,
                    PrefetchOptions options = {}, Weigher weigh = {}, Estimator estimate = {})
      : count_(count),
        produce_(std::move(produce)),
        weigh_(std::move(weigh)),
        estimate_(std::move(estimate)),
        stopped_(stopped),
        onStart_(std::move(options.onStart)),
        // One item ahead per helper, beyond the one the job is working on;
        // more while the finished ones hold little.
        window_(std::max<std::size_t>(options.threads, 1)),
        capacity_(std::max<std::size_t>(options.ahead, window_)),
        heldLimit_(options.heldBytes) {
    const unsigned threads = count > 1 ? options.threads : 0;
    try {
      for (unsigned i = 0; i < threads; ++i) helpers_.emplace_back([this] { HelperLoop(); });
    } catch (const std::system_error&) {
      // No more threads to be had: the job makes what the helpers do not.
    }
  }

  // Results that were never taken are dropped; a helper's item in work is finished first.
  ~TPrefetchPipeline() {
    {
      std::lock_guard lock(mutex_);
      shutdown_ = true;
    }
    helperWake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }

  TPrefetchPipeline(const TPrefetchPipeline&) = delete;
  TPrefetchPipeline& operator=(const TPrefetchPipeline&) = delete;

  // The result of item index. Indices must grow from call to call; items
  // passed over are dropped. An error of the producer is raised here.
  Result Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    next_ = std::max(next_, index);
    DropBefore(index);
    auto slot = slots_.find(index);
    if (slot == slots_.end()) {
      // Not started by a helper (none ahead, or stopped): made here, now.
      claimed_ = std::max(claimed_, index + 1);
      Started(index);
      next_ = index + 1;
      jobMaking_ = true;
      lock.unlock();
      helperWake_.notify_all();
      return MakeHere(index);
    }
    // A helper holding this item back for memory goes on with it now.
    awaited_ = index;
    helperWake_.notify_all();
    resultReady_.wait(lock, [&] { return slot->second.done; });
    awaited_ = NoItem;
    Slot taken = std::move(slot->second);
    held_ -= taken.weight;
    slots_.erase(slot);
    next_ = index + 1;
    lock.unlock();
    helperWake_.notify_all();
    if (taken.error) std::rethrow_exception(taken.error);
    return std::move(*taken.result);
  }

 private:
  struct Slot {
    bool done = false;
    std::size_t weight = 0;
    std::optional<Result> result;
    std::exception_ptr error;
  };

  void Started(std::size_t index) {
    if (onStart_) onStart_(index);
  }

  // An item the job makes itself is in work too, of a size not asked.
  Result MakeHere(std::size_t index) {
    struct Finished {
      TPrefetchPipeline& pipeline;
      ~Finished() {
        {
          std::lock_guard lock(pipeline.mutex_);
          pipeline.jobMaking_ = false;
        }
        pipeline.helperWake_.notify_all();
      }
    } finished{*this};
    return produce_(index);
  }

  // Finished results of items the job passed over; items still in work are
  // dropped by their helper when it finishes.
  void DropBefore(std::size_t index) {
    for (auto it = slots_.begin(); it != slots_.end() && it->first < index;) {
      if (!it->second.done) {
        ++it;
        continue;
      }
      held_ -= it->second.weight;
      it = slots_.erase(it);
    }
  }

  bool MayStart() const {
    if (claimed_ >= count_ || stopped_) return false;
    if (claimed_ < next_ + window_) return true;
    return claimed_ < next_ + capacity_ && held_ < heldLimit_;
  }

  // Whether a claimed item may go into work: the item the job waits for
  // always, else in list order while what is in work and finished stays
  // within heldBytes, or when nothing else is. Large pictures are then made
  // one at a time beside the one the job writes, however many the list holds.
  bool MayWork(std::size_t index, std::size_t cost) const {
    if (heldLimit_ == 0 || index == awaited_) return true;
    // In list order, or a later item would take the room of the one before.
    if (index != *waiting_.begin()) return false;
    if (inWork_ == 0 && held_ == 0 && !jobMaking_) return true;
    const std::size_t taken = inWork_ + held_;
    return taken <= heldLimit_ && cost <= heldLimit_ - taken;
  }

  std::size_t Estimate(std::size_t index) const {
    try {
      return estimate_ ? estimate_(index) : 0;
    } catch (...) {
      return 0;  // the item itself will raise what went wrong
    }
  }

  void HelperLoop() {
    const WallStopScope stop(stopped_);
    std::unique_lock lock(mutex_);
    for (;;) {
      helperWake_.wait(lock, [&] { return shutdown_ || MayStart(); });
      if (shutdown_) return;
      const std::size_t index = claimed_++;
      slots_[index];
      waiting_.insert(index);
      std::size_t cost = 0;
      if (estimate_) {
        lock.unlock();
        cost = Estimate(index);
        lock.lock();
      }
      // Passed over, or stopped before it started: the job makes it if it still asks.
      const auto abandoned = [&] { return index < next_ || (index > next_ && stopped_); };
      helperWake_.wait(lock, [&] { return shutdown_ || abandoned() || MayWork(index, cost); });
      waiting_.erase(index);
      helperWake_.notify_all();
      if (shutdown_) return;
      if (abandoned()) {
        slots_.erase(index);
        continue;
      }
      inWork_ += cost;
      Started(index);
      lock.unlock();
      Slot made;
      try {
        made.result.emplace(produce_(index));
        if (weigh_) made.weight = weigh_(*made.result);
      } catch (...) {
        made.error = std::current_exception();
      }
      made.done = true;
      lock.lock();
      inWork_ -= cost;
      helperWake_.notify_all();
      if (index < next_) {
        // The job went past it; the result goes outside the lock.
        slots_.erase(index);
        lock.unlock();
        made = {};
        lock.lock();
        continue;
      }
      held_ += made.weight;
      slots_[index] = std::move(made);
      resultReady_.notify_all();
    }
  }

  const std::size_t count_;
  const Producer produce_;
  const Weigher weigh_;
  const Estimator estimate_;
  const std::atomic<bool>& stopped_;
  const std::function<void(std::size_t)> onStart_;
  const std::size_t window_;     // finished items always allowed ahead
  const std::size_t capacity_;   // finished items allowed ahead while they hold little
  const std::size_t heldLimit_;  // bytes

  std::mutex mutex_;
  std::condition_variable helperWake_;
  std::condition_variable resultReady_;
  std::map<std::size_t, Slot> slots_;  // started items not yet taken
  std::set<std::size_t> waiting_;      // claimed items not yet gone into work
  std::size_t next_ = 0;               // the lowest index the job may still take
  std::size_t claimed_ = 0;            // the next index to start
  std::size_t held_ = 0;               // bytes of the finished items not yet taken
  std::size_t inWork_ = 0;             // estimated bytes of the items the helpers work on
  static constexpr std::size_t NoItem = SIZE_MAX;
  std::size_t awaited_ = NoItem;  // the item the job waits for
  bool jobMaking_ = false;        // the job makes an item on its own thread
  bool shutdown_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace kivra
