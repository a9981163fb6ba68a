// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gallery_archive.h"

#include <QString>

#include <filesystem>

#include "core/messages.h"
#include "web/zip_records.h"

namespace kivra {

bool TGalleryArchive::LessIgnoringCase::operator()(const std::string& a,
                                                   const std::string& b) const {
  return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                          Qt::CaseInsensitive) < 0;
}

TGalleryArchive::TGalleryArchive(const std::string& path) : zip_(path) {}

void TGalleryArchive::Add(const std::string& path,
                          const std::optional<TZipArchiveWriter::TCompressedFile>& compressed) {
  const std::string name = std::filesystem::path(path).filename().string();
  // Copies have names of their own, but a\b.jpg and a_b.jpg meet as plain
  // entry names, and a.jpg and A.jpg on systems that ignore case.
  std::string entry = ZipEntryName(name);
  for (unsigned n = 1; names_.count(entry); ++n) entry = FormatText("%u-", n) + ZipEntryName(name);
  names_.insert(entry);
  if (compressed)
    zip_.AddCompressedEntry(entry, *compressed, 0);
  else
    zip_.AddFileEntry(entry, path, 0);
}

}  // namespace kivra
