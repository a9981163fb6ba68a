// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of one gallery entry written ahead on a prefetch helper: its
// copy, thumbnails and display copy, each flushed to disk under a temporary name in the
// copy's folder, and the copy compressed for the archive. The job gives them
// their names in list order, so that the flushes are off its thread; what it
// never names leaves nothing.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/atomic_file.h"
#include "core/encoded_picture.h"
#include "web/gallery_pictures.h"
#include "web/zip_archive_writer.h"

namespace kivra {

struct GalleryFilesAhead {
  FlushedFile copy;
  std::array<FlushedFile, 2> thumbnails;  // the thumbnail, and the modern gallery's 2x one
  FlushedFile display;                    // the modern gallery's display copy
  std::optional<TZipArchiveWriter::TCompressedFile> archived;

  std::size_t Bytes() const { return archived ? archived->data.size() : 0; }
};

// Writes ahead whatever of made has bytes, beside destination; archive
// compresses the copy too. A file that cannot be written ahead is left out:
// the job writes it itself and reports what fails.
GalleryFilesAhead WriteGalleryFilesAhead(const GalleryPicture& made, const std::string& destination,
                                         bool archive);

// Gives a file written ahead its name, or writes picture there when none was.
int CommitOrWrite(FlushedFile& ahead, const EncodedPicture& picture, const std::string& path,
                  ExistingFile existing);

}  // namespace kivra
