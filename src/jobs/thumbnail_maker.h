// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the list's thumbnails on a few helper threads. The list says which
// pictures it shows now; what it no longer shows and no helper has started
// is dropped, so a fast scroll through a long list costs only the rows it
// stops at. Results go out by path, never by row: rows may be gone by then.

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/thumbnail_cache.h"

namespace kivra {

// The helpers for the list on a machine with that many cores: one a core,
// at least one, and no more than a screen of rows keeps busy.
unsigned ThumbnailThreadsForCores(unsigned cores);

class TThumbnailMaker {
 public:
  // Called on a helper thread with the picture's path and its thumbnail,
  // null when it has none.
  using Delivery = std::function<void(const std::string& path, const QImage& thumbnail)>;
  // Called under the maker's lock when a helper starts a path (for tests).
  using StartProbe = std::function<void(const std::string& path)>;

  TThumbnailMaker(TThumbnailCache cache, int boxPixels, Delivery deliver, unsigned threads,
                  StartProbe onStart = {});
  // Waits for the thumbnails in work; a helper's decode behind the wall
  // that hangs is cut short.
  ~TThumbnailMaker();
  TThumbnailMaker(const TThumbnailMaker&) = delete;
  TThumbnailMaker& operator=(const TThumbnailMaker&) = delete;

  // The paths wanted now, the most wanted first; replaces every earlier wish
  // that no helper has started. At most MaxWaiting are kept.
  void Want(const std::vector<std::string>& paths);
  std::size_t Waiting() const;

  static constexpr std::size_t MaxWaiting = 512;

 private:
  void HelperLoop();

  const TThumbnailCache cache_;
  const int boxPixels_;
  const Delivery deliver_;
  const StartProbe onStart_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> waiting_;
  std::multiset<std::string> inWork_;
  std::atomic<bool> stopped_{false};
  std::vector<std::thread> helpers_;
};

}  // namespace kivra
