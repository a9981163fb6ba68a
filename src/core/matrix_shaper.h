// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversion of 8-bit pixels from an RGB matrix-shaper profile (the kind
// cameras and phones embed: Adobe RGB, Display P3, ProPhoto RGB) to sRGB, as
// three table look-ups, three sums and three more look-ups per pixel. The
// curves and the matrix come from Little CMS; its own per-pixel path costs
// about ten times as much, which a gallery of full-size copies would feel.

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivra {

class MatrixShaperToSrgb {
 public:
  // Empty when the profile is not an RGB matrix shaper.
  static std::optional<MatrixShaperToSrgb> From(cmsHPROFILE profile);

  // One row of width pixels in FreeImage's BGR order, step bytes apart (3 or
  // 4: the fourth byte, alpha, stays as it is); in place.
  void ConvertRow(std::uint8_t* row, unsigned width, unsigned step) const;

 private:
  // One input level's shares of the output's red, green and blue (the
  // fourth is padding), so that a pixel's three sums are two vector adds.
  struct alignas(16) Shares {
    std::array<std::int32_t, 4> of{};
  };
  // Each input channel's 8-bit level (red, green, blue) times its share of
  // each output channel, in linear light scaled to the encoding table.
  std::array<std::array<Shares, 256>, 3> shares_{};
  // sRGB's 8-bit level for linear light in EncodeSteps even steps.
  std::vector<std::uint8_t> encode_;
};

}  // namespace kivra
