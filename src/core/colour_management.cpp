// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colour_management.h"

#include <lcms2.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/image_formats.h"
#include "core/matrix_shaper.h"

static_assert(FI_RGBA_RED == 2 && FI_RGBA_BLUE == 0, "the transforms take FreeImage's BGR order");

namespace kivra {

namespace {

// Relative colorimetric with black point compensation: every colour that sRGB
// can show keeps its exact appearance and only those beyond its gamut are
// clipped to its edge. Perceptual would shift in-gamut colours too, and the
// matrix profiles photographs carry (Adobe RGB, Display P3, ProPhoto RGB) have
// no perceptual tables to do better with; black point compensation keeps the
// shadows of profiles whose black is not zero (CMYK papers) from clipping.
constexpr cmsUInt32Number SrgbIntent = INTENT_RELATIVE_COLORIMETRIC;
// No one-pixel cache: cmsDoTransform is then safe on several threads at once.
constexpr cmsUInt32Number TransformFlags = cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE;

// A profile whose transform to sRGB moves no colour by more than this (in
// 16-bit steps, about half an 8-bit level) describes sRGB.
constexpr int SrgbTolerance = 128;
// Profiles told apart at once; more than this many distinct ones in a job is
// rare, and the ones in use live on in their pictures when the list is cleared.
constexpr std::size_t CachedSpaces = 64;

struct ProfileClose {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileClose>;
struct TransformDelete {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDelete>;

// Profiles are read lazily while transforms are built: one builder at a time.
std::mutex& BuildMutex() {
  static std::mutex mutex;
  return mutex;
}

cmsToneCurve* SrgbCurve() {
  const cmsFloat64Number parameters[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return cmsBuildParametricToneCurve(nullptr, 4, parameters);
}

cmsHPROFILE SrgbProfile() {
  static const Profile profile(cmsCreate_sRGBProfile());
  return profile.get();
}

// sRGB's own curve on grey: what a viewer shows untagged grey pictures as.
cmsHPROFILE SrgbGreyProfile() {
  static const Profile profile([] {
    cmsToneCurve* curve = SrgbCurve();
    cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return grey;
  }());
  return profile.get();
}

Transform MakeTransform(cmsHPROFILE from, cmsUInt32Number inFormat, cmsHPROFILE to,
                        cmsUInt32Number outFormat) {
  return Transform(cmsCreateTransform(from, inFormat, to, outFormat, SrgbIntent, TransformFlags));
}

// How far the profile's transform to sRGB (or sRGB grey) moves a grid of colours.
bool DescribesSrgb(cmsHPROFILE profile, cmsColorSpaceSignature kind) {
  const bool grey = kind == cmsSigGrayData;
  const Transform transform =
      grey ? MakeTransform(profile, TYPE_GRAY_16, SrgbGreyProfile(), TYPE_GRAY_16)
           : MakeTransform(profile, TYPE_RGB_16, SrgbProfile(), TYPE_RGB_16);
  if (!transform) return false;
  std::vector<cmsUInt16Number> in;
  constexpr int Steps = 17;
  const auto level = [](int i) { return cmsUInt16Number(std::min(i * 4096, 65535)); };
  if (grey) {
    for (int i = 0; i < Steps; ++i) in.push_back(level(i));
  } else {
    for (int r = 0; r < Steps; ++r)
      for (int g = 0; g < Steps; ++g)
        for (int b = 0; b < Steps; ++b) in.insert(in.end(), {level(r), level(g), level(b)});
  }
  std::vector<cmsUInt16Number> out(in.size());
  const auto pixels = cmsUInt32Number(grey ? in.size() : in.size() / 3);
  cmsDoTransform(transform.get(), in.data(), out.data(), pixels);
  for (std::size_t i = 0; i < in.size(); ++i)
    if (std::abs(int(in[i]) - int(out[i])) > SrgbTolerance) return false;
  return true;
}

}  // namespace

class ColourSpace {
 public:
  ColourSpace(std::vector<std::uint8_t> bytes, Profile profile, cmsColorSpaceSignature kind)
      : bytes_(std::move(bytes)), profile_(std::move(profile)), kind_(kind) {}

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  cmsColorSpaceSignature Kind() const { return kind_; }

