// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/metadata_privacy.h"

#include <fcntl.h>
#include <unistd.h>
#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "core/mapped_file.h"
#include "core/metadata.h"

namespace kivra {

namespace {

constexpr const char* ExifRawKey = "ExifRaw";
constexpr const char* XmpPacketKey = "XMLPacket";
constexpr std::uint8_t ExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};

// Fields that tell which camera it was or whose, in Exiv2's keys.
constexpr std::string_view PersonalExifKeys[] = {
    "Exif.Photo.BodySerialNumber", "Exif.Photo.LensSerialNumber", "Exif.Photo.CameraOwnerName",
    "Exif.Image.CameraSerialNumber"};
constexpr std::string_view PersonalXmpKeys[] = {
    "Xmp.aux.SerialNumber",        "Xmp.aux.LensSerialNumber",    "Xmp.aux.OwnerName",
    "Xmp.exifEX.BodySerialNumber", "Xmp.exifEX.LensSerialNumber", "Xmp.exifEX.CameraOwnerName"};
// The same fields as the image library's models name them.
constexpr const char* PersonalLibraryExifKeys[] = {"BodySerialNumber", "LensSerialNumber",
                                                   "CameraOwnerName"};
constexpr const char* PersonalLibraryMainKeys[] = {"CameraSerialNumber"};

bool OneOf(const std::string& key, std::span<const std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsPrivate(const Exiv2::Exifdatum& datum, CameraLocation location) {
  if (location == CameraLocation::Remove &&
      (datum.groupName() == "GPSInfo" || datum.key() == "Exif.Image.GPSTag"))
    return true;
  return OneOf(datum.key(), PersonalExifKeys);
}

bool IsPrivate(const Exiv2::Xmpdatum& datum, CameraLocation location) {
  if (location == CameraLocation::Remove && datum.key().rfind("Xmp.exif.GPS", 0) == 0) return true;
  return OneOf(datum.key(), PersonalXmpKeys);
}

template <class Data>
bool HoldsPrivate(const Data& data, CameraLocation location) {
  return std::any_of(data.begin(), data.end(),
                     [location](const auto& datum) { return IsPrivate(datum, location); });
}

// True when anything was erased.
template <class Data>
bool ErasePrivate(Data& data, CameraLocation location) {
  bool erased = false;
  for (auto it = data.begin(); it != data.end();) {
    if (IsPrivate(*it, location)) {
      it = data.erase(it);
      erased = true;
    } else {
      ++it;
    }
  }
  return erased;
}

void LockXmpToolkit(void* mutex, bool lock) {
  if (lock)
    static_cast<std::mutex*>(mutex)->lock();
  else
    static_cast<std::mutex*>(mutex)->unlock();
}

const Exiv2::byte* BytesOf(std::string_view file) {
  return reinterpret_cast<const Exiv2::byte*>(file.data());
}

// The file's metadata read, or null when Exiv2 does not know its kind.
// Throws when it knows the kind but cannot read the metadata.
Exiv2::Image::AutoPtr ReadMetadata(const Exiv2::byte* data, std::size_t size) {
  Exiv2::Image::AutoPtr image;
  try {
    image = Exiv2::ImageFactory::open(data, long(size));
  } catch (const std::exception&) {
    return image;
  }
  if (image.get()) image->readMetadata();
  return image;
}

bool HoldsPrivate(Exiv2::Image& image, CameraLocation location) {
  return HoldsPrivate(image.exifData(), location) || HoldsPrivate(image.xmpData(), location);
}

// Exiv2 writes the XMP packet it read unless told otherwise, so a packet
// left without properties has to be cleared.
void ErasePrivate(Exiv2::Image& image, CameraLocation location) {
  ErasePrivate(image.exifData(), location);
  if (!ErasePrivate(image.xmpData(), location))
    image.writeXmpFromPacket(true);  // the packet stays as it was
  else if (image.xmpData().empty())
    image.clearXmpPacket();
}

std::string WrittenFile(Exiv2::Image& image) {
  Exiv2::BasicIo& io = image.io();
  if (io.open() != 0) throw Exiv2::Error(Exiv2::kerDataSourceOpenFailed, "memory", "");
  const long size = io.size();
  std::string bytes(std::size_t(std::max(size, 0L)), '\0');
  io.seek(0, Exiv2::BasicIo::beg);
  const long read = io.read(reinterpret_cast<Exiv2::byte*>(bytes.data()), size);
  io.close();
  if (read != size) throw Exiv2::Error(Exiv2::kerFailedToReadImageData);
  return bytes;
}

// Exiv2 edits in place in the buffer it is given, so it gets a copy of its own.
std::string EditedFile(std::string_view file, CameraLocation location) {
  std::string copy(file);
  Exiv2::Image::AutoPtr image = ReadMetadata(BytesOf(copy), copy.size());
  if (!image.get()) throw Exiv2::Error(Exiv2::kerNotAnImage, "memory");
  ErasePrivate(*image, location);
  image->writeMetadata();
  std::string edited = WrittenFile(*image);
  // Some writers keep blocks they were told to drop; such a file is not published.
  Exiv2::Image::AutoPtr check = ReadMetadata(BytesOf(edited), edited.size());
  if (!check.get() || HoldsPrivate(*check, location))
    throw Exiv2::Error(Exiv2::kerWritingImageFormatUnsupported, "check");
  return edited;
}

// ---- the decoded picture's metadata ------------------------------------------

FITAG* TagOf(FIBITMAP* dib, FREE_IMAGE_MDMODEL model, const char* key) {
  FITAG* tag = nullptr;
  return FreeImage_GetMetadata(model, dib, key, &tag) ? tag : nullptr;
}

void ReplaceTagBytes(FIBITMAP* dib, FREE_IMAGE_MDMODEL model, const char* key, FITAG* old,
                     const std::string& bytes) {
  std::unique_ptr<FITAG, decltype(&FreeImage_DeleteTag)> tag(FreeImage_CloneTag(old),
                                                             &FreeImage_DeleteTag);
  const auto length = DWORD(bytes.size());
  if (!tag || !FreeImage_SetTagLength(tag.get(), length) ||
      !FreeImage_SetTagCount(tag.get(), length) ||
      !FreeImage_SetTagValue(tag.get(), bytes.data()) ||
      !FreeImage_SetMetadata(model, dib, key, tag.get()))
    RemoveTag(dib, model, key);
}

// The TIFF structure of the raw Exif block the JPEG and WebP writers copy
// as it is, behind its signature; empty when there is none such.
std::vector<Exiv2::byte> RawExifOf(FIBITMAP* dib) {
  FITAG* raw = TagOf(dib, FIMD_EXIF_RAW, ExifRawKey);
  if (!raw) return {};
  const auto* bytes = static_cast<const Exiv2::byte*>(FreeImage_GetTagValue(raw));
  const std::size_t length = FreeImage_GetTagLength(raw);
  if (!bytes || length <= sizeof ExifSignature ||
      std::memcmp(bytes, ExifSignature, sizeof ExifSignature) != 0)
    return {};
  return {bytes + sizeof ExifSignature, bytes + length};
}

std::string XmpPacketOf(FIBITMAP* dib) {
  FITAG* tag = TagOf(dib, FIMD_XMP, XmpPacketKey);
  const auto* text = tag ? static_cast<const char*>(FreeImage_GetTagValue(tag)) : nullptr;
  std::string packet(text ? text : "", text ? FreeImage_GetTagLength(tag) : 0);
  while (!packet.empty() && packet.back() == '\0') packet.pop_back();
  return packet;
}

// A raw block that Exiv2 cannot read goes whole.
void CleanRawExif(FIBITMAP* dib, CameraLocation location) {
  FITAG* raw = TagOf(dib, FIMD_EXIF_RAW, ExifRawKey);
  if (!raw) return;
  std::vector<Exiv2::byte> tiff = RawExifOf(dib);
  if (tiff.empty()) return RemoveTag(dib, FIMD_EXIF_RAW, ExifRawKey);
  try {
    Exiv2::ExifData exif;
    const Exiv2::ByteOrder order = Exiv2::ExifParser::decode(exif, tiff.data(), tiff.size());
    if (!ErasePrivate(exif, location)) return;
    if (exif.empty()) return RemoveTag(dib, FIMD_EXIF_RAW, ExifRawKey);
    Exiv2::Blob blob;
    if (Exiv2::ExifParser::encode(blob, tiff.data(), tiff.size(), order, exif) ==
        Exiv2::wmNonIntrusive)
      blob.assign(tiff.begin(), tiff.end());
    std::string block(reinterpret_cast<const char*>(ExifSignature), sizeof ExifSignature);
    block.append(blob.begin(), blob.end());
    ReplaceTagBytes(dib, FIMD_EXIF_RAW, ExifRawKey, raw, block);
  } catch (const std::exception&) {
    RemoveTag(dib, FIMD_EXIF_RAW, ExifRawKey);
  }
}

void CleanXmp(FIBITMAP* dib, CameraLocation location) {
  FITAG* packetTag = TagOf(dib, FIMD_XMP, XmpPacketKey);
  if (!packetTag) return;
  const std::string packet = XmpPacketOf(dib);
  try {
    Exiv2::XmpData xmp;
    if (Exiv2::XmpParser::decode(xmp, packet) != 0) return RemoveTag(dib, FIMD_XMP, XmpPacketKey);
    if (!ErasePrivate(xmp, location)) return;
    std::string cleaned;
    if (xmp.empty() || Exiv2::XmpParser::encode(cleaned, xmp) != 0 || cleaned.empty())
      return RemoveTag(dib, FIMD_XMP, XmpPacketKey);
    ReplaceTagBytes(dib, FIMD_XMP, XmpPacketKey, packetTag, cleaned);
  } catch (const std::exception&) {
    RemoveTag(dib, FIMD_XMP, XmpPacketKey);
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Exif and XMP blocks that PNG text chunks carry as hex text, as ImageMagick
// writes them; Exiv2 reads and writes those of a file.
bool IsRawProfileName(const std::string& lower) {
  return lower == "raw profile type exif" || lower == "raw profile type app1" ||
         lower == "raw profile type xmp";
}

// ImageMagick also keeps single Exif and XMP fields in text chunks, under
// names such as "exif:GPSLatitude".
bool IsPrivateFieldName(const std::string& lower, CameraLocation location) {
  const std::string name = lower.substr(lower.find(':') + 1);
  if (location == CameraLocation::Remove && name.rfind("gps", 0) == 0) return true;
  constexpr const char* personal[] = {"bodyserialnumber",   "lensserialnumber", "cameraownername",
                                      "cameraserialnumber", "serialnumber",     "ownername"};
  return std::find(std::begin(personal), std::end(personal), name) != std::end(personal);
}

// PNG text chunks become comments, and the PNG writer writes every comment
// back; the raw profiles go whole as we do not decode them.
bool IsPrivateComment(const std::string& key, CameraLocation location) {
  const std::string lower = Lower(key);
  return IsRawProfileName(lower) || IsPrivateFieldName(lower, location);
}

// Whether a PNG file has a text chunk, before or after its pixels, named
// after a private field. Exiv2 copies such chunks as they are, so a file
// with one cannot be cleaned by it.
bool PngTextNamesPrivateField(std::string_view png, CameraLocation location) {
  constexpr std::size_t Signature = 8, Frame = 12;  // length, type, CRC
  const auto word = [png](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::uint8_t(png[at + i]);
    return value;
  };
  for (std::size_t at = Signature; at + Frame <= png.size();) {
    const std::size_t length = word(at);
    if (length > png.size() - at - Frame) break;
    const std::string_view type = png.substr(at + 4, 4);
    if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
      const std::string_view data = png.substr(at + 8, length);
      if (IsPrivateFieldName(Lower(std::string(data.substr(0, data.find('\0')))), location))
        return true;
    }
    at += Frame + length;
  }
  return false;
}

void CleanComments(FIBITMAP* dib, CameraLocation location) {
  std::vector<std::string> keys;
  FITAG* tag = nullptr;
  FIMETADATA* search = FreeImage_FindFirstMetadata(FIMD_COMMENTS, dib, &tag);
  if (!search) return;
  do {
    if (tag && FreeImage_GetTagKey(tag) && IsPrivateComment(FreeImage_GetTagKey(tag), location))
      keys.emplace_back(FreeImage_GetTagKey(tag));
  } while (FreeImage_FindNextMetadata(search, &tag));
  FreeImage_FindCloseMetadata(search);
  for (const std::string& key : keys) RemoveTag(dib, FIMD_COMMENTS, key.c_str());
}

}  // namespace

// The XMP toolkit must be set up once, with a lock, before helper threads
// parse packets at once: the first parse would set it up without one. HEIF
// files are read (never written) once BMFF is on.
void StartMetadataEditing() {
  static std::once_flag once;
  std::call_once(once, [] {
    static std::mutex xmpToolkit;
    Exiv2::XmpParser::initialize(LockXmpToolkit, &xmpToolkit);
    Exiv2::enableBMFF(true);
  });
}

PublishableFile PublishableFileOf(std::string_view file, CameraLocation location) {
  StartMetadataEditing();
  try {
    Exiv2::Image::AutoPtr image = ReadMetadata(BytesOf(file), file.size());
    if (!image.get()) return {};
    PublishableFile published;
    if (HoldsPrivate(*image, location))
      published = {PublishableFile::Edit::Edited, EditedFile(file, location)};
    const std::string_view result =
        published.edit == PublishableFile::Edit::Edited ? published.bytes : file;
    if (image->imageType() == Exiv2::ImageType::png && PngTextNamesPrivateField(result, location))
      return {PublishableFile::Edit::Impossible, {}};
    return published;
  } catch (const std::exception&) {
    return {PublishableFile::Edit::Impossible, {}};
  }
}

PublishableFile PublishableFileAt(const std::string& path, CameraLocation location) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const MappedFile mapped(fd);
  ::close(fd);
  if (!mapped) return {};
  return PublishableFileOf(mapped.Bytes(), location);
}

bool CarriesPrivateFields(FIBITMAP* dib, CameraLocation location) {
  if (!dib) return false;
  if (location == CameraLocation::Remove && FreeImage_GetMetadataCount(FIMD_EXIF_GPS, dib) > 0)
    return true;
  for (const char* key : PersonalLibraryExifKeys)
    if (TagOf(dib, FIMD_EXIF_EXIF, key)) return true;
  for (const char* key : PersonalLibraryMainKeys)
    if (TagOf(dib, FIMD_EXIF_MAIN, key)) return true;
  StartMetadataEditing();
  try {
    const std::vector<Exiv2::byte> tiff = RawExifOf(dib);
    Exiv2::ExifData exif;
    if (!tiff.empty()) Exiv2::ExifParser::decode(exif, tiff.data(), tiff.size());
    Exiv2::XmpData xmp;
    const std::string packet = XmpPacketOf(dib);
    if (!packet.empty() && Exiv2::XmpParser::decode(xmp, packet) != 0) xmp.clear();
    return HoldsPrivate(exif, location) || HoldsPrivate(xmp, location);
  } catch (const std::exception&) {
    return false;
  }
}

void RemovePrivateFields(FIBITMAP* dib, CameraLocation location) {
  if (!dib) return;
  StartMetadataEditing();
  if (location == CameraLocation::Remove)
    FreeImage_SetMetadata(FIMD_EXIF_GPS, dib, nullptr, nullptr);
  for (const char* key : PersonalLibraryExifKeys) RemoveTag(dib, FIMD_EXIF_EXIF, key);
  for (const char* key : PersonalLibraryMainKeys) RemoveTag(dib, FIMD_EXIF_MAIN, key);
  CleanRawExif(dib, location);
  CleanXmp(dib, location);
  CleanComments(dib, location);
}

}  // namespace kivra
