// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/noted_temp_files.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace kivra {

namespace {

enum SlotState : int { Free, Filling, Noted };

struct Slot {
  std::atomic<int> state{Free};
  char path[PATH_MAX];
};

// As many files as the jobs write at once, with room to spare: a gallery's
// helpers hold a copy and its thumbnails each, for four pictures ahead of
// the job per helper. A file beyond them is swept by the next save instead.
constexpr int SlotCount = 256;
Slot slots[SlotCount];

}  // namespace

int NoteTempFile(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < SlotCount; ++i) {
    int expected = Free;
    if (!slots[i].state.compare_exchange_strong(expected, Filling)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state = Noted;
    return i;
  }
  return -1;
}

void ForgetTempFile(int slot) {
  if (slot >= 0 && slot < SlotCount) slots[slot].state = Free;
}

void RemoveNotedTempFiles() {
  for (Slot& slot : slots)
    if (slot.state.load() == Noted) unlink(slot.path);
}

}  // namespace kivra
