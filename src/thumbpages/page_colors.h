// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page colours: profile colours to RGB and the contrast colour of a background.

#include <cstdint>

namespace kivra {

// 0x00BBGGRR as it is; a negative value is a system colour whose index is in
// the low 8 bits, taken from the application's current palette.
std::uint32_t ResolveColor(std::int32_t color);

// Black (0x000000) on light backgrounds (2r + 5g + b of 1024 or more), else white.
std::uint32_t ContrastColor(std::uint32_t rgb);

}  // namespace kivra
