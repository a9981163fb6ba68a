// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/zip_records.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace kivra {

namespace {

// Values at or above this overflow a 32-bit ZIP field. The field then holds Limit32 itself, and
// the real value goes into a ZIP64 extra field or the ZIP64 end record.
constexpr uint64_t Limit32 = 0xFFFFFFFF;
// An entry count above this does not fit the end record's 16-bit count fields.
constexpr uint64_t Limit16 = 0xFFFF;
constexpr uint16_t Zip64ExtraId = 0x0001;
constexpr uint16_t Zip64Version = ZipVersionZip64;

// Writes the low 16 bits little-endian, so 0x1234 becomes the bytes 0x34 then 0x12. Higher bits of
// value are dropped.
void Put16(std::string& out, uint64_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first, so Put32 and Put64 are little-endian like Put16.
void Put32(std::string& out, uint64_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, (value >> 16) & 0xFFFF);
}

void Put64(std::string& out, uint64_t value) {
  Put32(out, value & 0xFFFFFFFF);
  Put32(out, value >> 32);
}

// The local and central headers both use this test, so their version-needed fields agree when they
// are given the same offset.
bool EntryUsesZip64(const TZipEntryFields& fields, uint64_t offset) {
  return LocalHeaderNeedsZip64(fields.UncompressedSize) || fields.CompressedSize >= Limit32 ||
         offset >= Limit32;
}

// The 26 bytes from version needed to extra field length.
void PutEntryFields(std::string& out, const TZipEntryFields& fields, uint16_t versionNeeded,
                    uint64_t compressedSize, uint64_t uncompressedSize, size_t extraLength) {
  // Both sizes come in as arguments because callers may write Limit32 in place of the real size.
  // Put32 keeps only the low 32 bits, so a caller passing a larger size must clamp it first. The
  // extra length also comes from the caller, not from fields.ExtraLength.
  Put16(out, versionNeeded);
  Put16(out, fields.Flags);
  Put16(out, fields.Method);
  Put32(out, fields.ModifiedTime);
  Put32(out, fields.Crc32);
  Put32(out, compressedSize);
  Put32(out, uncompressedSize);
  Put16(out, fields.NameLength);
  Put16(out, extraLength);
}

}  // namespace

uint32_t DosDateTime(const std::tm& t) {
  const int year = t.tm_year + 1900;
  // The year is stored as 1980 plus a 7-bit offset, so 2107 (offset 127) is the last year it can
  // hold.
  if (year < 1980 || year > 2107) return 0;
  // Seconds are halved and odd seconds round down. For example, 13:45:31 gives 13*2048 + 45*32 +
  // 15 = 28079.
  const uint32_t time = t.tm_hour * 2048 + t.tm_min * 32 + t.tm_sec / 2;
  const uint32_t date = (year - 1980) * 512 + (t.tm_mon + 1) * 32 + t.tm_mday;
  return (date << 16) | time;
}

std::tm CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct instead of a shared static one.
  localtime_r(&now, &local);
  return local;
}

std::string ZipEntryName(const std::string& name) {
  // "." becomes "_" and ".." becomes "__", so the length stays the same.
  if (name == "." || name == "..") return std::string(name.size(), '_');
  std::string plain = name;
  for (char& c : plain) {
    const auto byte = static_cast<unsigned char>(c);
    // The control-character test runs first, so a NUL byte is replaced there. strchr would also
    // match the string's terminator for '\0'.
    if (byte < 0x20 || byte == 0x7F || std::strchr("/\\:*?\"<>|", c)) c = '_';
  }
  return plain;
}

void InitEntryRecords(TLocalFile& local, TFileHeader& header, const std::string& name,
                      uint32_t externalAttributes, uint32_t modifiedTime) {
  // Both records start from defaults. The name is stored as given and is only made plain by
  // FillEntryRecords.
  local = TLocalFile{};
  local.Fields.ModifiedTime = modifiedTime;
  local.Name = name;
  // A name longer than 65535 bytes wraps in this 16-bit length.
  local.Fields.NameLength = static_cast<uint16_t>(name.size());
  header = TFileHeader{};
  // The central copy takes the fields, name and extra before any content exists. FillEntryRecords
  // copies them again later.
  header.Fields = local.Fields;
  header.ExternalAttributes = externalAttributes;
  header.Name = local.Name;
  header.Extra = local.Extra;
}