  // This space to sRGB for one pair of pixel layouts, built on first use.
  cmsHTRANSFORM ToSrgb(cmsUInt32Number inFormat, cmsUInt32Number outFormat) const {
    const std::lock_guard lock(BuildMutex());
    Transform& made = transforms_[{inFormat, outFormat}];
    if (!made) {
      const bool grey = kind_ == cmsSigGrayData;
      made = MakeTransform(profile_.get(), inFormat, grey ? SrgbGreyProfile() : SrgbProfile(),
                           outFormat);
    }
    return made.get();
  }

  // The quick path for 8-bit pixels of a matrix-shaper profile; null for
  // other profiles, which go through Little CMS's transforms.
  const MatrixShaperToSrgb* MatrixShaper() const {
    std::call_once(shaper_, [this] {
      const std::lock_guard lock(BuildMutex());
      shaper_made_ = MatrixShaperToSrgb::From(profile_.get());
    });
    return shaper_made_ ? &*shaper_made_ : nullptr;
  }

  // A grey space's levels in sRGB grey, 8-bit and 16-bit; empty when the
  // transform cannot be built.
  const std::vector<std::uint8_t>& GreyLevels8() const {
    std::call_once(grey8_, [this] { grey8Levels_ = GreyLevels<std::uint8_t>(TYPE_GRAY_8, 256); });
    return grey8Levels_;
  }
  const std::vector<std::uint16_t>& GreyLevels16() const {
    std::call_once(grey16_,
                   [this] { grey16Levels_ = GreyLevels<std::uint16_t>(TYPE_GRAY_16, 65536); });
    return grey16Levels_;
  }

 private:
  template <typename Level>
  std::vector<Level> GreyLevels(cmsUInt32Number format, std::size_t count) const {
    cmsHTRANSFORM transform = ToSrgb(format, format);
    if (!transform) return {};
    std::vector<Level> in(count), out(count);
    for (std::size_t i = 0; i < count; ++i) in[i] = Level(i);
    cmsDoTransform(transform, in.data(), out.data(), cmsUInt32Number(count));
    return out;
  }

