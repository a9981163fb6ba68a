#include "core/encoded_picture.h"

#include <cstdio>
#include <utility>

#include "core/metadata.h"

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
  DropEmptyMetadataModels(dib);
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

bool EncodedPicture::WriteTo(const std::string& path) const {
  if (!memory_) return false;
  const std::string_view bytes = Bytes();
  // Opened as the library's own saver opens it: created or truncated.
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace kivra
