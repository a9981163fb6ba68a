// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored resolution of a picture made larger, as the batch resize and
// the gallery's reduced copies both set it.

#include <FreeImage.h>

#include <cstdint>

#include "core/geometry.h"

namespace kivra {

// The resolution of an axis that grew from oldLength to newLength: twice the
// enlargement ratio, in unsigned 32-bit arithmetic, product first.
std::uint32_t EnlargedResolution(std::uint32_t dotsPerMeter, std::uint32_t newLength,
                                 std::uint32_t oldLength);

// Each axis of scaled that grew from the stored size to made gets the
// enlarged resolution; an axis that did not grow keeps its own.
void RaiseEnlargedResolution(FIBITMAP* scaled, TSize stored, TSize made);

}  // namespace kivra
