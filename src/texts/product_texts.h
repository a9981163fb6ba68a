#pragma once
// The maker's web address: metadata tags of thumb pages, the preview, the
// gallery credit and the about box all use this one constant.

namespace kivra::texts {

inline constexpr const char* MakerWebAddress = "https://kivra.example.org";

}  // namespace kivra::texts
