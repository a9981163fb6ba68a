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
  // Finished items the helpers may hold beyond the one the job takes; 0 is one
  // per helper. More keeps every helper busy when items differ in size, at the
  // cost of the memory the results take.
  unsigned ahead = 0;
};

}  // namespace kivra
