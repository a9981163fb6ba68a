// SPDX-License-Identifier: GPL-3.0-or-later
// The picture loader on any file: header read, whole and reduced decodes
// turned upright, the EXIF orientation walker on the raw bytes, and the
// picture's colour profile read and applied.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/colour_management.h"
#include "core/exif_orientation.h"
#include "core/image_library.h"
#include "core/picture_limits.h"
#include "core/picture_loader.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kivra::ImageLibraryScope library;
  // The pictures the program allows by default may take more memory than the
  // fuzzer's cap, which would count as a failure: allow less here.
  static const bool limited = [] {
    kivra::SetActivePictureLimits({std::int64_t{1} << 26, std::int64_t{256} << 20});
    return true;
  }();
  (void)limited;
  kivra::ReadTiffOrientationTag(std::span(data, size));
  const std::string path = kivra::fuzz::WriteInput(data, size, "picture");
  kivra::ReadTiffFileOrientation(path);
  kivra::ReadPictureInfo(path);
  kivra::LoadPicture(path, kivra::LongestSide(32));
  const kivra::Picture picture = kivra::LoadPicture(path);
  kivra::MakeSrgb(picture.bitmap.get(),
                  kivra::PictureColourSpace(picture.bitmap.get(), path, picture.info.format));
  // The icon pages convert decodes one by one, behind the wall as the rest.
  kivra::LoadIconPage(path, 1);
  return 0;
}
