// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ZIP archive written entry by entry as it is compressed, so an archive of
// several gigabytes never has to fit in memory. It gives the same bytes as
// TZipFile given the same entries.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/byte_stream.h"
#include "web/zip_records.h"

namespace kivra {

class TBufferFileStream;

class TZipArchiveWriter {
 public:
  // Creates (or replaces) the archive file. Raises StreamError.
  explicit TZipArchiveWriter(const std::string& fileName);
  // Writes at the stream's current position; the stream must be seekable
  // and outlive the writer.
  explicit TZipArchiveWriter(TStream& stream);
  // An archive file this writer created and did not finish never appears
  // under its name: it would be unreadable without its central directory.
  ~TZipArchiveWriter();
  TZipArchiveWriter(const TZipArchiveWriter&) = delete;
  TZipArchiveWriter& operator=(const TZipArchiveWriter&) = delete;

  void AddEntry(const std::string& name, std::string_view content, uint32_t externalAttributes = 0);
  // Reads the file in pieces while compressing it. Raises StreamError when
  // it cannot be read.
  void AddFileEntry(const std::string& name, const std::string& sourcePath,
                    uint32_t externalAttributes = 0);

  // A file compressed ahead, on any thread, while the archive writes other
  // entries; added, it gives the bytes AddFileEntry gives.
  struct TCompressedFile {
    uint64_t size = 0;
    uint32_t crc = 0;
    std::string data;
  };
  // Raises StreamError when the file cannot be read.
  static TCompressedFile CompressFile(const std::string& sourcePath);
  // The content of a file still to be written, compressed while it is in memory.
  static TCompressedFile CompressBytes(std::string_view content);
  void AddCompressedEntry(const std::string& name, const TCompressedFile& file,
                          uint32_t externalAttributes = 0);
  int EntryCount() const { return static_cast<int>(headers_.size()); }
  // Writes the central directory and the end record, and closes a file this
  // writer created. Nothing can be added afterwards.
  void Finish();

  void SetClock(TZipClock clock) { clock_ = std::move(clock); }

 private:
  void CheckOpen() const;
  // Compresses the file's first size bytes, in pieces, into output.
  static void CompressSource(TBufferFileStream& source, int64_t size, TRawDeflater& deflater,
                             uint32_t& crc, const std::function<void(std::string_view)>& output);
  // CRC and compressed size of data compressed ahead, so that the local
  // header is written once, in its place.
  struct TKnownData {
    uint32_t crc;
    uint64_t compressedSize;
  };
  void WriteEntry(const std::string& name, uint32_t externalAttributes, uint64_t size,
                  const std::function<void(TRawDeflater&, uint32_t& crc)>& compress,
                  std::optional<TKnownData> known = std::nullopt);

  std::unique_ptr<TBufferFileStream> file_;
  TStream* stream_;
  std::vector<TFileHeader> headers_;
  TZipClock clock_ = CurrentLocalTime;
  std::unique_ptr<TRawDeflater> deflater_;
  bool finished_ = false;
};

}  // namespace kivra
