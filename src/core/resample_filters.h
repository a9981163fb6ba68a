// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace kivra {

inline constexpr int ResampleFilterCount = 6;

// Names shown to the user, by stored index 0..5.
extern const std::array<const char*, ResampleFilterCount> ResampleFilterNames;

// FreeImage filter number for a stored index; the index is clamped to 0..5.
int ResampleFilterForIndex(int index);

}  // namespace kivra
