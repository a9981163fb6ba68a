#pragma once

#include <FreeImage.h>

#include <string>

namespace kivra {

// Attaches an ASCII text tag (with its terminating zero) under the model.
void SetTextTag(FIBITMAP* image, FREE_IMAGE_MDMODEL model, const std::string& key,
                const std::string& text);

}  // namespace kivra
