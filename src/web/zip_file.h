// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ZIP archive built in memory entry by entry: each content is compressed
// when it is set, and the whole archive is written in one pass.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "web/byte_stream.h"
#include "web/zip_records.h"

namespace kivra {

class TZipFile {
 public:
  TZipFile();
  ~TZipFile();

  // Appends an entry without content.
  void AddEntry(const std::string& name, uint32_t externalAttributes);
  int EntryCount() const { return static_cast<int>(files_.size()); }
  // Renames the local record only; the next SetEntryContent of that entry
  // brings the length and the central copy in line. Raises std::out_of_range.
  void SetEntryName(int index, const std::string& name);
  // Compresses the content and fills both records. Raises std::out_of_range
  // ("Index out of range.") for an index outside the entries.
  void SetEntryContent(int index, std::string_view content);

  // Writes the archive at the stream's current position.
  void SaveArchive(TStream& stream);
  // Creates (or replaces) the file and writes the archive into it.
  void SaveArchiveFile(const std::string& fileName);

  const TLocalFile& LocalFile(int index) const { return files_.at(index); }
  const TFileHeader& FileHeader(int index) const { return headers_.at(index); }
  void SetClock(TZipClock clock) { clock_ = std::move(clock); }

 private:
  void CheckIndex(int index) const;

  std::vector<TLocalFile> files_;
  std::vector<TFileHeader> headers_;
  std::string comment_;
  TZipClock clock_ = CurrentLocalTime;
  std::unique_ptr<TRawDeflater> deflater_;
};

}  // namespace kivra
