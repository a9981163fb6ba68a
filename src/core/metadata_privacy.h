// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a picture put on the web leaves out: the camera's location (the GPS
// directory of the Exif block and XMP's exif:GPS* properties) unless the
// user keeps it, and always the serial numbers of body and lens and the
// owner's name. Exiv2 edits the metadata blocks; the pixels are not touched.

#include <FreeImage.h>

#include <string>
#include <string_view>

namespace kivra {

enum class CameraLocation { Remove, Keep };

// Sets Exiv2 up for helper threads; the image library's start calls it
// before any, and every function here makes sure it ran.
void StartMetadataEditing();

struct PublishableFile {
  enum class Edit {
    None,        // nothing to leave out: the file goes as it is
    Edited,      // bytes hold the file without it
    Impossible,  // it is there, or the metadata cannot be read, and cannot be taken out
  };
  Edit edit = Edit::None;
  std::string bytes;
};

// The picture file held in file as it may be published. A kind of file
// Exiv2 does not know holds nothing it could read, and goes as it is.
PublishableFile PublishableFileOf(std::string_view file, CameraLocation location);
// The same for the file at path; None when it cannot be read, so that the
// copy that follows fails and says why.
PublishableFile PublishableFileAt(const std::string& path, CameraLocation location);

// Whether a decoded picture's metadata holds those fields: the image library
// (and our HEIF reader) find Exif blocks that Exiv2 does not. What neither
// can read counts as absent.
bool CarriesPrivateFields(FIBITMAP* dib, CameraLocation location);

// Takes the same fields out of a decoded picture's metadata, so that no
// writer puts them into a picture made from it.
void RemovePrivateFields(FIBITMAP* dib, CameraLocation location);

}  // namespace kivra
