// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owner of one FreeImage bitmap: released with FreeImage_Unload on every path.

#include <FreeImage.h>

#include <cstddef>
#include <utility>

namespace kivra {

class FiBitmap {
 public:
  FiBitmap() = default;
  explicit FiBitmap(FIBITMAP* dib) : dib_(dib) {}
  ~FiBitmap() { reset(); }
  FiBitmap(const FiBitmap&) = delete;
  FiBitmap& operator=(const FiBitmap&) = delete;
  FiBitmap(FiBitmap&& other) noexcept : dib_(std::exchange(other.dib_, nullptr)) {}
  FiBitmap& operator=(FiBitmap&& other) noexcept {
    if (this != &other) reset(std::exchange(other.dib_, nullptr));
    return *this;
  }

  FIBITMAP* get() const { return dib_; }
  // The bytes its pixels take (0 when empty).
  std::size_t PixelBytes() const {
    return dib_ ? std::size_t{FreeImage_GetPitch(dib_)} * FreeImage_GetHeight(dib_) : 0;
  }
  explicit operator bool() const { return dib_ != nullptr; }
  FIBITMAP* release() { return std::exchange(dib_, nullptr); }
  void reset(FIBITMAP* dib = nullptr) {
    if (dib_ && dib_ != dib) FreeImage_Unload(dib_);
    dib_ = dib;
  }

 private:
  FIBITMAP* dib_ = nullptr;
};

}  // namespace kivra
