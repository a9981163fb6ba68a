// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a job works ahead on its list: the helper threads of its prefetch
// pipeline, how many the machine gives, and the memory they may hold.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace kivra {

// The cores this process may use: its CPU affinity, lowered to a cgroup's
// CPU quota where one is set. At least 1. Read once.
unsigned AvailableCores();
// The same, read afresh for the calling thread.
unsigned CountAvailableCores();

// The cores allowed by the cgroup v2 quotas (cpu.max) of the cgroup named in
// selfCgroup (the text of /proc/self/cgroup) and of its parents, below the
// cgroup2 mount at root; 0 when none is set.
unsigned CgroupCoreLimit(const std::filesystem::path& root, const std::string& selfCgroup);

// The helpers for a job given this many cores: one a core, and none for a
// single core, whose job then makes every item on its own thread.
unsigned HelperThreadsForCores(unsigned cores);

// What the pictures in work may hold: room for one ordinary decoded
// photograph per helper, a few more for a job whose results are whole
// photographs, and never more than a fixed share of the physical memory.
struct PictureRoom {
  std::size_t perHelper;
  std::size_t extra;  // beside the helpers' share
  std::size_t least;  // what one or two helpers get, so a small machine is no slower
};

// Today's bounds on two cores, 64 MB and 96 MB, stay what those helpers get.
inline constexpr PictureRoom JobPictureRoom{std::size_t{32} << 20, 0, std::size_t{64} << 20};
// A gallery copies most photographs at full size, so each picture in work
// holds a whole decoded photograph: room for one more beside the one the job
// writes keeps every helper busy.
inline constexpr PictureRoom GalleryPictureRoom{std::size_t{32} << 20, std::size_t{32} << 20,
                                                std::size_t{96} << 20};

// The bound for this many helpers on a machine with physicalBytes of memory.
std::size_t HeldBytesFor(unsigned threads, const PictureRoom& room, std::size_t physicalBytes);
std::size_t PhysicalMemoryBytes();

inline unsigned DefaultPrefetchThreads() { return HelperThreadsForCores(AvailableCores()); }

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

// What a job uses with this many helpers: a few pictures ahead per helper,
// as long as what they hold stays within the job's room.
PrefetchOptions PrefetchOptionsFor(unsigned threads, const PictureRoom& room);

inline PrefetchOptions JobPrefetchOptions(unsigned threads = DefaultPrefetchThreads()) {
  return PrefetchOptionsFor(threads, JobPictureRoom);
}

inline PrefetchOptions GalleryPrefetchOptions(unsigned threads = DefaultPrefetchThreads()) {
  return PrefetchOptionsFor(threads, GalleryPictureRoom);
}

}  // namespace kivra
