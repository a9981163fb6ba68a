// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's shared thumbnail cache ($XDG_CACHE_HOME/thumbnails): PNG
// files named by the MD5 of their picture's file URI, carrying that URI and
// the picture's modification time, so that what the file manager made shows
// at once here and what we make serves it. A thumbnail whose URI or time does
// not match its picture's is stale and made again.

#include <cstdint>
#include <string>

#include "core/fi_bitmap.h"
#include "core/geometry.h"

namespace kivra {

enum class ThumbnailFolder { Normal, Large };
// The longest side the thumbnails of a folder have at most: 128, 256.
int ThumbnailFolderPixels(ThumbnailFolder folder);
const char* ThumbnailFolderName(ThumbnailFolder folder);
// The smallest folder whose thumbnails cover a box of that many pixels.
ThumbnailFolder ThumbnailFolderFor(int pixels);

// "file://" and the absolute path, percent-encoded byte by byte as the
// desktop's file managers write it, so that our names are theirs.
std::string ThumbnailUri(const std::string& absolutePath);
// The MD5 of the URI in lower-case hex, and ".png".
std::string ThumbnailFileName(const std::string& uri);
// $XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails.
std::string SharedThumbnailRoot();

// What a thumbnail must match of its picture's file.
struct ThumbnailSource {
  std::string path;        // absolute
  std::int64_t mtime = 0;  // whole seconds
  std::uint64_t size = 0;
};
// The file's stamp now; false when it cannot be read.
bool StatThumbnailSource(const std::string& absolutePath, ThumbnailSource& source);

class TThumbnailCache {
 public:
  explicit TThumbnailCache(std::string root = SharedThumbnailRoot());
  const std::string& Root() const { return root_; }

  // Whether the path lies inside the cache: thumbnails of thumbnails would
  // make the cache feed on itself.
  bool Holds(const std::string& absolutePath) const;
  std::string FilePath(const std::string& absolutePath, ThumbnailFolder folder) const;

  // The cached thumbnail when it is current for the source, from the folder
  // or a larger one; empty otherwise.
  FiBitmap Read(const ThumbnailSource& source, ThumbnailFolder folder) const;
  // Stores a thumbnail of a picture of the original (upright) size, readable
  // by the user alone. False when it could not be written, which costs
  // nothing but making it again next time.
  bool Write(const ThumbnailSource& source, ThumbnailFolder folder, FIBITMAP* thumbnail,
             TSize original) const;

 private:
  FiBitmap ReadFrom(const ThumbnailSource& source, ThumbnailFolder folder) const;

  std::string root_;
};

}  // namespace kivra
