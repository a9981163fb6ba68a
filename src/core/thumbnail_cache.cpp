// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/thumbnail_cache.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/atomic_file.h"
#include "core/encoded_picture.h"
#include "core/file_helpers.h"
#include "core/metadata.h"
#include "core/png_text_chunks.h"
#include "version.h"

namespace kivra {

namespace {

// A thumbnail of 256 x 256 with alpha takes 256 KB unpacked; a file far
// beyond that is no thumbnail, whoever left it there.
constexpr std::uintmax_t MaxThumbnailFileBytes = 4u << 20;
// Owner-only permission bits: the folders the cache creates and the thumbnail files it writes are
// closed to group and others.
constexpr mode_t PrivateFolder = 0700;
constexpr mode_t PrivateFile = 0600;

// Unreserved characters and the sub-delimiters a path keeps as they are,
// which is what GLib's file URIs keep; everything else is %XX.
bool KeptInUri(unsigned char c) {
  // ASCII letters and digits only; every byte of a multi-byte UTF-8 character is 0x80 or above and
  // so is always escaped.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // The slash is in the set, so the path's separators stay as they are.
  return std::string_view("-._~!$&'()*+,=:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

// The text of a comment tag, up to its terminating zero.
std::optional<std::string> TextTag(FIBITMAP* dib, const char* key) {
  FITAG* tag = nullptr;
  // A missing tag and a failed lookup both give nullopt, which never equals a string in
  // IsCurrentFor, so a thumbnail without the tag counts as stale.
  if (!FreeImage_GetMetadata(FIMD_COMMENTS, dib, key, &tag) || !tag) return std::nullopt;
  const auto* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
  if (!value) return std::nullopt;
  // The tag's length may count a terminating zero; the text is cut at the first zero and kept
  // whole when there is none.
  const std::string text(value, FreeImage_GetTagLength(tag));
  return text.substr(0, text.find('\0'));
}

// As the desktop checks them: URI and time must match; a size, where one
// is given, too.
bool IsCurrentFor(FIBITMAP* header, const ThumbnailSource& source) {
  // Example: a picture saved again after its thumbnail was made has a later mtime, so
  // "Thumb::MTime" no longer equals its decimal text and the file is passed over.
  if (TextTag(header, "Thumb::URI") != ThumbnailUri(source.path)) return false;
  if (TextTag(header, "Thumb::MTime") != std::to_string(source.mtime)) return false;
  // A missing Thumb::Size is accepted; one that is present must equal the file's size in decimal.
  const std::optional<std::string> size = TextTag(header, "Thumb::Size");
  return !size || *size == std::to_string(source.size);
}

bool FitsFolder(FIBITMAP* header, ThumbnailFolder folder) {
  // A 256-pixel-wide thumbnail found in the normal folder (at most 128) fails here and counts as
  // absent, as does a picture of zero width or height.
  const unsigned width = FreeImage_GetWidth(header), height = FreeImage_GetHeight(header);
  const auto most = static_cast<unsigned>(ThumbnailFolderPixels(folder));
  return width > 0 && height > 0 && width <= most && height <= most;
}

std::string ReadSmallFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Errors, empty files and files over 4 MiB all give an empty string, which ReadFrom takes as no
  // thumbnail.
  if (ec || size == 0 || size > MaxThumbnailFileBytes) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MemoryPng {
 public:
  // The stream is opened over the string's bytes, so the string must stay alive and unchanged
  // while this object is used; ReadFrom declares it first for that.
  explicit MemoryPng(std::string& bytes)
      : memory_(FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()),
                                     static_cast<DWORD>(bytes.size()))) {}
  ~MemoryPng() { FreeImage_CloseMemory(memory_); }
  MemoryPng(const MemoryPng&) = delete;
  MemoryPng& operator=(const MemoryPng&) = delete;

  FiBitmap Load(int flags) {
    // Rewinds before each load: the header-only load leaves the stream past its start, and the
    // full load must read from the beginning.
    FreeImage_SeekMemory(memory_, 0, SEEK_SET);
    return FiBitmap(FreeImage_LoadFromMemory(FIF_PNG, memory_, flags));
  }

 private:
  FIMEMORY* memory_;
};

// Every missing folder on the way with the cache's private mode; folders
// that are there keep theirs.
bool MakePrivateFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // Stops at the filesystem root, whose parent is itself, or at a relative path with no parent
  // left; neither can be made here.
  if (!folder.has_parent_path() || folder.parent_path() == folder) return false;
  // Parents first, so each mkdir finds its parent in place.
  if (!MakePrivateFolders(folder.parent_path())) return false;
  // EEXIST is accepted because another process may create the same folder between the check above
  // and this mkdir.
  return ::mkdir(folder.c_str(), PrivateFolder) == 0 || errno == EEXIST;
}

bool Inside(const std::string& path, const std::string& root) {
  const std::string folder = AddTrailingBackslash(root);
  // The path must be strictly longer than the prefix, so the root itself does not count as inside.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

int ThumbnailFolderPixels(ThumbnailFolder folder) {
  // Any value but Large gives 128, and "normal" below.
  return folder == ThumbnailFolder::Large ? 256 : 128;
}

const char* ThumbnailFolderName(ThumbnailFolder folder) {
  return folder == ThumbnailFolder::Large ? "large" : "normal";
}

ThumbnailFolder ThumbnailFolderFor(int pixels) {
  // Example: 128 gives Normal; 129 gives Large, and so does 500, Large being the biggest folder
  // there is.
  return pixels <= ThumbnailFolderPixels(ThumbnailFolder::Normal) ? ThumbnailFolder::Normal
                                                                  : ThumbnailFolder::Large;
}

std::string ThumbnailUri(const std::string& absolutePath) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  uri.reserve(uri.size() + absolutePath.size());
  for (const char ch : absolutePath) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptInUri(c)) {
      uri.push_back(ch);
    } else {
      uri.push_back('%');
      // Upper-case hex digits, high nibble first.
      uri.push_back(Hex[c >> 4]);
      uri.push_back(Hex[c & 15]);
    }
  }
  return uri;
}

