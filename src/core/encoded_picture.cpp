#include "core/encoded_picture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "core/metadata.h"

namespace kivra {

namespace {

// The saver's output as a file holds it. A seek past the end and a write
// leave zeros in between, where the library's own memory stream leaves
// whatever the heap held there (libtiff skips a byte to align a directory),
// and the same picture would come out different from run to run.
struct MemoryFile {
  std::string bytes;
  std::size_t position = 0;
};

MemoryFile& FileOf(fi_handle handle) { return *static_cast<MemoryFile*>(handle); }

unsigned DLL_CALLCONV WriteProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  MemoryFile& file = FileOf(handle);
  const std::size_t length = std::size_t(size) * count;
  if (file.position + length > file.bytes.size()) file.bytes.resize(file.position + length);
  if (length > 0) std::memcpy(file.bytes.data() + file.position, buffer, length);
  file.position += length;
  return count;
}

unsigned DLL_CALLCONV ReadProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  MemoryFile& file = FileOf(handle);
  if (size == 0 || file.position >= file.bytes.size()) return 0;
  const std::size_t items =
      std::min<std::size_t>(count, (file.bytes.size() - file.position) / size);
  std::memcpy(buffer, file.bytes.data() + file.position, items * size);
  file.position += items * size;
  return unsigned(items);
}

int DLL_CALLCONV SeekProc(fi_handle handle, long offset, int origin) {
  MemoryFile& file = FileOf(handle);
  const std::size_t base = origin == SEEK_SET   ? 0
                           : origin == SEEK_CUR ? file.position
                                                : file.bytes.size();
  if (offset < 0 && std::size_t(-offset) > base) return -1;
  file.position = base + offset;
  return 0;
}

long DLL_CALLCONV TellProc(fi_handle handle) { return long(FileOf(handle).position); }

// The XPM saver names its colours in one static buffer, so two pictures
// saved at once swap colours or overrun it: one XPM save at a time.
std::unique_lock<std::mutex> SerialiseSaver(FREE_IMAGE_FORMAT format) {
  static std::mutex xpm;
  return format == FIF_XPM ? std::unique_lock(xpm) : std::unique_lock<std::mutex>();
}

}  // namespace

EncodedPicture::EncodedPicture(EncodedPicture&& other) noexcept
    : bytes_(std::move(other.bytes_)), made_(std::exchange(other.made_, false)) {}

EncodedPicture& EncodedPicture::operator=(EncodedPicture&& other) noexcept {
  if (this != &other) {
    bytes_ = std::move(other.bytes_);
    made_ = std::exchange(other.made_, false);
  }
  return *this;
}

EncodedPicture EncodedPicture::Encode(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags) {
  if (!dib) return {};
  DropEmptyMetadataModels(dib);
  FreeImageIO io{ReadProc, WriteProc, SeekProc, TellProc};
  MemoryFile file;
  bool saved = false;
  {
    const auto lock = SerialiseSaver(format);
    saved = FreeImage_SaveToHandle(format, dib, &io, &file, flags);
  }
  if (!saved) return {};
  EncodedPicture encoded;
  encoded.bytes_ = std::move(file.bytes);
  encoded.made_ = true;
  return encoded;
}

int EncodedPicture::WriteTo(const std::string& path, ExistingFile existing) const {
  if (!made_) return EINVAL;
  return WriteFileAtomically(path, Bytes(), existing);
}

}  // namespace kivra
