// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/zip_file.h"

#include <stdexcept>

#include "core/ui_text.h"
#include "texts/web_stream_texts.h"
#include "web/buffer_file_stream.h"

namespace kivra {

namespace {
// Output buffer size used by SaveArchiveFile.
constexpr uint32_t ArchiveBufferSize = 256 * 1024;
}

TZipFile::TZipFile() = default;
TZipFile::~TZipFile() = default;

// Valid indexes run from 0 to EntryCount() - 1; any other index throws std::out_of_range.
void TZipFile::CheckIndex(int index) const {
  if (index < 0 || index >= EntryCount())
    throw std::out_of_range(UiTextUtf8(texts::ZipIndexOutOfRange));
}

// files_ and headers_ grow together, so index i names the same entry in both. The entry has no
// data until SetEntryContent is called.
void TZipFile::AddEntry(const std::string& name, uint32_t externalAttributes) {
  files_.emplace_back();
  headers_.emplace_back();
  InitEntryRecords(files_.back(), headers_.back(), name, externalAttributes, DosDateTime(clock_()));
}

void TZipFile::SetEntryName(int index, const std::string& name) {
  CheckIndex(index);
  files_[index].Name = ZipEntryName(name);
}

// Each call compresses the whole content at once and replaces any data set before; the entry's
// time is taken again.
void TZipFile::SetEntryContent(int index, std::string_view content) {
  CheckIndex(index);
  // One deflater for all entries: setting it up costs more than a small picture.
  if (!deflater_) deflater_ = std::make_unique<TRawDeflater>();
  std::string compressed;
  deflater_->Reset();
  deflater_->Compress(content, true, [&](std::string_view piece) { compressed += piece; });

  TLocalFile& local = files_[index];
  FillEntryRecords(local, headers_[index], DosDateTime(clock_()), ZipCrc32(0, content),
                   compressed.size(), content.size());
  local.CompressedData = std::move(compressed);
}

// Offsets come from the stream's position, so the archive may start partway into a stream. Each
// header's offset is set before the central directory is written.
void TZipFile::SaveArchive(TStream& stream) {
  for (size_t i = 0; i < files_.size(); ++i) {
    const uint64_t offset = stream.Position();
    headers_[i].LocalHeaderOffset = offset;
    stream.WriteBytes(LocalHeaderBytes(files_[i], offset));
    stream.WriteBytes(files_[i].CompressedData);
  }
  const uint64_t directoryStart = stream.Position();
  for (const TFileHeader& header : headers_) stream.WriteBytes(FileHeaderBytes(header));
  const uint64_t directorySize = stream.Position() - directoryStart;
  stream.WriteBytes(EndRecordsBytes(files_.size(), directoryStart, directorySize, comment_));
}

void TZipFile::SaveArchiveFile(const std::string& fileName) {
  // With ReplaceOnClose, the file is replaced only when CloseFile runs after the whole archive is
  // written.
  TBufferFileStream stream(fileName, fmCreate, ArchiveBufferSize, TFileCreation::ReplaceOnClose);
  SaveArchive(stream);
  stream.CloseFile();
}

}  // namespace kivra