// The local record is filled first and then copied whole into the header. Only ExternalAttributes
// survives from InitEntryRecords.
void FillEntryRecords(TLocalFile& local, TFileHeader& header, uint32_t modifiedTime, uint32_t crc,
                      uint64_t compressedSize, uint64_t uncompressedSize) {
  local.Signature = ZipLocalFileSignature;
  TZipEntryFields& f = local.Fields;
  f.VersionNeeded = ZipVersionDeflate;
  f.Flags = 0;
  f.Method = ZipMethodDeflate;
  f.ModifiedTime = modifiedTime;
  f.Crc32 = crc;
  f.CompressedSize = compressedSize;
  f.UncompressedSize = uncompressedSize;
  // The plain name is stored back in the local record, so the name length and the central name
  // below both match it.
  local.Name = ZipEntryName(local.Name);
  f.NameLength = static_cast<uint16_t>(local.Name.size());
  f.ExtraLength = static_cast<uint16_t>(local.Extra.size());

  header.Signature = ZipFileHeaderSignature;
  header.VersionMadeBy = ZipVersionDeflate;
  header.Fields = f;
  header.CommentLength = 0;
  header.DiskNumberStart = 0;
  header.InternalAttributes = 0;
  // The offset is reset to 0 here. FileHeaderBytes writes whatever LocalHeaderOffset holds when it
  // runs, so the real offset has to be stored after this call.
  header.LocalHeaderOffset = 0;
  header.Name = local.Name;
  header.Extra = local.Extra;
  header.Comment.clear();
}

bool LocalHeaderNeedsZip64(uint64_t uncompressedSize) {
  // zlib's tight bound for raw deflate with our settings (the one deflateBound
  // gives), so a header without ZIP64 sizes is never too small. Computed here
  // so the choice cannot change with the zlib version.
  const uint64_t n = uncompressedSize;
  // This is an upper bound on the deflate output, so the choice is made before compressing. For n
  // = 4096 the bound is 4096 + 1 + 0 + 0 + 7 = 4104.
  const uint64_t bound = n + (n >> 12) + (n >> 14) + (n >> 25) + 7;
  return bound >= Limit32 || n >= Limit32;
}

std::string LocalHeaderBytes(const TLocalFile& local, uint64_t offset) {
  const TZipEntryFields& f = local.Fields;
  std::string extra;
  // Uncompressed size comes first, then compressed size, each in 8 bytes, giving a data length of
  // 16.
  if (LocalHeaderNeedsZip64(f.UncompressedSize)) {
    Put16(extra, Zip64ExtraId);
    Put16(extra, 16);
    Put64(extra, f.UncompressedSize);
    Put64(extra, f.CompressedSize);
  }
  const bool zip64 = !extra.empty();
  // The record's own extra is appended after any ZIP64 block.
  extra += local.Extra;
  std::string out;
  // 30 = the 4-byte signature plus the 26 bytes of PutEntryFields.
  out.reserve(30 + local.Name.size() + extra.size());
  Put32(out, local.Signature);
  // The version-needed check also looks at the offset, so an entry starting past 4 GiB declares
  // the ZIP64 version even when its local header has no ZIP64 block.
  PutEntryFields(out, f, EntryUsesZip64(f, offset) ? Zip64Version : f.VersionNeeded,
                 zip64 ? Limit32 : f.CompressedSize, zip64 ? Limit32 : f.UncompressedSize,
                 extra.size());
  out += local.Name;
  out += extra;
  return out;
}

std::string FileHeaderBytes(const TFileHeader& header) {
  const TZipEntryFields& f = header.Fields;
  const uint64_t offset = header.LocalHeaderOffset;
  std::string extra;
  // Only overflowing values go into the block, in the fixed order uncompressed, compressed,
  // offset. If only the offset overflows, the block is 4 header bytes plus 8, which is 12.
  if (f.UncompressedSize >= Limit32) Put64(extra, f.UncompressedSize);
  if (f.CompressedSize >= Limit32) Put64(extra, f.CompressedSize);
  if (offset >= Limit32) Put64(extra, offset);
  if (!extra.empty()) {
    std::string block;
    Put16(block, Zip64ExtraId);
    Put16(block, extra.size());
    extra = block + extra;
  }
  extra += header.Extra;
  const bool zip64 = EntryUsesZip64(f, offset);

  std::string out;
  // 46 fixed bytes: signature, version made by, the 26 shared bytes, and 14 more up to the offset.
  out.reserve(46 + header.Name.size() + extra.size() + header.Comment.size());
  Put32(out, header.Signature);
  Put16(out, zip64 ? Zip64Version : header.VersionMadeBy);
  PutEntryFields(out, f, zip64 ? Zip64Version : f.VersionNeeded,
                 std::min(f.CompressedSize, Limit32), std::min(f.UncompressedSize, Limit32),
                 extra.size());
  // The comment length is taken from Comment itself, not from the CommentLength field.
  Put16(out, header.Comment.size());
  Put16(out, header.DiskNumberStart);
  Put16(out, header.InternalAttributes);
  Put32(out, header.ExternalAttributes);
  Put32(out, std::min(offset, Limit32));
  out += header.Name;
  out += extra;
  out += header.Comment;
  return out;
}

