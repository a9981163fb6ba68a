// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a reader other than the image library sees of a picture file's
// metadata: every Exif, XMP and IPTC key Exiv2 reads from it.

#include <exiv2/exiv2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace kivra::test {

// Empty when Exiv2 knows no metadata of the file or cannot read it.
inline std::vector<std::string> MetadataKeysOf(std::string_view file) {
  std::vector<std::string> keys;
  try {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte*>(file.data()), long(file.size()));
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : image->exifData()) keys.push_back(datum.key());
    for (const Exiv2::Xmpdatum& datum : image->xmpData()) keys.push_back(datum.key());
    for (const Exiv2::Iptcdatum& datum : image->iptcData()) keys.push_back(datum.key());
  } catch (const std::exception&) {
  }
  return keys;
}

// The keys that tell where the picture was taken, or by whose camera.
inline std::vector<std::string> PrivateKeysOf(std::string_view file) {
  std::vector<std::string> found;
  for (const std::string& key : MetadataKeysOf(file))
    if (key.rfind("Exif.GPSInfo.", 0) == 0 || key.rfind("Xmp.exif.GPS", 0) == 0 ||
        key == "Exif.Image.GPSTag" || key.find("SerialNumber") != std::string::npos ||
        key.find("OwnerName") != std::string::npos)
      found.push_back(key);
  return found;
}

}  // namespace kivra::test
