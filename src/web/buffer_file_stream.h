// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file stream with one write-back buffer, so that pages written a few bytes
// at a time reach the disk in whole buffers.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/atomic_file.h"
#include "web/byte_stream.h"

namespace kivra {

// Mode 0xFFFF creates the file; any other value opens an existing file with
// that access (low two bits: 0 read, 1 write, 2 read and write). The sharing
// bits above them have no counterpart here and are ignored.
enum FileStreamMode : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmCreate = 0xFFFF,
};

// How fmCreate makes the file.
enum class TFileCreation {
  InPlace,
  // Written under a temporary name and put in place by CloseFile (see
  // AtomicFile): a stream that fails or is never closed leaves nothing
  // under its name, and an older file of that name stays until then.
  ReplaceOnClose,
  // As ReplaceOnClose, except that CloseFile only writes the file and
  // flushes it to disk; Commit then puts it in place, perhaps on another
  // thread than the one that wrote it.
  ReplaceOnCommit,
};

class TBufferFileStream : public TStream {
 public:
  // Raises StreamError when the buffer or the file cannot be had.
  TBufferFileStream(const std::string& fileName, uint16_t mode, uint32_t bufferSize,
                    TFileCreation creation = TFileCreation::InPlace);
  // Writes a dirty buffer; a failure there is lost, so call CloseFile first
  // wherever a write error must be seen. A ReplaceOnClose file not closed
  // is dropped.
  ~TBufferFileStream() override;
  TBufferFileStream(const TBufferFileStream&) = delete;
  TBufferFileStream& operator=(const TBufferFileStream&) = delete;

  void SetSize(int64_t newSize) override;
  int64_t Read(void* destination, int64_t count) override;
  int64_t Write(const void* source, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;

  void WriteText(std::string_view text);
  void WriteFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Appends CR LF.
  void WriteFormattedLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Writes a dirty buffer and closes the file; raises when either fails.
  virtual void CloseFile();
  // A ReplaceOnCommit file, closed: gives it its name. Raises as CloseFile.
  void Commit();
  // Has the system start writing what is written so far to disk, so that
  // the flush of a large file at its close has little left to wait for.
  void StartWriteback();

  const std::string& FileName() const { return fileName_; }
  uint32_t BufferSize() const { return bufferSize_; }
  int LastError() const { return lastError_; }

 protected:
  virtual void OpenFile();
  // Fills the buffer from the file at the buffer base.
  virtual void ReadFromStream();
  // Writes the buffer's bytes to the file at the buffer base.
  virtual void WriteToStream();

 private:
  [[noreturn]] void RaiseOsError(const char* what, int code);
  void PositionFile(const char* failureText);

  bool WritesTemporaryFile() const {
    return mode_ == fmCreate && creation_ != TFileCreation::InPlace;
  }

  std::string fileName_;
  uint16_t mode_;
  TFileCreation creation_;
  AtomicFile replacement_;
  int handle_ = -1;
  std::unique_ptr<char[]> buffer_;
  uint32_t bufferSize_;
  int64_t bufferBase_ = 0;
  int64_t bufferPosition_ = 0;
  int64_t bufferCount_ = 0;
  bool dirty_ = false;
  int64_t fileSize_ = 0;
  int lastError_ = 0;
};

}  // namespace kivra
