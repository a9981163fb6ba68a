// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of a ZIP archive and their bytes, shared by the in-memory
// archive (TZipFile) and the one written as it goes (TZipArchiveWriter), so
// both give the same archive from the same entries.
//
// ZIP64 records appear only where a field would overflow: an entry whose size
// can reach 4 GiB gets a ZIP64 extra field in its local header (decided from
// the content's size before compressing, as a streamed entry must), an entry
// at or past 4 GiB gets one in its central header, and an archive with more
// than 65535 entries or a central directory at or past 4 GiB gets the ZIP64
// end records. Smaller archives carry none of them.

#include <zlib.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace kivra {

inline constexpr uint32_t ZipLocalFileSignature = 0x04034B50;
inline constexpr uint32_t ZipFileHeaderSignature = 0x02014B50;
inline constexpr uint32_t ZipEndRecordSignature = 0x06054B50;
inline constexpr uint32_t Zip64EndRecordSignature = 0x06064B50;
inline constexpr uint32_t Zip64EndLocatorSignature = 0x07064B50;

enum ZipVersion : uint16_t { ZipVersionDeflate = 20, ZipVersionZip64 = 45 };
enum ZipMethod : uint16_t { ZipMethodDeflate = 8 };

// The nine fields a local header and its central copy share.
struct TZipEntryFields {
  uint16_t VersionNeeded = ZipVersionDeflate;
  uint16_t Flags = 0;
  uint16_t Method = ZipMethodDeflate;
  uint32_t ModifiedTime = 0;  // MS-DOS time in the low 16 bits, date in the high 16
  uint32_t Crc32 = 0;
  uint64_t CompressedSize = 0;
  uint64_t UncompressedSize = 0;
  uint16_t NameLength = 0;
  uint16_t ExtraLength = 0;
};

struct TLocalFile {
  uint32_t Signature = ZipLocalFileSignature;
  TZipEntryFields Fields;
  std::string Name;
  std::string Extra;
  std::string CompressedData;
};

struct TFileHeader {
  uint32_t Signature = ZipFileHeaderSignature;
  uint16_t VersionMadeBy = ZipVersionDeflate;
  TZipEntryFields Fields;
  uint16_t CommentLength = 0;
  uint16_t DiskNumberStart = 0;
  uint16_t InternalAttributes = 0;
  uint32_t ExternalAttributes = 0;
  uint64_t LocalHeaderOffset = 0;
  std::string Name;
  std::string Extra;
  std::string Comment;
};

// MS-DOS time and date of a local time; 0 outside the years 1980..2107.
uint32_t DosDateTime(const std::tm& localTime);

// Where the archive's entries take their time from; tests fix it.
using TZipClock = std::function<std::tm()>;
std::tm CurrentLocalTime();

// An entry name is a plain portable file name, so that no extractor writes
// outside its target folder, on Windows either: "/", "\\", the characters
// Windows refuses (: * ? " < > |) and control characters become "_", and a
// name of "." or ".." becomes underscores. Length and other bytes stay.
std::string ZipEntryName(const std::string& name);

// Fresh records of a new entry: no content yet.
void InitEntryRecords(TLocalFile& local, TFileHeader& header, const std::string& name,
                      uint32_t externalAttributes, uint32_t modifiedTime);
// Fills both records once the content is compressed; names (made plain by
// ZipEntryName) and lengths are taken from the local record, the external
// attributes kept.
void FillEntryRecords(TLocalFile& local, TFileHeader& header, uint32_t modifiedTime, uint32_t crc,
                      uint64_t compressedSize, uint64_t uncompressedSize);

// True when the local header of a content of this size carries ZIP64 sizes:
// when its raw deflate data can reach 4 GiB.
bool LocalHeaderNeedsZip64(uint64_t uncompressedSize);

// Local header, name and extra field of an entry written at offset; the
// compressed data follows them.
std::string LocalHeaderBytes(const TLocalFile& local, uint64_t offset);
// Central header, name, extra field and comment.
std::string FileHeaderBytes(const TFileHeader& header);
// The end record, preceded by the ZIP64 end record and locator when needed.
std::string EndRecordsBytes(uint64_t entryCount, uint64_t directoryStart, uint64_t directorySize,
                            std::string_view comment = {});

// Raw deflate (level 9, 32 KiB window, memory level 8, default strategy),
// fed in pieces; the output does not depend on how the input is cut.
class TRawDeflater {
 public:
  TRawDeflater();
  ~TRawDeflater();
  TRawDeflater(const TRawDeflater&) = delete;
  TRawDeflater& operator=(const TRawDeflater&) = delete;

  // Starts a new stream.
  void Reset();
  // Compresses input and hands every produced piece to output; finish ends
  // the stream after this input.
  void Compress(std::string_view input, bool finish,
                const std::function<void(std::string_view)>& output);

 private:
  z_stream stream_{};
  std::string out_;
};

// CRC-32 of ZIP and zlib, continued from crc (0 for a new content).
uint32_t ZipCrc32(uint32_t crc, std::string_view bytes);

}  // namespace kivra
