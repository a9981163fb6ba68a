// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a job works ahead on its list: the helper threads of its prefetch pipeline.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>

namespace kivra {

// One helper per core, a few at most: each may hold a decoded picture.
inline unsigned DefaultPrefetchThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

struct PrefetchOptions {
  // 0 makes every item on the job's own thread, when the job asks for it.
  unsigned threads = DefaultPrefetchThreads();
  // Called when work on an item starts, on whichever thread does it, under
  // the pipeline's lock, so that nothing else starts meanwhile (for tests).
  std::function<void(std::size_t index)> onStart;
  // Each helper may always have one finished item waiting beyond the one the
  // job takes. Up to `ahead` items in all may wait while what they hold stays
  // below `heldBytes`, so that a helper done with a small picture goes on
  // while a large one is still in work. 0 keeps to one per helper.
  unsigned ahead = 0;
  std::size_t heldBytes = 0;
};

// What the jobs use: a few pictures ahead per helper, as long as the finished
// ones hold no more than a few decoded photographs would.
inline PrefetchOptions JobPrefetchOptions() {
  PrefetchOptions options;
  options.ahead = 4 * options.threads;
  options.heldBytes = std::size_t{64} << 20;
  return options;
}

// A gallery copies most photographs at full size, so each picture in work
// holds a whole decoded photograph: room for two ordinary ones beside the
// one the job writes keeps every core busy.
inline PrefetchOptions GalleryPrefetchOptions() {
  PrefetchOptions options = JobPrefetchOptions();
  options.heldBytes = std::size_t{96} << 20;
  return options;
}

}  // namespace kivra
