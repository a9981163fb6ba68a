// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/metadata.h"

#include <memory>

namespace kivra {

void SetTextTag(FIBITMAP* image, FREE_IMAGE_MDMODEL model, const std::string& key,
                const std::string& text) {
  if (!image) return;
  // The library copies the tag into the image, so ours goes on every path.
  std::unique_ptr<FITAG, decltype(&FreeImage_DeleteTag)> tag(FreeImage_CreateTag(),
                                                             &FreeImage_DeleteTag);
  if (!tag) return;
  // The terminating zero is part of the value.
  const auto length = static_cast<DWORD>(text.size() + 1);
  if (!FreeImage_SetTagKey(tag.get(), key.c_str()) || !FreeImage_SetTagLength(tag.get(), length) ||
      !FreeImage_SetTagCount(tag.get(), length) || !FreeImage_SetTagType(tag.get(), FIDT_ASCII) ||
      !FreeImage_SetTagValue(tag.get(), text.c_str()))
    return;
  FreeImage_SetMetadata(model, image, FreeImage_GetTagKey(tag.get()), tag.get());
}

void RemoveTag(FIBITMAP* image, FREE_IMAGE_MDMODEL model, const char* key) {
  if (!image || !key) return;
  // Removing a key creates its model when it is missing, and an emptied
  // model stays: both are the trap, so an empty model is destroyed whole.
  FreeImage_SetMetadata(model, image, key, nullptr);
  if (FreeImage_GetMetadataCount(model, image) == 0)
    FreeImage_SetMetadata(model, image, nullptr, nullptr);
}

void RemoveAllMetadata(FIBITMAP* image) {
  if (!image) return;
  for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model)
    FreeImage_SetMetadata(static_cast<FREE_IMAGE_MDMODEL>(model), image, nullptr, nullptr);
}

void DropEmptyMetadataModels(FIBITMAP* image) {
  if (!image) return;
  for (int model = FIMD_COMMENTS; model <= FIMD_EXIF_RAW; ++model) {
    const auto md = static_cast<FREE_IMAGE_MDMODEL>(model);
    // Destroying a model that is not there does nothing.
    if (FreeImage_GetMetadataCount(md, image) == 0)
      FreeImage_SetMetadata(md, image, nullptr, nullptr);
  }
}

}  // namespace kivra
