// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/jpeg2000_writer.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "core/memory_file.h"

namespace kivra {

namespace {

// The library's writer asks for this many, so it takes sides of 2^5 and more.
constexpr int LibraryResolutions = 6;
// 1 << 5 = 32: a side of 32 pixels is the smallest that allows all six levels.
constexpr int LibrarySmallestSide = 1 << (LibraryResolutions - 1);
constexpr float DefaultRate = 16.0f;
// The rate lives in the low 10 bits of flags, so it tops out at 1023.
constexpr int RateBits = 0x3FF;

// Deleters let each early return free the image, codec and stream it has made.
struct ImageDeleter {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
struct CodecDeleter {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
using Image = std::unique_ptr<opj_image_t, ImageDeleter>;
using Codec = std::unique_ptr<opj_codec_t, CodecDeleter>;
using Stream = std::unique_ptr<opj_stream_t, StreamDeleter>;

// The component count and colour space handed to opj_image_create.
struct Layout {
  int components;
  OPJ_COLOR_SPACE space;
};

// What the library's writer takes: grey levels, colour, colour with alpha.
std::optional<Layout> LayoutOf(FIBITMAP* dib) {
  // Only standard bitmaps qualify. At 8 bits only a black-to-white grey ramp is accepted and a
  // palette is refused, as is any other depth.
  if (FreeImage_GetImageType(dib) != FIT_BITMAP) return std::nullopt;
  switch (FreeImage_GetBPP(dib)) {
    case 8:
      if (FreeImage_GetColorType(dib) != FIC_MINISBLACK) return std::nullopt;
      return Layout{1, OPJ_CLRSPC_GRAY};
    case 24:
      return Layout{3, OPJ_CLRSPC_SRGB};
    case 32:
      return Layout{4, OPJ_CLRSPC_SRGB};
    default:
      return std::nullopt;
  }
}

// As many levels as the smaller side allows: level n halves the picture n - 1 times.
int ResolutionsFor(int width, int height) {
  // Each extra level needs 2^levels pixels on the smaller side. For side 20 the steps run 2, 4, 8
  // and 16 (levels 2 to 5), and 32 > 20 stops at 5. Side 1 keeps a single level, and side 100
  // stops at 6.
  const int side = std::min(width, height);
  int levels = 1;
  while (levels < LibraryResolutions && (1 << levels) <= side) ++levels;
  return levels;
}

opj_cparameters_t CodingParameters(int width, int height, int components, int flags) {
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  // flags 0 gives 16:1. Flags 0x80A give a rate of 0x80A & 0x3FF = 10, since bits above the low 10
  // are dropped.
  parameters.tcp_rates[0] = flags == 0 ? DefaultRate : float(flags & RateBits);
  parameters.cp_disto_alloc = 1;
  // The colour transform is used for three components only; grey and colour with alpha get none.
  parameters.tcp_mct = components == 3 ? 1 : 0;
  parameters.numresolution = ResolutionsFor(width, height);
  return parameters;
}

// The components in the order red, green, blue, alpha, rows from the top;
// the bitmap keeps its rows from the bottom and its bytes in memory order.
void CopyPixels(FIBITMAP* dib, opj_image_t* image) {
  // Maps component c to its byte within a pixel; a grey pixel's only byte is 0.
  static constexpr int Channels[] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE, FI_RGBA_ALPHA};
  const int width = int(FreeImage_GetWidth(dib));
  const int height = int(FreeImage_GetHeight(dib));
  const int components = int(image->numcomps);
  for (int y = 0; y < height; ++y) {
    const BYTE* line = FreeImage_GetScanLine(dib, height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // Bytes per pixel equal the component count for each layout LayoutOf accepts: 1, 3 or 4.
      const BYTE* pixel = line + x * components;
      for (int c = 0; c < components; ++c) {
        const int channel = components == 1 ? 0 : Channels[c];
        // Each component plane is row-major from the top row, width values per row.
        image->comps[c].data[std::size_t(y) * width + x] = pixel[channel];
      }
    }
  }
}

Image ImageOf(FIBITMAP* dib, const Layout& layout) {
  const auto width = OPJ_UINT32(FreeImage_GetWidth(dib));
  const auto height = OPJ_UINT32(FreeImage_GetHeight(dib));
  // Up to four descriptions, each 8-bit with no subsampling; entries past the component count stay
  // zero.
  opj_image_cmptparm_t parameters[4] = {};
  for (int c = 0; c < layout.components; ++c) {
    parameters[c].dx = parameters[c].dy = 1;
    parameters[c].w = width;
    parameters[c].h = height;
    parameters[c].prec = 8;
  }
  Image image(opj_image_create(OPJ_UINT32(layout.components), parameters, layout.space));
  if (!image) return image;
  // Sets the far corner of the image area to the picture's size.
  image->x1 = width;
  image->y1 = height;
  CopyPixels(dib, image.get());
  return image;
}

// The picture's ICC profile, which a JP2 file keeps in its colour box.
const FIICCPROFILE* ProfileOf(FIBITMAP* dib) {
  const FIICCPROFILE* icc = FreeImage_GetICCProfile(dib);
  // An empty profile counts as none, so callers never copy zero bytes into a colour box.
  return icc && icc->data && icc->size > 0 ? icc : nullptr;
}

MemoryFile& FileOf(void* user) { return *static_cast<MemoryFile*>(user); }

OPJ_SIZE_T WriteProc(void* buffer, OPJ_SIZE_T length, void* user) {
  // Reports the whole length as written.
  FileOf(user).Write(buffer, length);
  return length;
}

OPJ_OFF_T SkipProc(OPJ_OFF_T length, void* user) {
  MemoryFile& file = FileOf(user);
  // A skip back past the start is refused with -1. A skip forward only moves the position.
  if (length < 0 && std::size_t(-length) > file.position) return -1;
  file.position += length;
  return length;
}

OPJ_BOOL SeekProc(OPJ_OFF_T offset, void* user) {
  // Negative offsets are refused; any other offset becomes the new position.
  if (offset < 0) return OPJ_FALSE;
  FileOf(user).position = std::size_t(offset);
  return OPJ_TRUE;
}

Stream StreamInto(MemoryFile& file) {
  // OPJ_FALSE makes an output stream. The user data gets no free function, since the caller owns
  // file, which must outlive the stream.
  Stream stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
  if (!stream) return stream;
  opj_stream_set_user_data(stream.get(), &file, nullptr);
  opj_stream_set_write_function(stream.get(), WriteProc);
  opj_stream_set_skip_function(stream.get(), SkipProc);
  opj_stream_set_seek_function(stream.get(), SeekProc);
  return stream;
}

bool Compress(opj_codec_t* codec, opj_image_t* image, opj_stream_t* stream) {
  // The three steps run in this order, and && stops at the first one that fails.
  return opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
         opj_end_compress(codec, stream);
}

std::uint32_t BoxWord(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Big-endian read of 4 bytes; the caller makes sure they lie within bytes.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::uint8_t(bytes[at + i]);
  return value;
}

void PutBoxWord(std::string& bytes, std::size_t at, std::size_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * (3 - i)) & 0xFF);
}

// The box of type within [at, end) of a JP2 file: its start and length.
std::optional<std::pair<std::size_t, std::size_t>> FindBox(std::string_view file, std::size_t at,
                                                           std::size_t end, std::string_view type) {
  constexpr std::size_t Header = 8;
  // Walks sibling boxes by their lengths: a box at 32 with length 45 leads to the next at 77. A
  // length under 8, or one reaching past end, ends the search with nothing.
  while (at + Header <= end) {
    const std::size_t length = BoxWord(file, at);
    if (length < Header || length > end - at) return std::nullopt;
    if (file.substr(at + 4, 4) == type) return std::pair{at, length};
    at += length;
  }
  return std::nullopt;
}

// OpenJPEG 2.5.0 cannot write a profile (it asks for one it never takes
// over), so the colour box it writes, which names sRGB, becomes one that
// holds the profile: method 2, precedence and approximation 0.
std::optional<std::string> WithProfile(const std::string& jp2, std::span<const std::uint8_t> icc) {
  // jp2h is looked for among the top-level boxes, and colr only inside its content, which starts
  // after its 8-byte header.
  const auto header = FindBox(jp2, 0, jp2.size(), "jp2h");
  if (!header) return std::nullopt;
  const auto [headerAt, headerLength] = *header;
  const auto colour = FindBox(jp2, headerAt + 8, headerAt + headerLength, "colr");
  if (!colour) return std::nullopt;
  const auto [colourAt, colourLength] = *colour;
  // 4 length bytes, 4 type bytes, then method, precedence and approximation: 11 bytes before the
  // profile. A 3144-byte profile gives a box of 3155.
  std::string box(11, '\0');
  PutBoxWord(box, 0, box.size() + icc.size());
  box.replace(4, 4, "colr");
  box[8] = 2;
  box.append(icc.begin(), icc.end());
  // The header grows by the change in colr's size: 45 - 15 + 3155 = 3185 for the example's box.
  // Boxes outside jp2h keep their place.
  const std::size_t newHeaderLength = headerLength - colourLength + box.size();
  // A header length that does not fit in 32 bits cannot be written, so nothing is returned.
  if (newHeaderLength > 0xFFFFFFFFu) return std::nullopt;
  std::string made = jp2.substr(0, colourAt) + box + jp2.substr(colourAt + colourLength);
  PutBoxWord(made, headerAt, newHeaderLength);
  return made;
}

}  // namespace

