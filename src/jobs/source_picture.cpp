#include "jobs/source_picture.h"

namespace kivra {

SourcePicture LoadSourcePicture(const std::string& path, int format, const FinalSizeOf&) {
  if (format == FormatUnknown) format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FormatUnknown) return {};
  SourcePicture picture;
  picture.bitmap.reset(FreeImage_Load(FREE_IMAGE_FORMAT(format), path.c_str(), 0));
  if (picture.bitmap)
    picture.stored = {static_cast<int>(FreeImage_GetWidth(picture.bitmap.get())),
                      static_cast<int>(FreeImage_GetHeight(picture.bitmap.get()))};
  return picture;
}

}  // namespace kivra
