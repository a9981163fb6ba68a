#include "core/encoded_picture.h"

#include <cerrno>
#include <utility>

namespace kivra {

EncodedPicture::~EncodedPicture() {
  if (memory_) FreeImage_CloseMemory(memory_);
}

EncodedPicture::EncodedPicture(EncodedPicture&& other) noexcept
    : memory_(std::exchange(other.memory_, nullptr)) {}

EncodedPicture& EncodedPicture::operator=(EncodedPicture&& other) noexcept {
  if (this != &other) {
    if (memory_) FreeImage_CloseMemory(memory_);
    memory_ = std::exchange(other.memory_, nullptr);
  }
  return *this;
}

EncodedPicture EncodedPicture::Encode(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags) {
  if (!dib) return {};
  EncodedPicture encoded(FreeImage_OpenMemory(nullptr, 0));
  if (!encoded.memory_ || !FreeImage_SaveToMemory(format, dib, encoded.memory_, flags)) return {};
  return encoded;
}

std::string_view EncodedPicture::Bytes() const {
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!memory_ || !FreeImage_AcquireMemory(memory_, &data, &size)) return {};
  return {reinterpret_cast<const char*>(data), size};
}

int EncodedPicture::WriteTo(const std::string& path, ExistingFile existing) const {
  if (!memory_) return EINVAL;
  return WriteFileAtomically(path, Bytes(), existing);
}

}  // namespace kivra
