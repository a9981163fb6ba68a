// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gallery_files_ahead.h"

namespace kivra {

// Each part is written only when its picture has bytes; a part that cannot be written ahead stays
// empty, and CommitOrWrite then writes the picture itself.
GalleryFilesAhead WriteGalleryFilesAhead(const GalleryPicture& made, const std::string& destination,
                                         bool archive) {
  GalleryFilesAhead files;
  if (made.copy) files.copy = FlushedFile::Write(destination, made.copy.Bytes());
  const EncodedPicture* thumbnails[] = {&made.thumbnail, &made.thumbnail2x};
  for (std::size_t t = 0; t < files.thumbnails.size(); ++t)
    if (*thumbnails[t])
      files.thumbnails[t] = FlushedFile::Write(destination, thumbnails[t]->Bytes());
  if (made.display) files.display = FlushedFile::Write(destination, made.display.Bytes());
  // Compression runs only when the archive is wanted and there is a copy; otherwise archived stays
  // empty and Bytes returns zero.
  if (archive && made.copy) files.archived = TZipArchiveWriter::CompressBytes(made.copy.Bytes());
  return files;
}

// An ahead file that tests true is put at path; otherwise picture is written there directly, and
// existing is passed on in both cases.
int CommitOrWrite(FlushedFile& ahead, const EncodedPicture& picture, const std::string& path,
                  ExistingFile existing) {
  if (ahead) return ahead.CommitAs(path, existing);
  return picture.WriteTo(path, existing);
}

}  // namespace kivra
