// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/zip_archive_writer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/web_stream_texts.h"
#include "web/buffer_file_stream.h"

namespace kivra {

namespace {
// Size of the output buffer of an archive file the writer creates itself.
constexpr uint32_t ArchiveBufferSize = 256 * 1024;
// Size of the read buffer of each source file; CompressSource also reads and compresses in pieces
// of this size.
constexpr uint32_t SourceBufferSize = 1024 * 1024;
}  // namespace

// file_ is declared before stream_, so file_.get() is already valid when stream_ is initialised.
// ReplaceOnClose means the archive takes its name only when CloseFile runs in Finish.
TZipArchiveWriter::TZipArchiveWriter(const std::string& fileName)
    : file_(std::make_unique<TBufferFileStream>(fileName, fmCreate, ArchiveBufferSize,
                                                TFileCreation::ReplaceOnClose)),
      stream_(file_.get()) {}

// file_ stays null here, so Finish does not close the caller's stream and WriteEntry does not
// start writeback on it.
TZipArchiveWriter::TZipArchiveWriter(TStream& stream) : stream_(&stream) {}

// An archive file not finished is dropped by its stream.
TZipArchiveWriter::~TZipArchiveWriter() = default;

void TZipArchiveWriter::CheckOpen() const {
  if (finished_) throw std::logic_error("The ZIP archive is already finished.");
}

// The whole content is at hand, so its CRC is computed before compressing, and one Compress call
// with the final flag ends the deflate stream.
void TZipArchiveWriter::AddEntry(const std::string& name, std::string_view content,
                                 uint32_t externalAttributes) {
  WriteEntry(name, externalAttributes, content.size(), [&](TRawDeflater& deflater, uint32_t& crc) {
    crc = ZipCrc32(0, content);
    deflater.Compress(content, true, [&](std::string_view piece) { stream_->WriteBytes(piece); });
  });
}

void TZipArchiveWriter::AddFileEntry(const std::string& name, const std::string& sourcePath,
                                     uint32_t externalAttributes) {
  // Checked before the source is opened, so a finished writer does not touch the file.
  CheckOpen();
  TBufferFileStream source(sourcePath, fmOpenRead, SourceBufferSize);
  // The size seen at opening is what goes into the archive, even if the file grows.
  const int64_t size = source.Size();
  WriteEntry(name, externalAttributes, size, [&](TRawDeflater& deflater, uint32_t& crc) {
    CompressSource(source, size, deflater, crc,
                   [&](std::string_view out) { stream_->WriteBytes(out); });
  });
}

// Static and with its own deflater, so it shares no state with any writer. file.crc starts at 0
// and CompressSource extends it piece by piece.
TZipArchiveWriter::TCompressedFile TZipArchiveWriter::CompressFile(const std::string& sourcePath) {
  TBufferFileStream source(sourcePath, fmOpenRead, SourceBufferSize);
  TCompressedFile file;
  const int64_t size = source.Size();
  file.size = static_cast<uint64_t>(size);
  TRawDeflater deflater;
  CompressSource(source, size, deflater, file.crc,
                 [&](std::string_view out) { file.data.append(out); });
  return file;
}

TZipArchiveWriter::TCompressedFile TZipArchiveWriter::CompressBytes(std::string_view content) {
  TCompressedFile file;
  file.size = content.size();
  file.crc = ZipCrc32(0, content);
  TRawDeflater deflater;
  deflater.Compress(content, true, [&](std::string_view out) { file.data.append(out); });
  return file;
}

// The known CRC and compressed size let WriteEntry write the local header once. The lambda ignores
// the deflater and copies the precomputed bytes.
void TZipArchiveWriter::AddCompressedEntry(const std::string& name, const TCompressedFile& file,
                                           uint32_t externalAttributes) {
  WriteEntry(
      name, externalAttributes, file.size,
      [&](TRawDeflater&, uint32_t& crc) {
        crc = file.crc;
        stream_->WriteBytes(file.data);
      },
      TKnownData{file.crc, file.data.size()});
}

void TZipArchiveWriter::CompressSource(TBufferFileStream& source, int64_t size,
                                       TRawDeflater& deflater, uint32_t& crc,
                                       const std::function<void(std::string_view)>& output) {
  std::string piece(SourceBufferSize, '\0');
  int64_t remaining = size;
  // A do-while, so an empty file still makes one Compress call with the final flag, which gives a
  // valid empty deflate stream. For example, 2.5 MiB is read as 1 MiB, 1 MiB and 0.5 MiB, and only
  // the last piece is final.
  do {
    // Never more than remaining is read, so bytes past the size seen at opening stay out.
    const int64_t got = source.Read(piece.data(), std::min<int64_t>(remaining, piece.size()));
    remaining -= got;
    // The header already holds the size seen at opening.
    if (got == 0 && remaining > 0)
      throw StreamError(UiTextUtf8(texts::StreamReadError) +
                        FormatUiText(texts::StreamOsErrorDetail, EIO, std::strerror(EIO)));
    const std::string_view bytes(piece.data(), got);
    crc = ZipCrc32(crc, bytes);
    deflater.Compress(bytes, remaining <= 0, output);
  } while (remaining > 0);
}

void TZipArchiveWriter::WriteEntry(
    const std::string& name, uint32_t externalAttributes, uint64_t size,
    const std::function<void(TRawDeflater&, uint32_t& crc)>& compress,
    std::optional<TKnownData> known) {
  CheckOpen();
  // The deflater is created on first use and kept for later entries; Reset clears the previous
  // entry's state.
  if (!deflater_) deflater_ = std::make_unique<TRawDeflater>();
  deflater_->Reset();

  // One timestamp is used for both records of the entry.
  const uint32_t time = DosDateTime(clock_());
  TLocalFile local;
  TFileHeader header;
  InitEntryRecords(local, header, name, externalAttributes, time);
  // The header goes first with the size known now, so it already has its
  // final length; CRC and compressed size are put in once the data is out,
  // unless they were known before.
  FillEntryRecords(local, header, time, known ? known->crc : 0, known ? known->compressedSize : 0,
                   size);
  // The local header's offset is kept for the central directory and for rewriting the header
  // below.
  const uint64_t offset = stream_->Position();
  stream_->WriteBytes(LocalHeaderBytes(local, offset));

  const uint64_t dataStart = stream_->Position();
  uint32_t crc = 0;
  compress(*deflater_, crc);
  const uint64_t dataEnd = stream_->Position();
  // The compressed length is measured from stream positions, so the compress callback does not
  // have to count its output.
  const uint64_t written = dataEnd - dataStart;
  FillEntryRecords(local, header, time, crc, written, size);
  header.ExternalAttributes = externalAttributes;
  header.LocalHeaderOffset = offset;
  // The rewritten header has the same length as the first one, so it fits over it exactly; seeking
  // back to dataEnd lets the next entry follow the data.
  if (!known) {
    stream_->SetPosition(offset);
    stream_->WriteBytes(LocalHeaderBytes(local, offset));
    stream_->SetPosition(dataEnd);
  }
  // The central directory records pile up here until Finish writes them all.
  headers_.push_back(std::move(header));
  // An archive of a whole gallery is flushed at its close: most of it is on disk by then.
  if (file_) file_->StartWriteback();
}

void TZipArchiveWriter::Finish() {
  CheckOpen();
  // The central directory follows the last entry's data. The end record gets its entry count,
  // start offset and size.
  const uint64_t directoryStart = stream_->Position();
  for (const TFileHeader& header : headers_) stream_->WriteBytes(FileHeaderBytes(header));
  const uint64_t directorySize = stream_->Position() - directoryStart;
  stream_->WriteBytes(EndRecordsBytes(headers_.size(), directoryStart, directorySize));
  if (file_) file_->CloseFile();
  finished_ = true;
}

}  // namespace kivra
