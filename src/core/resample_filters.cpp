// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/resample_filters.h"

#include <FreeImage.h>

#include <algorithm>

#include "texts/image_texts.h"

namespace kivra {

const std::array<const char*, ResampleFilterCount> ResampleFilterNames = {
    texts::ResampleBox,      texts::ResampleBilinear,   texts::ResampleBicubic,
    texts::ResampleMitchell, texts::ResampleCatmullRom, texts::ResampleLanczos};

namespace {
// The library numbers bicubic (1) before bilinear (2); the stored order is ours.
constexpr std::array<FREE_IMAGE_FILTER, ResampleFilterCount> Filters = {
    FILTER_BOX,     FILTER_BILINEAR,   FILTER_BICUBIC,
    FILTER_BSPLINE, FILTER_CATMULLROM, FILTER_LANCZOS3};
}  // namespace

int ResampleFilterForIndex(int index) {
  return Filters[std::clamp(index, 0, ResampleFilterCount - 1)];
}

}  // namespace kivra
