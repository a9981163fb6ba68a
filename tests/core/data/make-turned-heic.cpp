// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a HEIC file whose pixels are stored turned, with the rotation and
// mirroring boxes (irot/imir) that show them upright, and an Exif block that
// states the same orientation, as phone cameras write them. heif-enc turns
// its input instead of writing those boxes, so make-picture-fixtures.sh
// builds this for the turned fixture.
//
// Usage: make-turned-heic WIDTH HEIGHT STORED.rgb ORIENTATION OUT.heic
// STORED.rgb holds the stored pixels as 8-bit RGB rows, top row first.

#include <libheif/heif.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

bool Check(heif_error error) {
  if (error.code == heif_error_Ok) return true;
  std::fprintf(stderr, "make-turned-heic: %s\n", error.message);
  return false;
}

// A little-endian TIFF structure with one directory holding Orientation.
std::vector<unsigned char> ExifWithOrientation(int orientation) {
  return {'I',  'I',  42, 0, 8, 0, 0, 0,  // header, first directory at 8
          1,    0,                        // one entry
          0x12, 0x01, 3,  0, 1, 0, 0, 0, static_cast<unsigned char>(orientation),
          0,    0,    0,  0, 0, 0, 0};  // no next directory
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: make-turned-heic WIDTH HEIGHT STORED.rgb ORIENTATION OUT.heic\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const int orientation = std::atoi(argv[4]);
  std::ifstream in(argv[3], std::ios::binary);
  const std::vector<unsigned char> rgb{std::istreambuf_iterator<char>(in), {}};
  if (width <= 0 || height <= 0 || rgb.size() != std::size_t(width) * height * 3) {
    std::fprintf(stderr, "make-turned-heic: %s is not %d x %d RGB\n", argv[3], width, height);
    return 1;
  }

  heif_image* image = nullptr;
  if (!Check(heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                               &image)) ||
      !Check(heif_image_add_plane(image, heif_channel_interleaved, width, height, 8)))
    return 1;
  int stride = 0;
  unsigned char* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  for (int y = 0; y < height; ++y)
    std::memcpy(plane + y * stride, rgb.data() + std::size_t(y) * width * 3, width * 3);

  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  if (!Check(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder)))
    return 1;
  heif_encoder_set_lossy_quality(encoder, 95);
  heif_encoder_set_parameter(encoder, "chroma", "444");
  heif_encoding_options* options = heif_encoding_options_alloc();
  options->image_orientation = static_cast<heif_orientation>(orientation);
  heif_image_handle* handle = nullptr;
  if (!Check(heif_context_encode_image(context, image, encoder, options, &handle))) return 1;
  const std::vector<unsigned char> exif = ExifWithOrientation(orientation);
  if (!Check(heif_context_add_exif_metadata(context, handle, exif.data(), int(exif.size()))) ||
      !Check(heif_context_write_to_file(context, argv[5])))
    return 1;
  heif_image_handle_release(handle);
  heif_encoding_options_free(options);
  heif_encoder_release(encoder);
  heif_image_release(image);
  heif_context_free(context);
  return 0;
}
