// SPDX-License-Identifier: GPL-3.0-or-later
// What a gallery publishes of any file: the edit of its metadata blocks, and
// the same fields taken out of the raw Exif block and the XMP packet of a
// decoded picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fi_bitmap.h"
#include "core/image_library.h"
#include "core/metadata_privacy.h"

namespace {

void SetBytesTag(FIBITMAP* dib, FREE_IMAGE_MDMODEL model, const char* key, FREE_IMAGE_MDTYPE type,
                 const std::string& bytes) {
  FITAG* tag = FreeImage_CreateTag();
  const auto length = DWORD(bytes.size());
  if (FreeImage_SetTagKey(tag, key) && FreeImage_SetTagLength(tag, length) &&
      FreeImage_SetTagCount(tag, length) && FreeImage_SetTagType(tag, type) &&
      FreeImage_SetTagValue(tag, bytes.data()))
    FreeImage_SetMetadata(model, dib, key, tag);
  FreeImage_DeleteTag(tag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kivra::ImageLibraryScope library;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (auto location : {kivra::CameraLocation::Remove, kivra::CameraLocation::Keep})
    kivra::PublishableFileOf(file, location);
  if (size == 0) return 0;

  kivra::FiBitmap dib(FreeImage_Allocate(4, 4, 24));
  SetBytesTag(dib.get(), FIMD_EXIF_RAW, "ExifRaw", FIDT_BYTE,
              "Exif" + std::string(2, '\0') + std::string(file));
  SetBytesTag(dib.get(), FIMD_XMP, "XMLPacket", FIDT_ASCII, std::string(file));
  kivra::CarriesPrivateFields(dib.get(), kivra::CameraLocation::Remove);
  kivra::RemovePrivateFields(dib.get(), kivra::CameraLocation::Remove);
  return 0;
}
