#include "jobs/source_picture.h"

#include "core/picture_loader.h"

namespace kivra {

SourcePicture LoadSourcePicture(const std::string& path, int format, const FinalSizeOf& finalSize) {
  Picture picture = LoadPicture(path, finalSize, format);
  return {std::move(picture.bitmap),
          {picture.info.width, picture.info.height},
          picture.info.format,
          picture.reduction};
}

bool DecodesSmaller(const SourcePicture& picture, TSize finalSize) {
  return picture.format == FIF_JPEG && JpegReduction(picture.stored, finalSize) > picture.reduction;
}

}  // namespace kivra