std::string ThumbnailFileName(const std::string& uri) {
  // The hash runs over the URI's exact bytes, so paths that differ only in one escaped byte get
  // different files.
  const QByteArray digest = QCryptographicHash::hash(
      QByteArray::fromRawData(uri.data(), static_cast<qsizetype>(uri.size())),
      QCryptographicHash::Md5);
  // The 16 digest bytes become 32 hex digits.
  return digest.toHex().toStdString() + ".png";
}

std::string SharedThumbnailRoot() {
  return AddTrailingBackslash(XdgHome("XDG_CACHE_HOME", ".cache")) + "thumbnails";
}

bool StatThumbnailSource(const std::string& absolutePath, ThumbnailSource& source) {
  struct stat st {};
  // stat follows symbolic links, so a link is stamped with its target's time and size; anything
  // but a regular file is refused.
  if (::stat(absolutePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  source = {absolutePath, static_cast<std::int64_t>(st.st_mtime),
            static_cast<std::uint64_t>(st.st_size)};
  return true;
}

TThumbnailCache::TThumbnailCache(std::string root) : root_(std::move(root)) {}

bool TThumbnailCache::Holds(const std::string& absolutePath) const {
  // The plain prefix test needs no file-system access; canonical forms are compared only when it
  // fails.
  if (Inside(absolutePath, root_)) return true;
  // The same through a link to it, or from it.
  std::error_code ec;
  // weakly_canonical resolves links in the part of the path that exists, so a path not yet created
  // can still be compared.
  const auto path = std::filesystem::weakly_canonical(absolutePath, ec);
  if (ec) return false;
  const auto root = std::filesystem::weakly_canonical(root_, ec);
  return !ec && Inside(path.string(), root.string());
}

std::string TThumbnailCache::FilePath(const std::string& absolutePath,
                                      ThumbnailFolder folder) const {
  // The same path always maps to the same file name, which is how other programs using the cache
  // find the same thumbnail.
  return AddTrailingBackslash(root_) + ThumbnailFolderName(folder) + "/" +
         ThumbnailFileName(ThumbnailUri(absolutePath));
}

FiBitmap TThumbnailCache::Read(const ThumbnailSource& source, ThumbnailFolder folder) const {
  FiBitmap found = ReadFrom(source, folder);
  // Only a normal request falls back, and then to a thumbnail of up to 256 pixels; a large request
  // looks in the large folder alone.
  if (!found && folder == ThumbnailFolder::Normal) found = ReadFrom(source, ThumbnailFolder::Large);
  return found;
}

FiBitmap TThumbnailCache::ReadFrom(const ThumbnailSource& source, ThumbnailFolder folder) const {
  std::string bytes = ReadSmallFile(FilePath(source.path, folder));
  if (bytes.empty()) return {};
  MemoryPng png(bytes);
  // The text and the size come before the pixels: a stale one is never decoded.
  const FiBitmap header = png.Load(FIF_LOAD_NOPIXELS);
  // A header that fails to load, a stale stamp or a size over the folder's limit all give an empty
  // result before any pixels are decoded.
  if (!header || !IsCurrentFor(header.get(), source) || !FitsFolder(header.get(), folder))
    return {};
  // The full decode runs over the same bytes from the start.
  return png.Load(PNG_DEFAULT);
}

bool TThumbnailCache::Write(const ThumbnailSource& source, ThumbnailFolder folder,
                            FIBITMAP* thumbnail, TSize original) const {
  if (!thumbnail) return false;
  const std::filesystem::path file = FilePath(source.path, folder);
  // The folders are made before encoding, so a cache that cannot be created costs no encoding
  // work.
  if (!MakePrivateFolders(file.parent_path())) return false;
  // Only what the standard asks for goes out: no profile, no camera tags.
  FiBitmap clean(FreeImage_Clone(thumbnail));
  if (!clean) return false;
  // Stripping works on the clone, so the caller's bitmap keeps its metadata and profile.
  RemoveAllMetadata(clean.get());
  FreeImage_DestroyICCProfile(clean.get());
  const EncodedPicture encoded = EncodedPicture::Encode(FIF_PNG, clean.get(), PNG_DEFAULT);
  if (!encoded) return false;
  // The text chunks go into the encoded bytes after encoding; original is the picture's own size,
  // not the thumbnail's.
  const std::string png = WithPngTextChunks(
      std::string(encoded.Bytes()), {{"Thumb::URI", ThumbnailUri(source.path)},
                                     {"Thumb::MTime", std::to_string(source.mtime)},
                                     {"Thumb::Size", std::to_string(source.size)},
                                     {"Thumb::Image::Width", std::to_string(original.width)},
                                     {"Thumb::Image::Height", std::to_string(original.height)},
                                     {"Software", build::ProductName}});
  // An empty result means the chunks could not be added, and nothing is written.
  if (png.empty()) return false;
  // An existing file of the same name is replaced and the file gets the owner-only mode; a result
  // of 0 counts as written.
  return WriteFileAtomically(file.string(), png, ExistingFile::Replace, PrivateFile) == 0;
}

}  // namespace kivra
