// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wall_answer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <iterator>

// Exported by the library for its plugins, not in its public header.
extern "C" FIBITMAP* FreeImage_AllocateHeaderT(BOOL header_only, FREE_IMAGE_TYPE type, int width,
                                               int height, int bpp, unsigned red_mask,
                                               unsigned green_mask, unsigned blue_mask);

namespace kivra {

namespace {

// Bytes of one value of each tag type, as the library counts them.
constexpr unsigned TagTypeWidths[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 4, 0, 8, 8, 8};

constexpr std::uint32_t AnswerMagic = 0x4B565741;  // "KVWA"
// PlausibleHeader refuses any other magic or version.
constexpr std::uint32_t AnswerVersion = 1;
// What the sections beside the pixels may hold at most.
constexpr std::size_t MaxProfileBytes = std::size_t{32} << 20;
constexpr std::size_t MaxMetadataBytes = std::size_t{64} << 20;
// Counts all messages together, each one's closing zero included.
constexpr std::size_t MaxMessageBytes = 64 * 1024;
// Both the writer and ReadMessages keep at most this many.
constexpr std::size_t MaxMessages = 64;
// A header claiming more palette colours is refused.
constexpr std::size_t MaxPaletteColours = 256;
// Row padding and the header, past the picture's own bytes.
constexpr std::size_t Slack = std::size_t{1} << 20;
// The helper writes through mappings of this size.
constexpr std::size_t WindowBytes = std::size_t{8} << 20;

// Copied byte for byte with memcpy on both sides and placed first in the block, so writer and
// reader must share this exact layout.
struct AnswerHeader {
  std::uint32_t magic = AnswerMagic;
  std::uint32_t version = AnswerVersion;
  std::int32_t status = 0;
  std::int32_t type = FIT_UNKNOWN;
  std::uint32_t width = 0, height = 0, bpp = 0, pitch = 0;
  std::uint32_t masks[3] = {};
  std::uint32_t hasPixels = 0;
  std::uint32_t paletteColours = 0;
  std::uint32_t transparent = 0;
  std::uint32_t transparencyCount = 0;
  std::uint32_t hasBackground = 0;
  RGBQUAD background = {};
  std::uint32_t dotsX = 0, dotsY = 0;
  std::uint32_t profileFlags = 0;
  std::int32_t pageCount = 0;
  // Sizes of the variable sections, which follow the header in the order palette, transparency
  // table, profile, metadata, messages, pixels.
  std::uint64_t profileBytes = 0, metadataBytes = 0, messageBytes = 0, pixelBytes = 0;
};

// One metadata tag; its key and value follow.
struct TagRecord {
  // Written raw and followed by keyLength key bytes without a terminator, then length value bytes.
  std::uint32_t model = 0;
  std::uint16_t id = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::uint32_t length = 0;
  std::uint32_t keyLength = 0;
};

// The models searched for tags, in this order; ReadTags refuses any model number above
// FIMD_EXIF_RAW.
constexpr int MetadataModels[] = {
    FIMD_COMMENTS,       FIMD_EXIF_MAIN,    FIMD_EXIF_EXIF, FIMD_EXIF_GPS,
    FIMD_EXIF_MAKERNOTE, FIMD_EXIF_INTEROP, FIMD_IPTC,      FIMD_XMP,
    FIMD_GEOTIFF,        FIMD_ANIMATION,    FIMD_CUSTOM,    FIMD_EXIF_RAW};

// Writes into the file behind fd through one shared mapping of at most WindowBytes, moved whenever
// the position leaves it; nothing may go past capacity.
class BlockWriter {
 public:
  BlockWriter(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity) {}
  ~BlockWriter() { Unmap(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // Seek only moves the position; the window is moved by the next Put that falls outside it.
  void Seek(std::size_t at) { at_ = at; }
  bool Put(const void* data, std::size_t count) {
    const auto* from = static_cast<const std::uint8_t*>(data);
    // Written as count > capacity - at so that at + count cannot overflow.
    if (at_ > capacity_ || count > capacity_ - at_) return false;
    while (count > 0) {
      if ((!window_ || at_ < start_ || at_ >= start_ + size_) && !MapAround(at_)) return false;
      // Example: with the window at 0..8 MiB, 30 bytes at 8 MiB - 10 go as 10 bytes here and 20
      // after mapping the window from 8 MiB.
      const std::size_t part = std::min(count, start_ + size_ - at_);
      std::memcpy(window_ + (at_ - start_), from, part);
      at_ += part;
      from += part;
      count -= part;
    }
    return true;
  }

 private:
  bool MapAround(std::size_t at) {
    Unmap();
    // Window starts are multiples of 8 MiB, which keeps the mmap offset on a page boundary.
    start_ = at / WindowBytes * WindowBytes;
    // The last window is cut at capacity: capacity 20 MiB and a position of 17 MiB give a window
    // over 16..20 MiB.
    size_ = std::min(WindowBytes, capacity_ - start_);
    // MAP_SHARED so the bytes reach the file that the reading side maps.
    void* map = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, off_t(start_));
    if (map == MAP_FAILED) return false;
    window_ = static_cast<std::uint8_t*>(map);
    return true;
  }
  void Unmap() {
    // Unmapping on each move and in the destructor keeps at most one window mapped.
    if (window_) munmap(window_, size_);
    window_ = nullptr;
  }

  int fd_;
  std::size_t capacity_;
  std::size_t at_ = 0;
  std::size_t start_ = 0;
  std::size_t size_ = 0;
  std::uint8_t* window_ = nullptr;
};

std::string MetadataBytes(FIBITMAP* dib) {
  std::string bytes;
  for (const int model : MetadataModels) {
    FITAG* tag = nullptr;
    FIMETADATA* search = FreeImage_FindFirstMetadata(FREE_IMAGE_MDMODEL(model), dib, &tag);
    if (!search) continue;
    do {
      const char* key = FreeImage_GetTagKey(tag);
      const void* value = FreeImage_GetTagValue(tag);
      TagRecord record{std::uint32_t(model),
                       FreeImage_GetTagID(tag),
                       std::uint16_t(FreeImage_GetTagType(tag)),
                       FreeImage_GetTagCount(tag),
                       FreeImage_GetTagLength(tag),
                       std::uint32_t(key ? std::strlen(key) : 0)};
      // A keyless tag, or one claiming bytes it has no value for, is skipped; continue in a
      // do-while still runs the condition, so the search moves on.
      if (!key || (!value && record.length > 0)) continue;
      // The tag that would pass the limit ends this model's tags, but later models may still add
      // tags that fit.
      if (bytes.size() + sizeof record + record.keyLength + record.length > MaxMetadataBytes) break;
      bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
      bytes.append(key, record.keyLength);
      bytes.append(static_cast<const char*>(value), record.length);
    } while (FreeImage_FindNextMetadata(search, &tag));
    FreeImage_FindCloseMetadata(search);
  }
  return bytes;
}

std::string MessageBytes(const std::vector<std::string>& messages) {
  std::string bytes;
  // The size check counts the whole string while the append stops at an embedded zero. Example:
  // "a\0b" is sent as "a" and its zero.
  for (std::size_t i = 0; i < messages.size() && i < MaxMessages; ++i) {
    const std::string& text = messages[i];
    // The first message that would pass 64 KiB ends the list; shorter ones after it are not tried.
    if (bytes.size() + text.size() + 1 > MaxMessageBytes) break;
    bytes.append(text.c_str());  // up to an embedded zero, which ends each one
    bytes.push_back('\0');
  }
  return bytes;
}

AnswerHeader HeaderOf(WallStatus status, FIBITMAP* dib, int pageCount, bool withPixels) {
  AnswerHeader header;
  header.status = std::int32_t(status);
  header.pageCount = pageCount;
  // Without a bitmap only status and page count go out; type stays FIT_UNKNOWN and every section
  // size 0.
  if (!dib) return header;
  header.type = FreeImage_GetImageType(dib);
  header.width = FreeImage_GetWidth(dib);
  header.height = FreeImage_GetHeight(dib);
  header.bpp = FreeImage_GetBPP(dib);
  header.pitch = FreeImage_GetPitch(dib);
  header.masks[0] = FreeImage_GetRedMask(dib);
  header.masks[1] = FreeImage_GetGreenMask(dib);
  header.masks[2] = FreeImage_GetBlueMask(dib);
  // withPixels false or a header-only bitmap sends the layout alone, and pixelBytes stays 0.
  header.hasPixels = withPixels && FreeImage_HasPixels(dib) ? 1 : 0;
  header.paletteColours = FreeImage_GetPalette(dib) ? FreeImage_GetColorsUsed(dib) : 0;
  header.transparent = FreeImage_IsTransparent(dib) ? 1 : 0;
  // Capped at 256, the most the table sent can hold.
  header.transparencyCount = std::min<unsigned>(FreeImage_GetTransparencyCount(dib), 256);
  header.hasBackground = FreeImage_GetBackgroundColor(dib, &header.background) ? 1 : 0;
  header.dotsX = FreeImage_GetDotsPerMeterX(dib);
  header.dotsY = FreeImage_GetDotsPerMeterY(dib);
  if (const FIICCPROFILE* profile = FreeImage_GetICCProfile(dib); profile && profile->data) {
    // At most MaxProfileBytes of the profile go out, with its flags.
    header.profileBytes = std::min<std::size_t>(profile->size, MaxProfileBytes);
    header.profileFlags = profile->flags;
  }
  // Pitch counts each row's padding, so this is the bitmap's whole pixel area.
  if (header.hasPixels) header.pixelBytes = std::uint64_t(header.pitch) * header.height;
  return header;
}

}  // namespace

std::size_t WallAnswerCapacity(const PictureLimits& limits) {
  // A negative limit counts as 0.
  const std::size_t picture = std::size_t(std::max<std::int64_t>(limits.maxBytes, 0));
  // Each section at its largest (palette, the 256-byte transparency table, profile, metadata,
  // messages), plus Slack and the picture's limit.
  return sizeof(AnswerHeader) + MaxPaletteColours * sizeof(RGBQUAD) + 256 + MaxProfileBytes +
         MaxMetadataBytes + MaxMessageBytes + Slack + picture;
}

bool WriteWallAnswer(int fd, std::size_t capacity, WallStatus status, FIBITMAP* dib, int pageCount,
                     bool withPixels, const std::vector<std::string>& messages) {
  // Metadata and messages are gathered first so their sizes are in the header.
  AnswerHeader header = HeaderOf(status, dib, pageCount, withPixels);
  const std::string metadata = dib ? MetadataBytes(dib) : std::string();
  const std::string texts = MessageBytes(messages);
  header.metadataBytes = metadata.size();
  header.messageBytes = texts.size();
  BlockWriter block(fd, capacity);
  // Sections start right behind the header's place, in the order the reader takes them.
  block.Seek(sizeof header);
  if (header.paletteColours &&
      !block.Put(FreeImage_GetPalette(dib), header.paletteColours * sizeof(RGBQUAD)))
    return false;
  if (header.transparencyCount &&
      !block.Put(FreeImage_GetTransparencyTable(dib), header.transparencyCount))
    return false;
  if (header.profileBytes && !block.Put(FreeImage_GetICCProfile(dib)->data, header.profileBytes))
    return false;
  if (!block.Put(metadata.data(), metadata.size()) || !block.Put(texts.data(), texts.size()))
    return false;
  // The rows go as one run of pitch × height bytes from the bitmap's bits.
  if (header.pixelBytes && !block.Put(FreeImage_GetBits(dib), header.pixelBytes)) return false;
  // The header last: an answer cut short by the helper's end has none.
  block.Seek(0);
  // Returning false at any earlier step leaves the header unwritten.
  return block.Put(&header, sizeof header);
}

namespace {

class BlockReader {
 public:
  // The block is borrowed; Take hands out pointers into it.
  BlockReader(const std::uint8_t* block, std::size_t size) : block_(block), size_(size) {}
  const std::uint8_t* Take(std::uint64_t count) {
    // On failure the position stays where it was; count is 64-bit so header sizes are checked
    // before narrowing.
    if (at_ > size_ || count > size_ - at_) return nullptr;
    const std::uint8_t* taken = block_ + at_;
    at_ += std::size_t(count);
    return taken;
  }

