// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ZIP archive of a gallery's copies: one entry a copy, in list order, at
// the top level, under entry names that no two copies share.

#include <optional>
#include <set>
#include <string>

#include "web/zip_archive_writer.h"

namespace kivra {

class TGalleryArchive {
 public:
  // Creates the archive file (under a temporary name until Finish). Raises StreamError.
  explicit TGalleryArchive(const std::string& path);

  // The copy at path, compressed ahead from the bytes written there, or
  // read from the file when it was not. Raises StreamError.
  void Add(const std::string& path,
           const std::optional<TZipArchiveWriter::TCompressedFile>& compressed);
  // Puts the archive in place; one not finished is dropped with this object.
  void Finish() { zip_.Finish(); }

 private:
  struct LessIgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  TZipArchiveWriter zip_;
  std::set<std::string, LessIgnoringCase> names_;
};

}  // namespace kivra