  std::vector<std::uint8_t> bytes_;
  Profile profile_;
  cmsColorSpaceSignature kind_;
  mutable std::map<std::pair<cmsUInt32Number, cmsUInt32Number>, Transform> transforms_;
  mutable std::once_flag grey8_, grey16_, shaper_;
  mutable std::optional<MatrixShaperToSrgb> shaper_made_;
  mutable std::vector<std::uint8_t> grey8Levels_;
  mutable std::vector<std::uint16_t> grey16Levels_;
};

namespace {

ColourSpaceRef ReadColourSpace(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return nullptr;
  const std::lock_guard lock(BuildMutex());
  Profile profile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
  if (!profile) return nullptr;
  const cmsColorSpaceSignature kind = cmsGetColorSpace(profile.get());
  const cmsProfileClassSignature type = cmsGetDeviceClass(profile.get());
  if (type == cmsSigLinkClass || type == cmsSigAbstractClass || type == cmsSigNamedColorClass)
    return nullptr;
  if (kind != cmsSigRgbData && kind != cmsSigGrayData && kind != cmsSigCmykData) return nullptr;
  if (kind != cmsSigCmykData && DescribesSrgb(profile.get(), kind)) return nullptr;
  return std::make_shared<const ColourSpace>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                             std::move(profile), kind);
}

// The iCCP chunk's profile; libpng checks the chunk and inflates it.
std::vector<std::uint8_t> PngFileProfile(const std::string& path) {
  std::vector<std::uint8_t> profile;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return profile;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                           [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep data = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(png, info, &name, &compression, &data, &length) && data)
      profile.assign(data, data + length);
  }
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  std::fclose(file);
  return profile;
}

std::span<const std::uint8_t> AttachedProfile(FIBITMAP* dib) {
  const FIICCPROFILE* icc = FreeImage_GetICCProfile(dib);
  if (!icc || !icc->data || icc->size <= 0) return {};
  return {static_cast<const std::uint8_t*>(icc->data), std::size_t(icc->size)};
}

bool IsGreyLevels(FIBITMAP* dib) {
  return FreeImage_GetImageType(dib) == FIT_UINT16 ||
         (FreeImage_GetImageType(dib) == FIT_BITMAP && FreeImage_GetBPP(dib) == 8 &&
          FreeImage_GetColorType(dib) == FIC_MINISBLACK);
}

bool IsColourPixels(FIBITMAP* dib) {
  const FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib);
  if (type == FIT_RGB16 || type == FIT_RGBA16) return true;
  return type == FIT_BITMAP && FreeImage_GetColorType(dib) != FIC_CMYK;
}

bool Fits(const ColourSpace& space, FIBITMAP* dib) {
  switch (space.Kind()) {
    case cmsSigGrayData:
      return IsGreyLevels(dib);
    case cmsSigRgbData:
      return IsColourPixels(dib);
    default:
      return FreeImage_GetColorType(dib) == FIC_CMYK;
  }
}

// Runs transform over every row of dib in place.
bool TransformRows(FIBITMAP* dib, cmsHTRANSFORM transform) {
  if (!transform) return false;
  const unsigned width = FreeImage_GetWidth(dib);
  for (unsigned y = 0; y < FreeImage_GetHeight(dib); ++y) {
    BYTE* row = FreeImage_GetScanLine(dib, int(y));
    cmsDoTransform(transform, row, row, width);
  }
  return true;
}

bool ShaperRows(FIBITMAP* dib, const ColourSpace& space, unsigned step) {
  const MatrixShaperToSrgb* shaper = space.MatrixShaper();
  if (!shaper) return false;
  const unsigned width = FreeImage_GetWidth(dib);
  for (unsigned y = 0; y < FreeImage_GetHeight(dib); ++y)
    shaper->ConvertRow(FreeImage_GetScanLine(dib, int(y)), width, step);
  return true;
}

template <typename Level>
void MapChannels(FIBITMAP* dib, const std::vector<Level>& levels, unsigned channels,
                 unsigned step) {
  const unsigned width = FreeImage_GetWidth(dib);
  for (unsigned y = 0; y < FreeImage_GetHeight(dib); ++y) {
    auto* level = reinterpret_cast<Level*>(FreeImage_GetScanLine(dib, int(y)));
    for (unsigned x = 0; x < width; ++x, level += step)
      for (unsigned c = 0; c < channels; ++c) level[c] = levels[level[c]];
  }
}

// A palette's colours, or the grey ramp of a paletted grey picture.
bool ConvertPalette(FIBITMAP* dib, const ColourSpace& space) {
  RGBQUAD* palette = FreeImage_GetPalette(dib);
  const unsigned count = FreeImage_GetColorsUsed(dib);
  if (!palette || count == 0) return false;
  if (space.Kind() == cmsSigGrayData) {
    const std::vector<std::uint8_t>& levels = space.GreyLevels8();
    if (levels.empty()) return false;
    for (unsigned i = 0; i < count; ++i) {
      palette[i].rgbRed = levels[palette[i].rgbRed];
      palette[i].rgbGreen = levels[palette[i].rgbGreen];
      palette[i].rgbBlue = levels[palette[i].rgbBlue];
    }
    return true;
  }
  cmsHTRANSFORM transform = space.ToSrgb(TYPE_BGRA_8, TYPE_BGRA_8);
  if (!transform) return false;
  cmsDoTransform(transform, palette, palette, count);
  return true;
}

bool ConvertGreySpace(FIBITMAP* dib, const ColourSpace& space) {
  const unsigned bpp = FreeImage_GetBPP(dib);
  switch (FreeImage_GetImageType(dib)) {
    case FIT_BITMAP: {
      if (bpp < 8 || (bpp == 8 && FreeImage_GetColorType(dib) != FIC_MINISBLACK))
        return ConvertPalette(dib, space);
      const std::vector<std::uint8_t>& levels = space.GreyLevels8();
      if (levels.empty() || (bpp != 8 && bpp != 24 && bpp != 32)) return false;
      MapChannels(dib, levels, bpp == 8 ? 1 : 3, bpp / 8);
      return true;
    }
    case FIT_UINT16:
    case FIT_RGB16:
    case FIT_RGBA16: {
      const std::vector<std::uint16_t>& levels = space.GreyLevels16();
      if (levels.empty()) return false;
      const unsigned step = bpp / 16;
      MapChannels(dib, levels, std::min(step, 3u), step);
      return true;
    }
    default:
      return false;
  }
}

bool ConvertRgbSpace(FIBITMAP* dib, const ColourSpace& space) {
  switch (FreeImage_GetImageType(dib)) {
    case FIT_BITMAP:
      if (FreeImage_GetColorType(dib) == FIC_CMYK) return false;
      switch (FreeImage_GetBPP(dib)) {
        case 24:
          return ShaperRows(dib, space, 3) ||
                 TransformRows(dib, space.ToSrgb(TYPE_BGR_8, TYPE_BGR_8));
        case 32:
          // Alpha is an extra channel the transform leaves where it is.
          return ShaperRows(dib, space, 4) ||
                 TransformRows(dib, space.ToSrgb(TYPE_BGRA_8, TYPE_BGRA_8));
        default:
          return ConvertPalette(dib, space);
      }
    case FIT_RGB16:
      return TransformRows(dib, space.ToSrgb(TYPE_RGB_16, TYPE_RGB_16));
    case FIT_RGBA16:
      return TransformRows(dib, space.ToSrgb(TYPE_RGBA_16, TYPE_RGBA_16));
    default:
      return false;
  }
}

// ---- HEIF nclx --------------------------------------------------------------

struct Primaries {
  int code;
  cmsCIExyYTRIPLE rgb;
  cmsCIExyY white;
};

constexpr cmsCIExyY D65{0.3127, 0.3290, 1};
constexpr cmsCIExyY DciWhite{0.314, 0.351, 1};
constexpr cmsCIExyY IlluminantC{0.310, 0.316, 1};
constexpr cmsCIExyY IlluminantE{1.0 / 3, 1.0 / 3, 1};

// ITU-T H.273 colour primaries; 1 (BT.709, sRGB's) needs no profile.
constexpr Primaries NclxPrimaries[] = {
    {4, {{0.67, 0.33, 1}, {0.21, 0.71, 1}, {0.14, 0.08, 1}}, IlluminantC},        // BT.470 M
    {5, {{0.64, 0.33, 1}, {0.29, 0.60, 1}, {0.15, 0.06, 1}}, D65},                // BT.601 625
    {6, {{0.630, 0.340, 1}, {0.310, 0.595, 1}, {0.155, 0.070, 1}}, D65},          // BT.601 525
    {7, {{0.630, 0.340, 1}, {0.310, 0.595, 1}, {0.155, 0.070, 1}}, D65},          // SMPTE 240M
    {8, {{0.681, 0.319, 1}, {0.243, 0.692, 1}, {0.145, 0.049, 1}}, IlluminantC},  // film
    {9, {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}}, D65},          // BT.2020
    {10, {{1, 0, 1}, {0, 1, 1}, {0, 0, 1}}, IlluminantE},                         // XYZ
    {11, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, DciWhite},    // DCI-P3
    {12, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, D65},         // Display P3
    {22, {{0.630, 0.340, 1}, {0.295, 0.605, 1}, {0.155, 0.077, 1}}, D65},         // EBU 3213
};
constexpr int Bt709Primaries = 1;
constexpr int UnspecifiedCode = 2;

// HDR stills (PQ and HLG) are shown the way an SDR screen shows HDR video
// (ITU-R BT.2408): their reference white, 203 cd/m2, is the screen's white,
// everything darker keeps its light, and highlights brighter than that clip.
constexpr double ReferenceWhite = 203;  // cd/m2
// Enough that linear interpolation between samples moves no 8-bit level.
constexpr int HdrCurveSamples = 1024;
constexpr int PqTransfer = 16, HlgTransfer = 18;

// SMPTE ST 2084: the light in cd/m2 that a signal of 0..1 stands for.
double PqLight(double signal) {
  constexpr double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
  constexpr double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
  const double p = std::pow(signal, 1 / m2);
  return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

// ARIB STD-B67 (BT.2100 HLG): the scene light of the signal, shown on the
// format's nominal 1000 cd/m2 display with its system gamma of 1.2. A tone
// curve sees one channel at a time, so the gamma goes on each channel rather
// than on the luminance; on greys the two agree.
double HlgLight(double signal) {
  constexpr double a = 0.17883277, b = 1 - 4 * a;
  const double c = 0.5 - a * std::log(4 * a);
  const double scene = signal <= 0.5 ? signal * signal / 3 : (std::exp((signal - c) / a) + b) / 12;
  constexpr double Peak = 1000, Gamma = 1.2;
  return Peak * std::pow(scene, Gamma);
}

cmsToneCurve* HdrCurve(double (*light)(double)) {
  std::vector<cmsFloat32Number> table(HdrCurveSamples);
  for (int i = 0; i < HdrCurveSamples; ++i)
    table[std::size_t(i)] =
        cmsFloat32Number(std::min(light(double(i) / (HdrCurveSamples - 1)) / ReferenceWhite, 1.0));
  return cmsBuildTabulatedToneCurveFloat(nullptr, HdrCurveSamples, table.data());
}

// The transfer characteristics as a tone curve; null for those not understood.
cmsToneCurve* NclxCurve(int transfer) {
  switch (transfer) {
    case 1:
    case 6:
    case 14:
    case 15:
    case 13:
    case UnspecifiedCode:
      // Stills with the BT.709 family's curve are shown with sRGB's, as
      // browsers and phones show them.
      return SrgbCurve();
    case 4:
      return cmsBuildGamma(nullptr, 2.2);
    case 5:
      return cmsBuildGamma(nullptr, 2.8);
    case 8:
      return cmsBuildGamma(nullptr, 1.0);
    case PqTransfer:
      return HdrCurve(PqLight);
    case HlgTransfer:
      return HdrCurve(HlgLight);
    default:
      return nullptr;
  }
}

}  // namespace

// Helpers that meet a new profile at once (the first pictures of a job)
// wait for the one that reads it rather than each reading it again.
ColourSpaceRef ColourSpaceOfProfile(std::span<const std::uint8_t> profile) {
  struct Known {
    std::once_flag read;
    ColourSpaceRef space;
  };
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<Known>> known;
  std::string key(reinterpret_cast<const char*>(profile.data()), profile.size());
  std::shared_ptr<Known> entry;
  {
    const std::lock_guard lock(mutex);
    const auto found = known.find(key);
    if (found != known.end()) {
      entry = found->second;
    } else {
      if (known.size() >= CachedSpaces) known.clear();
      entry = known.emplace(std::move(key), std::make_shared<Known>()).first->second;
    }
  }
  std::call_once(entry->read, [&] { entry->space = ReadColourSpace(profile); });
  return entry->space;
}

ColourSpaceRef PictureColourSpace(FIBITMAP* dib, const std::string& path, int format) {
  if (!dib) return nullptr;
  ColourSpaceRef space;
  const std::span<const std::uint8_t> attached = AttachedProfile(dib);
  if (!attached.empty())
    space = ColourSpaceOfProfile(attached);
  else if (format == FormatPNG)
    space = ColourSpaceOfProfile(PngFileProfile(path));
  return space && Fits(*space, dib) ? space : nullptr;
}

bool SpaceFitsPixels(const ColourSpace& space, FIBITMAP* dib) { return dib && Fits(space, dib); }

std::span<const std::uint8_t> ProfileBytes(const ColourSpace& space) { return space.Bytes(); }

bool IsCmykSpace(const ColourSpace& space) { return space.Kind() == cmsSigCmykData; }

bool ConvertToSrgb(FIBITMAP* dib, const ColourSpace& space) {
  if (!dib || !FreeImage_HasPixels(dib)) return false;
  const bool converted = space.Kind() == cmsSigGrayData  ? ConvertGreySpace(dib, space)
                         : space.Kind() == cmsSigRgbData ? ConvertRgbSpace(dib, space)
                                                         : false;
  if (converted) FreeImage_DestroyICCProfile(dib);
  return converted;
}

void MakeSrgb(FIBITMAP* dib, const ColourSpaceRef& space) {
  if (space) ConvertToSrgb(dib, *space);
}

ColourSpaceRef CmykSpaceOf(FIBITMAP* dib) {
  const std::span<const std::uint8_t> attached =
      dib ? AttachedProfile(dib) : std::span<const std::uint8_t>();
  if (attached.empty()) return nullptr;
  ColourSpaceRef space = ColourSpaceOfProfile(attached);
  return space && IsCmykSpace(*space) ? space : nullptr;
}

FiBitmap CmykToSrgb(FiBitmap cmyk, const ColourSpace& space) {
  FIBITMAP* inks = cmyk.get();
  if (!inks || FreeImage_GetColorType(inks) != FIC_CMYK || FreeImage_GetBPP(inks) != 32 ||
      FreeImage_GetImageType(inks) != FIT_BITMAP || space.Kind() != cmsSigCmykData)
    return cmyk;
  // The reader stores the JPEG's CMYK as ink amounts, 0 for none.
  cmsHTRANSFORM transform = space.ToSrgb(TYPE_CMYK_8, TYPE_BGR_8);
  if (!transform) return {};
  const int width = int(FreeImage_GetWidth(inks)), height = int(FreeImage_GetHeight(inks));
  FiBitmap rgb(FreeImage_Allocate(width, height, 24));
  if (!rgb) return {};
  for (int y = 0; y < height; ++y)
    cmsDoTransform(transform, FreeImage_GetScanLine(inks, y), FreeImage_GetScanLine(rgb.get(), y),
                   cmsUInt32Number(width));
  FreeImage_CloneMetadata(rgb.get(), inks);
  FreeImage_SetDotsPerMeterX(rgb.get(), FreeImage_GetDotsPerMeterX(inks));
  FreeImage_SetDotsPerMeterY(rgb.get(), FreeImage_GetDotsPerMeterY(inks));
  return rgb;
}

void EmbedProfile(FIBITMAP* dib, const ColourSpace& space) {
  if (!dib) return;
  FreeImage_DestroyICCProfile(dib);
  const std::span<const std::uint8_t> bytes = space.Bytes();
  FreeImage_CreateICCProfile(dib, const_cast<std::uint8_t*>(bytes.data()), long(bytes.size()));
}

bool StoresColourProfile(int format) {
  // JP2 through our own writer; a J2K codestream has no place for one.
  return format == FormatJPEG || format == FormatPNG || format == FormatTIFF ||
         format == FormatWEBP || format == FIF_JP2;
}

std::vector<std::uint8_t> ProfileForNclx(int primaries, int transfer) {
  if (primaries == UnspecifiedCode) primaries = Bt709Primaries;
  if (primaries == Bt709Primaries &&
      (transfer == 13 || transfer == UnspecifiedCode || transfer == 1 || transfer == 6 ||
       transfer == 14 || transfer == 15))
    return {};
  const Primaries* found = nullptr;
  for (const Primaries& p : NclxPrimaries)
    if (p.code == primaries) found = &p;
  if (primaries == Bt709Primaries) {
    static constexpr Primaries Bt709{1, {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}}, D65};
    found = &Bt709;
  }
  if (!found) return {};
  cmsToneCurve* curve = NclxCurve(transfer);
  if (!curve) return {};
  cmsToneCurve* curves[3] = {curve, curve, curve};
  const std::lock_guard lock(BuildMutex());
  Profile profile(cmsCreateRGBProfile(&found->white, &found->rgb, curves));
  cmsFreeToneCurve(curve);
  if (!profile) return {};
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  const std::string text =
      "RGB from nclx " + std::to_string(primaries) + "/" + std::to_string(transfer);
  cmsMLUsetASCII(description, "en", "US", text.c_str());
  cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, description);
  cmsMLUfree(description);
  cmsUInt32Number size = 0;
  if (!cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size)) return {};
  return bytes;
}

}  // namespace kivra
