// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <FreeImage.h>

#include <string>

namespace kivra {

// Attaches an ASCII text tag (with its terminating zero) under the model.
void SetTextTag(FIBITMAP* image, FREE_IMAGE_MDMODEL model, const std::string& key,
                const std::string& text);

// Removes one tag. A model left without tags goes too: the library's writers
// (PNG, GIF) walk a model that is there but empty past its end.
void RemoveTag(FIBITMAP* image, FREE_IMAGE_MDMODEL model, const char* key);

// Drops every model, tags and all: the picture goes out with none.
void RemoveAllMetadata(FIBITMAP* image);

// Drops every model that holds no tag, whoever left it behind; run before a
// picture goes to a writer.
void DropEmptyMetadataModels(FIBITMAP* image);

}  // namespace kivra
