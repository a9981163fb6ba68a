// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/buffer_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/web_stream_texts.h"

namespace kivra {

namespace {

// Buffer sizes are whole multiples of this.
constexpr uint32_t BufferGranularity = 4096;

std::string OsErrorText(int code) {
  return std::error_code(code, std::generic_category()).message();
}

// Used only in error messages; the name stays as given when it cannot be made absolute.
std::string FullPath(const std::string& fileName) {
  std::error_code ec;
  auto path = std::filesystem::absolute(fileName, ec);
  return ec ? fileName : path.lexically_normal().string();
}

}  // namespace

TBufferFileStream::TBufferFileStream(const std::string& fileName, uint16_t mode,
                                     uint32_t bufferSize, TFileCreation creation)
    : fileName_(fileName), mode_(mode), creation_(creation), bufferSize_(bufferSize) {
  // Throws StreamError when the buffer cannot be allocated or the file cannot be opened.
  OpenFile();
}

TBufferFileStream::~TBufferFileStream() {
  // Here nothing is flushed or committed; buffered bytes reach the target only through CloseFile
  // or Commit.
  if (WritesTemporaryFile()) {
    handle_ = -1;  // the temporary file goes with replacement_
    return;
  }
  try {
    CloseFile();
  } catch (...) {
    // A destructor cannot report; CloseFile is there for callers who must know.
  }
  // Still open only when CloseFile threw while flushing, before it cleared handle_.
  if (handle_ >= 0) ::close(handle_);
}

void TBufferFileStream::OpenFile() {
  // Sizes up to 128 become 4096, and 5000 rounds to 8192. The cap is the largest multiple of 4096
  // that fits in uint32_t.
  if (bufferSize_ <= 128) bufferSize_ = BufferGranularity;
  const uint64_t rounded =
      (uint64_t{bufferSize_} + BufferGranularity - 1) / BufferGranularity * BufferGranularity;
  bufferSize_ = static_cast<uint32_t>(
      std::min<uint64_t>(rounded, UINT32_MAX / BufferGranularity * BufferGranularity));
  // The nothrow form lets a failed allocation become a StreamError with its own text.
  buffer_.reset(new (std::nothrow) char[bufferSize_]);
  if (!buffer_) throw StreamError(UiTextUtf8(texts::StreamNoBufferMemory));

  int flags = O_CLOEXEC;
  // fmCreate is matched whole; the other modes use only their low two bits, and any access value
  // other than write or read-write opens read-only.
  if (mode_ == fmCreate) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (mode_ & 3) {
      case fmOpenWrite:
        flags |= O_WRONLY;
        break;
      case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
      default:
        flags |= O_RDONLY;
        break;
    }
  }
  int code = 0;
  if (WritesTemporaryFile()) {
    code = replacement_.Open(fileName_);
    handle_ = replacement_.Descriptor();
  } else {
    // An open interrupted by a signal is retried.
    do {
      handle_ = ::open(fileName_.c_str(), flags, 0666);
    } while (handle_ < 0 && errno == EINTR);
    if (handle_ < 0) code = errno;
  }
  if (handle_ < 0) {
    const std::string text =
        FormatText(
            UiTextUtf8(mode_ == fmCreate ? texts::StreamCannotCreate : texts::StreamCannotOpen)
                .c_str(),
            FullPath(fileName_).c_str()) +
        FormatUiText(texts::StreamOsErrorDetail, code, OsErrorText(code).c_str());
    throw StreamError(text);
  }

  bufferCount_ = bufferBase_ = bufferPosition_ = 0;
  dirty_ = false;
  // A descriptor that cannot seek gives -1, which is taken as an empty file.
  fileSize_ = ::lseek(handle_, 0, SEEK_END);
  if (fileSize_ < 0) fileSize_ = 0;
  ::lseek(handle_, 0, SEEK_SET);
  lastError_ = 0;
}

