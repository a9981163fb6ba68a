#pragma once
// Solid-colour pictures for thumb page tests: positions can be read from pixels.

#include <FreeImage.h>

#include <cstdint>
#include <string>

namespace kivra::test {

// rgb is 0xRRGGBB; the picture is saved in the format given (PNG by default).
inline void WriteSolidPicture(const std::string& path, int width, int height, std::uint32_t rgb,
                              FREE_IMAGE_FORMAT format = FIF_PNG) {
  FIBITMAP* dib = FreeImage_Allocate(width, height, 24);
  RGBQUAD colour{};
  colour.rgbRed = static_cast<BYTE>(rgb >> 16);
  colour.rgbGreen = static_cast<BYTE>(rgb >> 8);
  colour.rgbBlue = static_cast<BYTE>(rgb);
  FreeImage_FillBackground(dib, &colour);
  FreeImage_Save(format, dib, path.c_str(), 0);
  FreeImage_Unload(dib);
}

}  // namespace kivra::test
