// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/heif_plugin.h"

#include <FreeImage.h>
#include <libheif/heif.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/colour_management.h"
#include "core/exif_orientation.h"
#include "core/fi_bitmap.h"
#include "core/jpeg_exif_guard.h"

// The library's own loaders make their header-only pictures with this; it is
// exported for plug-ins but left out of the public header.
extern "C" FIBITMAP* DLL_CALLCONV FreeImage_AllocateHeader(BOOL header_only, int width, int height,
                                                           int bpp, unsigned red_mask,
                                                           unsigned green_mask, unsigned blue_mask);

namespace kivra {

namespace {

std::atomic<int> heifFormat{FIF_UNKNOWN};
std::atomic<int> avifFormat{FIF_UNKNOWN};

// ---- telling the two families apart by their file type box ----------------

enum class Family { None, Heif, Avif };

// The ftyp box names a major brand and the brands the file is compatible with.
constexpr std::size_t FileTypeBytes = 256;
constexpr std::string_view AvifBrand = "avif";
constexpr std::string_view HeifBrands[] = {"heic", "heix", "heim", "heis", "mif1"};

Family FamilyOfBrands(std::span<const std::uint8_t> head) {
  if (head.size() < 16 || std::memcmp(head.data() + 4, "ftyp", 4) != 0) return Family::None;
  const std::size_t boxSize =
      std::size_t(head[0]) << 24 | std::size_t(head[1]) << 16 | std::size_t(head[2]) << 8 | head[3];
  const std::size_t end = std::min(boxSize, head.size());
  Family family = Family::None;
  const auto brandAt = [&](std::size_t at) {
    const std::string_view brand(reinterpret_cast<const char*>(head.data() + at), 4);
    if (brand == AvifBrand) family = Family::Avif;
    for (std::string_view heif : HeifBrands)
      if (brand == heif && family == Family::None) family = Family::Heif;
  };
  brandAt(8);
  for (std::size_t at = 16; at + 4 <= end; at += 4) brandAt(at);
  return family;
}

Family FamilyOf(FreeImageIO* io, fi_handle handle) {
  std::uint8_t head[FileTypeBytes];
  const unsigned read = io->read_proc(head, 1, sizeof head, handle);
  return FamilyOfBrands(std::span(head, read));
}

// ---- libheif reads through the library's own stream -------------------------

struct Stream {
  FreeImageIO* io;
  fi_handle handle;
  long start;
  std::int64_t size;
};

Stream& StreamOf(void* user) { return *static_cast<Stream*>(user); }

std::int64_t StreamPosition(void* user) {
  Stream& s = StreamOf(user);
  return s.io->tell_proc(s.handle) - s.start;
}

int StreamRead(void* data, std::size_t size, void* user) {
  Stream& s = StreamOf(user);
  if (size > 0xFFFFFFFFu) return 1;
  return s.io->read_proc(data, 1, unsigned(size), s.handle) == size ? 0 : 1;
}

int StreamSeek(std::int64_t position, void* user) {
  Stream& s = StreamOf(user);
  return s.io->seek_proc(s.handle, long(s.start + position), SEEK_SET) == 0 ? 0 : 1;
}

heif_reader_grow_status StreamWait(std::int64_t size, void* user) {
  return size > StreamOf(user).size ? heif_reader_grow_status_size_beyond_eof
                                    : heif_reader_grow_status_size_reached;
}

constexpr heif_reader StreamReader{1, StreamPosition, StreamRead, StreamSeek, StreamWait};

Stream OpenStream(FreeImageIO* io, fi_handle handle) {
  Stream stream{io, handle, io->tell_proc(handle), 0};
  io->seek_proc(handle, 0, SEEK_END);
  stream.size = io->tell_proc(handle) - stream.start;
  io->seek_proc(handle, stream.start, SEEK_SET);
  return stream;
}

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// ---- what travels with the pixels -------------------------------------------

// An Exif item starts with the offset of its TIFF header behind these four bytes.
constexpr std::size_t ExifOffsetBytes = 4;
constexpr std::uint8_t ExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};

// The first Exif block as the JPEG loader keeps it: signature, then the TIFF
// structure. A damaged one is left out, as the JPEG reads leave it out.
std::vector<std::uint8_t> ExifBlock(const heif_image_handle* handle) {
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return {};
  std::vector<std::uint8_t> item(heif_image_handle_get_metadata_size(handle, id));
  if (item.size() < ExifOffsetBytes ||
      heif_image_handle_get_metadata(handle, id, item.data()).code != heif_error_Ok)
    return {};
  const std::uint64_t offset = std::uint64_t(item[0]) << 24 | std::uint64_t(item[1]) << 16 |
                               std::uint64_t(item[2]) << 8 | item[3];
  if (offset > item.size() - ExifOffsetBytes) return {};
  const auto tiff = std::span(item).subspan(ExifOffsetBytes + offset);
  if (!ExifDirectoriesFit(tiff)) return {};
  std::vector<std::uint8_t> block(std::begin(ExifSignature), std::end(ExifSignature));
  block.insert(block.end(), tiff.begin(), tiff.end());
  return block;
}

void AttachExif(FIBITMAP* dib, const std::vector<std::uint8_t>& block) {
  if (block.empty() || block.size() > 0xFFFFFFFFu) return;
  FITAG* tag = FreeImage_CreateTag();
  if (!tag) return;
  const DWORD length = DWORD(block.size());
  if (FreeImage_SetTagKey(tag, "ExifRaw") && FreeImage_SetTagLength(tag, length) &&
      FreeImage_SetTagCount(tag, length) && FreeImage_SetTagType(tag, FIDT_BYTE) &&
      FreeImage_SetTagValue(tag, block.data()))
    FreeImage_SetMetadata(FIMD_EXIF_RAW, dib, FreeImage_GetTagKey(tag), tag);
  FreeImage_DeleteTag(tag);
}

struct NclxFree {
  void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

// Phones describe their colours by primaries and a curve rather than by an
// ICC profile: the matching profile is made for them, so every job sees one.
void AttachNclxProfile(FIBITMAP* dib, const heif_image_handle* handle) {
  heif_color_profile_nclx* read = nullptr;
  if (heif_image_handle_get_nclx_color_profile(handle, &read).code != heif_error_Ok) return;
  const std::unique_ptr<heif_color_profile_nclx, NclxFree> nclx(read);
  if (!nclx) return;
  std::vector<std::uint8_t> profile =
      ProfileForNclx(int(nclx->color_primaries), int(nclx->transfer_characteristics));
  if (!profile.empty()) FreeImage_CreateICCProfile(dib, profile.data(), long(profile.size()));
}

void AttachColourProfile(FIBITMAP* dib, const heif_image_handle* handle) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type == heif_color_profile_type_nclx) AttachNclxProfile(dib, handle);
  if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return;
  std::vector<std::uint8_t> profile(heif_image_handle_get_raw_color_profile_size(handle));
  if (profile.empty() || profile.size() > 0x7FFFFFFF ||
      heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
    return;
  FreeImage_CreateICCProfile(dib, profile.data(), long(profile.size()));
}

// ---- pixels -----------------------------------------------------------------

// The decoded rows, top first, into the library's bottom-up BGR(A) rows.
FIBITMAP* CopyPixels(const heif_image* image, bool alpha) {
  const int width = heif_image_get_width(image, heif_channel_interleaved);
  const int height = heif_image_get_height(image, heif_channel_interleaved);
  int stride = 0;
  const std::uint8_t* plane =
      heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
  if (!plane || width <= 0 || height <= 0) return nullptr;
  const int channels = alpha ? 4 : 3;
  FIBITMAP* dib = FreeImage_Allocate(width, height, channels * 8, FI_RGBA_RED_MASK,
                                     FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  if (!dib) return nullptr;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = plane + std::ptrdiff_t(y) * stride;
    BYTE* out = FreeImage_GetScanLine(dib, height - 1 - y);
    for (int x = 0; x < width; ++x, in += channels, out += channels) {
      out[FI_RGBA_RED] = in[0];
      out[FI_RGBA_GREEN] = in[1];
      out[FI_RGBA_BLUE] = in[2];
      if (alpha) out[FI_RGBA_ALPHA] = in[3];
    }
  }
  return dib;
}

// Decoded with the file's crop, rotation and mirroring applied (libheif's
// default), high bit depths brought to 8 bits.
FIBITMAP* DecodePixels(const heif_image_handle* handle, bool alpha) {
  std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) return nullptr;
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  const heif_error error = heif_decode_image(
      handle, &decoded, heif_colorspace_RGB,
      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
  std::unique_ptr<heif_image, ImageRelease> image(decoded);
  if (error.code != heif_error_Ok || !image) return nullptr;
  return CopyPixels(image.get(), alpha);
}

Handle PrimaryImage(heif_context* context, Stream& stream) {
  if (heif_context_read_from_reader(context, &StreamReader, &stream, nullptr).code != heif_error_Ok)
    return nullptr;
  heif_image_handle* handle = nullptr;
  if (heif_context_get_primary_image_handle(context, &handle).code != heif_error_Ok) return nullptr;
  return Handle(handle);
}

// One context per call: pictures are read on several threads at once.
FIBITMAP* DLL_CALLCONV Load(FreeImageIO* io, fi_handle handle, int, int flags, void*) {
  if (!io || !handle) return nullptr;
  Stream stream = OpenStream(io, handle);
  std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context) return nullptr;
  const Handle image = PrimaryImage(context.get(), stream);
  if (!image) return nullptr;
  const bool alpha = heif_image_handle_has_alpha_channel(image.get()) != 0;
  // The handle's size is the picture's as shown: turned, mirrored and cropped.
  FiBitmap dib((flags & FIF_LOAD_NOPIXELS)
                   ? FreeImage_AllocateHeader(TRUE, heif_image_handle_get_width(image.get()),
                                              heif_image_handle_get_height(image.get()),
                                              alpha ? 32 : 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                              FI_RGBA_BLUE_MASK)
                   : DecodePixels(image.get(), alpha));
  if (!dib) return nullptr;
  AttachExif(dib.get(), ExifBlock(image.get()));
  if (!(flags & FIF_LOAD_NOPIXELS)) AttachColourProfile(dib.get(), image.get());
  // The pixels are upright already: the Exif tag must not turn them again.
  MarkUpright(dib.get());
  return dib.release();
}

