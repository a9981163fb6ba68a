// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/encoded_picture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>

#include "core/jpeg2000_writer.h"
#include "core/memory_file.h"
#include "core/metadata.h"

namespace kivra {

namespace {

// The saver's output as a file holds it: the library's own memory stream
// leaves whatever the heap held where a saver seeks past the end (libtiff
// skips a byte to align a directory), and the same picture would come out
// different from run to run.
MemoryFile& FileOf(fi_handle handle) { return *static_cast<MemoryFile*>(handle); }

unsigned DLL_CALLCONV WriteProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  FileOf(handle).Write(buffer, std::size_t(size) * count);
  return count;
}

unsigned DLL_CALLCONV ReadProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  MemoryFile& file = FileOf(handle);
  if (size == 0 || file.position >= file.bytes.size()) return 0;
  const std::size_t items =
      std::min<std::size_t>(count, (file.bytes.size() - file.position) / size);
  return unsigned(file.Read(buffer, items * size) / size);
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

// The WebP saver frees its picture twice when it refuses a depth, which
// ends the program: it is given only the depths it takes.
bool SaverWouldCrash(FREE_IMAGE_FORMAT format, FIBITMAP* dib) {
  return format == FIF_WEBP &&
         (FreeImage_GetImageType(dib) != FIT_BITMAP ||
          !FreeImage_FIFSupportsExportBPP(format, int(FreeImage_GetBPP(dib))));
}

std::optional<std::string> SavedByLibrary(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags) {
  if (SaverWouldCrash(format, dib)) return std::nullopt;
  FreeImageIO io{ReadProc, WriteProc, SeekProc, TellProc};
  MemoryFile file;
  const auto lock = SerialiseSaver(format);
  if (!FreeImage_SaveToHandle(format, dib, &io, &file, flags)) return std::nullopt;
  return std::move(file.bytes);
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
  // The library's TIFF writer gives libtiff a quarter of the IPTC block (it
  // counts in long words where libtiff counts bytes): the block would be cut
  // short and misread by every reader, so a TIFF goes without it.
  if (format == FIF_TIFF) FreeImage_SetMetadata(FIMD_IPTC, dib, nullptr, nullptr);
  std::optional<std::string> bytes = NeedsOwnJpeg2000Writer(format, dib)
                                         ? EncodeJpeg2000(format, dib, flags)
                                         : SavedByLibrary(format, dib, flags);
  if (!bytes) return {};
  return FromBytes(std::move(*bytes));
}

EncodedPicture EncodedPicture::FromBytes(std::string bytes) {
  EncodedPicture encoded;
  encoded.bytes_ = std::move(bytes);
  encoded.made_ = true;
  return encoded;
}

int EncodedPicture::WriteTo(const std::string& path, ExistingFile existing) const {
  if (!made_) return EINVAL;
  return WriteFileAtomically(path, Bytes(), existing);
}

}  // namespace kivra
