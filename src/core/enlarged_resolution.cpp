// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/enlarged_resolution.h"

namespace kivra {

std::uint32_t EnlargedResolution(std::uint32_t dotsPerMeter, std::uint32_t newLength,
                                 std::uint32_t oldLength) {
  // Multiplies before dividing, so integer division truncates only once; for example 3780 dots per
  // metre grown from 100 to 200 gives 3780 * 200 = 756000, / 100 = 7560, * 2 = 15120.
  return dotsPerMeter * newLength / oldLength * 2;
}

void RaiseEnlargedResolution(FIBITMAP* scaled, TSize stored, TSize made) {
  // The stored length must be positive, because it is the divisor.
  if (made.width > stored.width && stored.width > 0)
    FreeImage_SetDotsPerMeterX(
        scaled, EnlargedResolution(FreeImage_GetDotsPerMeterX(scaled), std::uint32_t(made.width),
                                   std::uint32_t(stored.width)));
  if (made.height > stored.height && stored.height > 0)
    FreeImage_SetDotsPerMeterY(
        scaled, EnlargedResolution(FreeImage_GetDotsPerMeterY(scaled), std::uint32_t(made.height),
                                   std::uint32_t(stored.height)));
}

}  // namespace kivra