BOOL DLL_CALLCONV SupportsNoPixels() { return TRUE; }
BOOL DLL_CALLCONV SupportsIccProfiles() { return TRUE; }

// What the library shows and matches for each family.
struct FamilyFormat {
  Family family;
  const char* name;
  const char* description;
  const char* extensions;
  const char* mime;
  std::atomic<int>& id;
};

constexpr FamilyFormat HeifFamily{
    Family::Heif,    "HEIF",       "High Efficiency Image File Format",
    "heic,heif,hif", "image/heic", heifFormat};
constexpr FamilyFormat AvifFamily{Family::Avif, "AVIF",       "AV1 Image File Format",
                                  "avif",       "image/avif", avifFormat};

// The library's plug-in calls carry no context: one set of them per family.
template <const FamilyFormat& F>
struct FamilyPlugin {
  static const char* DLL_CALLCONV Name() { return F.name; }
  static const char* DLL_CALLCONV Description() { return F.description; }
  static const char* DLL_CALLCONV Extensions() { return F.extensions; }
  static const char* DLL_CALLCONV Mime() { return F.mime; }
  static BOOL DLL_CALLCONV Validate(FreeImageIO* io, fi_handle handle) {
    return FamilyOf(io, handle) == F.family;
  }
  static void DLL_CALLCONV Init(Plugin* plugin, int format) {
    F.id = format;
    plugin->format_proc = Name;
    plugin->description_proc = Description;
    plugin->extension_proc = Extensions;
    plugin->mime_proc = Mime;
    plugin->validate_proc = Validate;
    plugin->load_proc = Load;
    plugin->supports_no_pixels_proc = SupportsNoPixels;
    plugin->supports_icc_profiles_proc = SupportsIccProfiles;
  }
  // The library may outlive our stop (the shared library starts itself too):
  // its list then still holds the format.
  static void Register() {
    if (FreeImage_GetFIFFromFormat(F.name) == FIF_UNKNOWN) FreeImage_RegisterLocalPlugin(Init);
  }
};

}  // namespace

void RegisterHeifFormats() {
  heif_init(nullptr);
  FamilyPlugin<HeifFamily>::Register();
  FamilyPlugin<AvifFamily>::Register();
}

void ReleaseHeifFormats() { heif_deinit(); }

int HeifFormat() { return heifFormat; }
int AvifFormat() { return avifFormat; }

bool DecodesUpright(int format) {
  return format != FIF_UNKNOWN && (format == heifFormat || format == avifFormat);
}

}  // namespace kivra
