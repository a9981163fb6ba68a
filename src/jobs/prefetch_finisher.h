// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last step of a job's item that a helper can do (encoding a finished
// page into memory) while the job goes on with the next one. What the job
// does with the result, its write and its rows, stays on the job's thread and
// in list order: a row sent while an earlier piece is still in work waits
// behind it, so the report reads as it would one item at a time.

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <system_error>
#include <utility>

namespace kivra {

template <typename Made>
class TPrefetchFinisher {
 public:
  using Make = std::function<Made()>;
  using Finish = std::function<void(Made)>;

  // Up to `inWork` pieces in work at once; 0 makes each at once on the job's
  // own thread, as if there were no finisher.
  explicit TPrefetchFinisher(unsigned inWork) : limit_(inWork) {}
  // Pieces still in work are waited for; what would have followed them is
  // dropped (the job is failing).
  ~TPrefetchFinisher() = default;
  TPrefetchFinisher(const TPrefetchFinisher&) = delete;
  TPrefetchFinisher& operator=(const TPrefetchFinisher&) = delete;

  // Delivers now when nothing is in work, else after the pieces before it.
  void Post(std::function<void()> deliver) {
    if (queue_.empty()) {
      deliver();
      return;
    }
    queue_.push_back({std::move(deliver), {}, {}});
  }

  // make on a helper thread, then finish(result) on the job's thread in turn.
  void Add(Make make, Finish finish) {
    if (limit_ == 0) {
      Made made = make();
      if (queue_.empty()) {
        finish(std::move(made));
        return;
      }
      std::promise<Made> ready;
      ready.set_value(std::move(made));
      queue_.push_back({{}, ready.get_future(), std::move(finish)});
    } else {
      queue_.push_back({{}, Start(std::move(make)), std::move(finish)});
    }
    Deliver();
    while (InWork() > std::max(limit_, 1u)) {
      DeliverHead();
      Deliver();
    }
  }

  // Finishes every piece and delivers what waits behind them.
  void FinishAll() {
    while (!queue_.empty()) DeliverHead();
  }

 private:
  struct Entry {
    std::function<void()> deliver;  // a row, or empty for a piece
    std::future<Made> made;
    Finish finish;
  };

  static std::future<Made> Start(Make make) {
    try {
      return std::async(std::launch::async, std::move(make));
    } catch (const std::system_error&) {
      // No thread to be had: made here, now.
      return std::async(std::launch::deferred, std::move(make));
    }
  }

  std::size_t InWork() const {
    return static_cast<std::size_t>(
        std::count_if(queue_.begin(), queue_.end(), [](const Entry& e) { return !e.deliver; }));
  }

  // Everything at the head that needs no waiting.
  void Deliver() {
    while (!queue_.empty()) {
      Entry& head = queue_.front();
      if (!head.deliver && head.made.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
      DeliverHead();
    }
  }

  void DeliverHead() {
    Entry head = std::move(queue_.front());
    queue_.pop_front();
    if (head.deliver)
      head.deliver();
    else
      head.finish(head.made.get());
  }

  const unsigned limit_;
  std::deque<Entry> queue_;
};

}  // namespace kivra