std::string EndRecordsBytes(uint64_t entryCount, uint64_t directoryStart, uint64_t directorySize,
                            std::string_view comment) {
  std::string out;
  // For example, 70000 entries needs ZIP64 records; the end record's count fields then hold
  // 0xFFFF.
  const bool zip64 = entryCount > Limit16 || directoryStart >= Limit32 || directorySize >= Limit32;
  if (zip64) {
    // The ZIP64 end record is written right after the central directory, so its offset is
    // directoryStart + directorySize.
    const uint64_t recordOffset = directoryStart + directorySize;
    Put32(out, Zip64EndRecordSignature);
    Put64(out, 44);  // size of the rest of the record
    Put16(out, ZipVersionZip64);
    Put16(out, ZipVersionZip64);
    Put32(out, 0);  // this disk
    Put32(out, 0);  // disk of the central directory
    Put64(out, entryCount);
    Put64(out, entryCount);
    Put64(out, directorySize);
    Put64(out, directoryStart);
    Put32(out, Zip64EndLocatorSignature);
    Put32(out, 0);  // disk of the ZIP64 end record
    Put64(out, recordOffset);
    Put32(out, 1);  // number of disks
  }
  const uint64_t count = entryCount > Limit16 ? Limit16 : entryCount;
  Put32(out, ZipEndRecordSignature);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, count);
  Put16(out, count);
  Put32(out, std::min(directorySize, Limit32));
  // A start at or past 4 GiB is written as Limit32, and readers take the real start from the ZIP64
  // record above.
  Put32(out, std::min(directoryStart, Limit32));
  Put16(out, comment.size());
  out += comment;
  return out;
}

TRawDeflater::TRawDeflater() {
  // Negative window bits select raw deflate with no zlib header or trailer, as ZIP entries need.
  // An init failure is reported as std::bad_alloc.
  if (deflateInit2(&stream_, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  // A 256 KiB output buffer is reused for every deflate call.
  out_.resize(256 * 1024);
}

TRawDeflater::~TRawDeflater() { deflateEnd(&stream_); }

// deflateReset keeps the level and window settings and starts a fresh stream for the next entry.
void TRawDeflater::Reset() { deflateReset(&stream_); }

void TRawDeflater::Compress(std::string_view input, bool finish,
                            const std::function<void(std::string_view)>& output) {
  // avail_in is 32 bits wide: feed large contents in slices.
  constexpr size_t Slice = 1u << 30;
  // This is a do-while, so an empty input with finish set still makes one deflate call and ends
  // the stream.
  do {
    const size_t take = std::min(input.size(), Slice);
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(take);
    input.remove_prefix(take);
    // Z_FINISH goes only with the last slice; earlier slices use Z_NO_FLUSH.
    const int flush = finish && input.empty() ? Z_FINISH : Z_NO_FLUSH;
    int result;
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
      stream_.avail_out = static_cast<uInt>(out_.size());
      result = deflate(&stream_, flush);
      // Z_BUF_ERROR, which means no progress was possible, is not treated as a failure here.
      if (result == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
      const size_t produced = out_.size() - stream_.avail_out;
      // Each piece points into out_ and is only valid until the next deflate call overwrites the
      // buffer.
      if (produced > 0) output(std::string_view(out_.data(), produced));
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  } while (!input.empty());
}

uint32_t ZipCrc32(uint32_t crc, std::string_view bytes) {
  // crc32_z takes a size_t length, so unlike Compress it needs no slicing.
  return static_cast<uint32_t>(
      crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace kivra