bool NeedsOwnJpeg2000Writer(FREE_IMAGE_FORMAT format, FIBITMAP* dib) {
  if (format != FIF_J2K && format != FIF_JP2) return false;
  // The library's writer leaves the profile out.
  if (format == FIF_JP2 && ProfileOf(dib) && LayoutOf(dib)) return true;
  const unsigned side = std::min(FreeImage_GetWidth(dib), FreeImage_GetHeight(dib));
  // Otherwise size alone decides: any side under 32 pixels.
  return side < unsigned(LibrarySmallestSide);
}

std::optional<std::string> EncodeJpeg2000(FREE_IMAGE_FORMAT format, FIBITMAP* dib, int flags) {
  if (!dib || (format != FIF_J2K && format != FIF_JP2)) return std::nullopt;
  const std::optional<Layout> layout = LayoutOf(dib);
  // A picture with no width or no height gives nothing.
  if (!layout || FreeImage_GetWidth(dib) == 0 || FreeImage_GetHeight(dib) == 0) return std::nullopt;
  const Image image = ImageOf(dib, *layout);
  if (!image) return std::nullopt;
  opj_cparameters_t parameters =
      CodingParameters(int(image->x1), int(image->y1), layout->components, flags);
  // J2K writes a bare codestream; JP2 wraps it in boxes.
  const Codec codec(opj_create_compress(format == FIF_J2K ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  MemoryFile file;
  const Stream stream = StreamInto(file);
  // A failure at any step gives nothing, and the unique_ptrs free whatever had been made.
  if (!codec || !stream || !opj_setup_encoder(codec.get(), &parameters, image.get()) ||
      !Compress(codec.get(), image.get(), stream.get()))
    return std::nullopt;
  // A codestream has no box to keep a profile in.
  if (const FIICCPROFILE* icc = ProfileOf(dib); icc && format == FIF_JP2)
    return WithProfile(file.bytes,
                       {static_cast<const std::uint8_t*>(icc->data), std::size_t(icc->size)});
  // Reached for J2K, or for JP2 without a profile. A JP2 file with a profile whose boxes cannot be
  // found gives nothing rather than a file without the profile.
  return std::move(file.bytes);
}

}  // namespace kivra
