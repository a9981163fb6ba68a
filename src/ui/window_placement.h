// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's placement as a fixed 44-byte record: record length,
// flags, show state, minimised and maximised positions, normal rectangle.

#include <cstdint>

class QWidget;

namespace kivra {

enum class TShowState : std::int32_t { Normal = 1, Minimized = 2, Maximized = 3 };

struct TWindowPlacement {
  std::int32_t length = sizeof(TWindowPlacement);
  std::int32_t flags = 0;
  std::int32_t showCmd = static_cast<std::int32_t>(TShowState::Normal);
  std::int32_t minX = -1, minY = -1;
  std::int32_t maxX = -1, maxY = -1;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
static_assert(sizeof(TWindowPlacement) == 44);

TWindowPlacement PlacementOf(const QWidget& window);
// Applies a placement that makes sense (a usable size on some screen); returns
// false and leaves the window alone otherwise.
bool ApplyPlacement(QWidget& window, const TWindowPlacement& placement);

}  // namespace kivra