 private:
  const std::uint8_t* block_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool SameLayout(FIBITMAP* dib, const AnswerHeader& header) {
  // Compares the bitmap the library allocated with the helper's figures, so the palette and pixel
  // copies that follow stay inside it.
  const unsigned colours = FreeImage_GetPalette(dib) ? FreeImage_GetColorsUsed(dib) : 0;
  return FreeImage_GetBPP(dib) == header.bpp && FreeImage_GetPitch(dib) == header.pitch &&
         colours == header.paletteColours &&
         (!header.hasPixels || header.pixelBytes == std::uint64_t(header.pitch) * header.height);
}

// A tag whose value does not match its type and count, or text without its end, is dropped.
void AddTag(FIBITMAP* dib, const TagRecord& record, const std::uint8_t* key,
            const std::uint8_t* value) {
  // Types the table gives no width, and empty keys, are refused.
  if (record.type >= std::size(TagTypeWidths) || TagTypeWidths[record.type] == 0 ||
      record.keyLength == 0)
    return;
  const FREE_IMAGE_MDTYPE type = FREE_IMAGE_MDTYPE(record.type);
  // Example: a count of 3 for a two-byte type needs length 6; the product is taken in 64 bits.
  if (std::uint64_t(record.count) * TagTypeWidths[record.type] != record.length) return;
  // ASCII values must end in their zero.
  if (type == FIDT_ASCII && (record.length == 0 || value[record.length - 1] != 0)) return;
  const std::string name(reinterpret_cast<const char*>(key), record.keyLength);
  // A key with a zero inside would be cut short by c_str and is dropped.
  if (name.find('\0') != std::string::npos) return;
  FITAG* tag = FreeImage_CreateTag();
  if (!tag) return;
  FreeImage_SetTagKey(tag, name.c_str());
  FreeImage_SetTagID(tag, record.id);
  FreeImage_SetTagType(tag, type);
  FreeImage_SetTagCount(tag, record.count);
  FreeImage_SetTagLength(tag, record.length);
  // A zero-length value is stored without SetTagValue; a value the library refuses leaves the tag
  // unstored.
  if (record.length == 0 || FreeImage_SetTagValue(tag, value))
    FreeImage_SetMetadata(FREE_IMAGE_MDMODEL(record.model), dib, name.c_str(), tag);
  // The tag made here is deleted whether it was stored or not.
  FreeImage_DeleteTag(tag);
}

bool ReadTags(FIBITMAP* dib, const std::uint8_t* bytes, std::uint64_t size) {
  // A record running past the section's end fails the whole answer, while AddTag drops only the
  // one bad tag.
  BlockReader tags(bytes, std::size_t(size));
  for (std::uint64_t read = 0; read < size;) {
    const std::uint8_t* at = tags.Take(sizeof(TagRecord));
    if (!at) return false;
    TagRecord record;
    std::memcpy(&record, at, sizeof record);
    // An unknown model number fails the reading.
    if (record.model > FIMD_EXIF_RAW) return false;
    const std::uint8_t* key = tags.Take(record.keyLength);
    // The value is taken only when the key was.
    const std::uint8_t* value = key ? tags.Take(record.length) : nullptr;
    if (!value) return false;
    AddTag(dib, record, key, value);
    // read advances by exactly what Take consumed, so the loop ends at the section's end.
    read += sizeof record + std::uint64_t(record.keyLength) + record.length;
  }
  return true;
}

std::vector<std::string> ReadMessages(const std::uint8_t* bytes, std::uint64_t size) {
  std::vector<std::string> messages;
  const char* text = reinterpret_cast<const char*>(bytes);
  for (std::uint64_t at = 0; at < size && messages.size() < MaxMessages;) {
    // Each message ends at its zero; bytes after the last zero are dropped.
    const void* end = std::memchr(text + at, 0, std::size_t(size - at));
    if (!end) break;
    const std::size_t length = std::size_t(static_cast<const char*>(end) - (text + at));
    messages.emplace_back(text + at, length);
    at += length + 1;
  }
  return messages;
}

bool PlausibleHeader(const AnswerHeader& header, const PictureLimits& limits) {
  // Every check here comes before anything is allocated.
  if (header.magic != AnswerMagic || header.version != AnswerVersion) return false;
  if (header.status < 0 || header.status > std::int32_t(WallStatus::Refused)) return false;
  if (header.pageCount < 0 || header.paletteColours > MaxPaletteColours) return false;
  if (header.profileBytes > MaxProfileBytes || header.metadataBytes > MaxMetadataBytes ||
      header.messageBytes > MaxMessageBytes)
    return false;
  // Other statuses carry no picture, so nothing more is checked.
  if (header.status != std::int32_t(WallStatus::Decoded)) return true;
  // Only the library's types from the plain bitmap through RGBAF.
  if (header.type <= FIT_UNKNOWN || header.type > FIT_RGBAF) return false;
  // Width and height must fit an int, as the allocation takes them; below, bytes per pixel round
  // bpp up, at least 1: 1-bit gives 1, 24-bit 3, 32-bit 4.
  if (header.width == 0 || header.height == 0 || header.width > INT32_MAX ||
      header.height > INT32_MAX)
    return false;
  // Our own allocation, whatever the helper claims; a header alone takes none.
  return !header.hasPixels ||
         WithinPictureLimits(header.width, header.height, std::max<int>(1, int(header.bpp + 7) / 8),
                             limits);
}

FiBitmap Rebuild(const AnswerHeader& header, BlockReader& block) {
  // A header-only bitmap is made when no pixels follow.
  FiBitmap dib(FreeImage_AllocateHeaderT(!header.hasPixels, FREE_IMAGE_TYPE(header.type),
                                         int(header.width), int(header.height), int(header.bpp),
                                         header.masks[0], header.masks[1], header.masks[2]));
  if (!dib || !SameLayout(dib.get(), header)) return {};
  if (header.paletteColours) {
    // Sections are taken in the writer's order: palette, transparency table, profile, metadata.
    const std::uint8_t* palette = block.Take(header.paletteColours * sizeof(RGBQUAD));
    if (!palette) return {};
    std::memcpy(FreeImage_GetPalette(dib.get()), palette, header.paletteColours * sizeof(RGBQUAD));
  }
  if (header.transparencyCount) {
    const std::uint8_t* table = block.Take(header.transparencyCount);
    if (!table) return {};
    FreeImage_SetTransparencyTable(dib.get(), const_cast<BYTE*>(table),
                                   int(header.transparencyCount));
  }
  // The transparent flag is set after the table.
  FreeImage_SetTransparent(dib.get(), header.transparent ? TRUE : FALSE);
  if (header.hasBackground) {
    RGBQUAD background = header.background;
    FreeImage_SetBackgroundColor(dib.get(), &background);
  }
  FreeImage_SetDotsPerMeterX(dib.get(), header.dotsX);
  FreeImage_SetDotsPerMeterY(dib.get(), header.dotsY);
  if (header.profileBytes) {
    const std::uint8_t* profile = block.Take(header.profileBytes);
    if (!profile) return {};
    FIICCPROFILE* made = FreeImage_CreateICCProfile(dib.get(), const_cast<std::uint8_t*>(profile),
                                                    long(header.profileBytes));
    // The profile's flags are restored after it is made.
    if (made) made->flags = WORD(header.profileFlags);
  }
  // The metadata section is always taken, even at 0 bytes.
  const std::uint8_t* tags = block.Take(header.metadataBytes);
  if (!tags || !ReadTags(dib.get(), tags, header.metadataBytes)) return {};
  return dib;
}

}  // namespace

WallReading ReadWallAnswer(const std::uint8_t* block, std::size_t size,
                           const PictureLimits& limits) {
  WallReading reading;
  BlockReader reader(block, size);
  const std::uint8_t* at = reader.Take(sizeof(AnswerHeader));
  if (!at) return reading;
  AnswerHeader header;
  std::memcpy(&header, at, sizeof header);
  // An implausible header returns the default reading, not well-formed.
  if (!PlausibleHeader(header, limits)) return reading;
  reading.status = WallStatus(header.status);
  reading.pageCount = header.pageCount;
  if (reading.status == WallStatus::Decoded) {
    reading.bitmap = Rebuild(header, reader);
    // A failed rebuild keeps status and page count but leaves wellFormed false.
    if (!reading.bitmap) return reading;
  }
  const std::uint8_t* texts = reader.Take(header.messageBytes);
  // A short message section returns an empty reading altogether.
  if (!texts) return {};
  reading.messages = ReadMessages(texts, header.messageBytes);
  // Pixels come last, copied into the bitmap Rebuild allocated, whose pitch × height SameLayout
  // matched to pixelBytes.
  if (reading.bitmap && header.hasPixels) {
    const std::uint8_t* pixels = reader.Take(header.pixelBytes);
    if (!pixels) return {};
    std::memcpy(FreeImage_GetBits(reading.bitmap.get()), pixels, std::size_t(header.pixelBytes));
  }
  // Only a reading that got this far counts as well-formed.
  reading.wellFormed = true;
  return reading;
}

}  // namespace kivra
