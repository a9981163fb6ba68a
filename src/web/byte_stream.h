// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The abstract byte stream the file writers of the gallery share: size, read,
// write and seek, with StreamError for every failure.

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kivra {

class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TSeekOrigin { Beginning = 0, Current = 1, End = 2 };

class TStream {
 public:
  virtual ~TStream() = default;

  // Seeks to the end and back, so the position is kept.
  virtual int64_t Size();
  virtual void SetSize(int64_t newSize) = 0;
  // Returns the number of bytes copied; fewer than count only at the end.
  virtual int64_t Read(void* destination, int64_t count) = 0;
  // Returns count; failures raise.
  virtual int64_t Write(const void* source, int64_t count) = 0;
  // Returns the new position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::Beginning); }
  void WriteBytes(std::string_view bytes) {
    Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
};

}  // namespace kivra
