// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The maker's web address: metadata tags of thumb pages, the preview, the
// gallery credit and the about box all use this one constant, the home page
// the build names.

#include "version.h"

namespace kivra::texts {

inline constexpr const char* MakerWebAddress = build::HomePage;

}  // namespace kivra::texts