void TBufferFileStream::CloseFile() {
  // The buffer is flushed first. With ReplaceOnCommit the temporary file is only flushed and
  // Commit is left to the caller; otherwise it is committed at once.
  if (dirty_) WriteToStream();
  if (WritesTemporaryFile()) {
    // A second close does nothing.
    if (handle_ < 0) return;
    handle_ = -1;
    if (creation_ == TFileCreation::ReplaceOnCommit) {
      if (const int code = replacement_.Flush()) RaiseOsError(texts::StreamWriteError, code);
      return;
    }
    Commit();
    return;
  }
  if (handle_ >= 0) {
    const int handle = handle_;
    // Cleared before close, so the destructor never closes this descriptor again. An EINTR from
    // close is not reported.
    handle_ = -1;
    if (::close(handle) != 0 && errno != EINTR) RaiseOsError(texts::StreamWriteError, errno);
  }
}

void TBufferFileStream::Commit() {
  // Closes and flushes first if still open, then has replacement_ put the temporary file in place
  // of the target.
  if (handle_ >= 0) CloseFile();
  if (const int code = replacement_.Commit(ExistingFile::Replace))
    RaiseOsError(texts::StreamWriteError, code);
}

void TBufferFileStream::StartWriteback() {
  // Asks only; a file system that cannot is no failure.
  if (handle_ >= 0) ::sync_file_range(handle_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void TBufferFileStream::RaiseOsError(const char* what, int code) {
  lastError_ = code;
  throw StreamError(UiTextUtf8(what) +
                    FormatUiText(texts::StreamOsErrorDetail, code, OsErrorText(code).c_str()));
}

void TBufferFileStream::PositionFile(const char* failureText) {
  // Every buffer transfer goes to or from the file at bufferBase_.
  if (handle_ < 0 || ::lseek(handle_, bufferBase_, SEEK_SET) != bufferBase_)
    throw StreamError(UiTextUtf8(failureText));
}

void TBufferFileStream::ReadFromStream() {
  PositionFile(texts::StreamFillSeekError);
  size_t got = 0;
  // Reads until the buffer is full or the file ends; bufferCount_ becomes the number of bytes got.
  while (got < bufferSize_) {
    const ssize_t n = ::read(handle_, buffer_.get() + got, bufferSize_ - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseOsError(texts::StreamReadError, errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bufferCount_ = static_cast<int64_t>(got);
}

void TBufferFileStream::WriteToStream() {
  PositionFile(texts::StreamFlushSeekError);
  size_t done = 0;
  const auto count = static_cast<size_t>(bufferCount_);
  while (done < count) {
    const ssize_t n = ::write(handle_, buffer_.get() + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes is reported as ENOSPC, or the loop would never end.
    if (n <= 0) RaiseOsError(texts::StreamWriteError, n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  dirty_ = false;
}

int64_t TBufferFileStream::Read(void* destination, int64_t count) {
  // Bounded by the bytes before fileSize_, and a negative count reads nothing. With fileSize_
  // 10000, position 9000 and count 4096, 1000 bytes are read.
  const int64_t result = std::clamp<int64_t>(fileSize_ - (bufferBase_ + bufferPosition_), 0,
                                             std::max<int64_t>(count, 0));
  if (result <= 0) return 0;
  auto* out = static_cast<char*>(destination);
  int64_t remaining = result;
  // After a Seek to a new block the buffer is empty and loads only now.
  if (bufferCount_ == 0) ReadFromStream();
  auto copy = [&] {
    const int64_t chunk = std::min(remaining, std::max<int64_t>(bufferCount_ - bufferPosition_, 0));
    std::memcpy(out, buffer_.get() + bufferPosition_, static_cast<size_t>(chunk));
    out += chunk;
    remaining -= chunk;
    bufferPosition_ += chunk;
  };
  copy();
  while (remaining > 0) {
    // A changed block is written out before the next one replaces it.
    if (dirty_) WriteToStream();
    bufferPosition_ = 0;
    bufferBase_ += bufferSize_;
    ReadFromStream();
    // The file shrank behind our back: hand out what there was.
    if (bufferCount_ == 0) return result - remaining;
    copy();
  }
  return result;
}

int64_t TBufferFileStream::Write(const void* source, int64_t count) {
  // Returns count unless it throws; a count of zero or less is returned as it came.
  if (count <= 0) return count;
  // A flush writes the buffer's first bufferCount_ bytes, so bytes of the
  // file that lie in it must be read before anything is put in.
  if (bufferCount_ == 0 && bufferBase_ < fileSize_) ReadFromStream();
  const auto* in = static_cast<const char*>(source);
  int64_t remaining = count;
  auto copy = [&] {
    // Fills at most to the buffer's end; the loop writes each full block and then loads the next
    // one if the file already reaches it.
    const int64_t chunk = std::min<int64_t>(remaining, bufferSize_ - bufferPosition_);
    std::memcpy(buffer_.get() + bufferPosition_, in, static_cast<size_t>(chunk));
    dirty_ = true;
    in += chunk;
    remaining -= chunk;
    bufferPosition_ += chunk;
    // Writing past the old end extends both the block's valid bytes and the file size.
    if (bufferCount_ < bufferPosition_) {
      bufferCount_ = bufferPosition_;
      fileSize_ = std::max(fileSize_, bufferBase_ + bufferPosition_);
    }
  };
  copy();
  while (remaining > 0) {
    WriteToStream();
    bufferPosition_ = 0;
    bufferBase_ += bufferSize_;
    if (bufferBase_ < fileSize_)
      ReadFromStream();
    else
      bufferCount_ = 0;
    copy();
  }
  return count;
}

int64_t TBufferFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  // Asking for the position neither flushes nor clamps.
  if (offset == 0 && origin == TSeekOrigin::Current) return bufferBase_ + bufferPosition_;
  int64_t position;
  switch (origin) {
    case TSeekOrigin::Beginning:
      position = offset;
      break;
    case TSeekOrigin::Current:
      position = bufferBase_ + bufferPosition_ + offset;
      break;
    case TSeekOrigin::End:
      position = fileSize_ + offset;
      break;
    default:
      throw StreamError(UiTextUtf8(texts::StreamBadOrigin));
  }
  // A seek never goes past the end or before the start. With bufferSize_ 4096 and position 10000,
  // the base is 8192 and bufferPosition_ is 1808.
  position = std::clamp<int64_t>(position, 0, fileSize_);
  const int64_t base = position - position % bufferSize_;
  // Within the same block the buffer is kept; otherwise a changed buffer is flushed and the new
  // block loads on the next access.
  if (base != bufferBase_) {
    if (dirty_) WriteToStream();
    bufferBase_ = base;
    bufferCount_ = 0;
  }
  bufferPosition_ = position - bufferBase_;
  return position;
}

void TBufferFileStream::SetSize(int64_t newSize) {
  if (newSize == fileSize_) return;
  const int64_t oldPosition = bufferBase_ + bufferPosition_;
  if (dirty_) WriteToStream();
  // A failure here throws std::system_error, not StreamError.
  if (::ftruncate(handle_, newSize) != 0)
    throw std::system_error(errno, std::generic_category(), fileName_);
  bufferCount_ = bufferBase_ = bufferPosition_ = 0;
  dirty_ = false;
  fileSize_ = ::lseek(handle_, 0, SEEK_END);
  // The old position is kept, clamped to the new size: position 5000 with a new size of 3000 gives
  // 3000.
  Seek(std::min(oldPosition, fileSize_), TSeekOrigin::Beginning);
}

void TBufferFileStream::WriteText(std::string_view text) { WriteBytes(text); }

// printf-style; WriteFormattedLine is the same with CRLF appended.
void TBufferFileStream::WriteFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = VFormat(format, args);
  va_end(args);
  WriteText(text);
}

void TBufferFileStream::WriteFormattedLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = VFormat(format, args) + "\r\n";
  va_end(args);
  WriteText(text);
}

}  // namespace kivra
