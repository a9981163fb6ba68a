// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the colour management fixtures: a picture of eight colour patches
// (4 x 2 patches of 16 x 16 pixels) in each of the wide-gamut spaces that
// photographs carry, with the profiles made by Little CMS itself, plus a grey
// picture with a grey profile and the CMYK inks that make-colour-fixtures.sh
// turns into JPEG files.
//
// Usage: make-colour-fixtures OUT-FOLDER

#include <FreeImage.h>
#include <lcms2.h>
#include <libheif/heif.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int PatchSide = 16, Columns = 4, Rows = 2;
constexpr int Width = PatchSide * Columns, Height = PatchSide * Rows;

// Saturated colours beyond sRGB's gamut in the wide spaces, skin, greys,
// and the dark and light ends, as 8-bit values in the picture's own space.
constexpr unsigned char Patches[Columns * Rows][3] = {
    {200, 30, 30},   {30, 180, 40},   {40, 60, 200}, {230, 200, 40},
    {128, 128, 128}, {240, 240, 240}, {20, 20, 20},  {180, 120, 100}};
constexpr unsigned char Greys[Columns * Rows] = {10, 40, 70, 100, 130, 170, 210, 245};
// CMYK inks, percent of 255.
constexpr unsigned char Inks[Columns * Rows][4] = {
    {0, 200, 200, 0}, {200, 0, 200, 0}, {170, 110, 0, 0},     {0, 40, 220, 0},
    {0, 0, 0, 128},   {20, 10, 10, 0},  {150, 150, 150, 200}, {30, 90, 100, 10}};

// Builds a matrix-shaper RGB profile from a white point, three primaries and one tone curve shared
// by all three channels, and gives it a description tag. The curve is handed over by the caller
// and freed here, so every call needs a fresh curve that is not used afterwards.
cmsHPROFILE Rgb(cmsCIExyY white, cmsCIExyYTRIPLE primaries, cmsToneCurve* curve, const char* name) {
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  // The description is a multi-language text with one English entry; it is freed right after
  // cmsWriteTag, which writes a copy of it.
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", name);
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  cmsFreeToneCurve(curve);
  return profile;
}

// Parametric type 4 is Y = (aX + b)^g for X >= d and Y = cX below d, with g = 2.4, a = 1/1.055, b
// = 0.055/1.055, c = 1/12.92 and d = 0.04045. For example X = 0.5 gives ((0.5 + 0.055) /
// 1.055)^2.4 ≈ 0.214.
cmsToneCurve* SrgbCurve() {
  const cmsFloat64Number p[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return cmsBuildParametricToneCurve(nullptr, 4, p);
}

// A CMYK press of its own: inks that spread (a dot gain) on a slightly
// yellow paper, so that conversions through it differ from the naive one.
cmsInt32Number PressSampler(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  // The cargo is the linear RGB to Lab transform that Press creates and keeps alive while the
  // table is sampled.
  auto* toLab = static_cast<cmsHTRANSFORM>(cargo);
  double ink[4];
  // The power 0.75 makes each ink spread: a 50% ink (32768) acts as about 0.595.
  for (int i = 0; i < 4; ++i) ink[i] = std::pow(in[i] / 65535.0, 0.75);
  const double paper[3] = {0.97, 0.95, 0.88};
  double rgb[3];
  // Cyan, magenta and yellow each take light from one channel of the paper (red, green, blue), and
  // black darkens all three. For example, cyan at 50% with no black leaves red at 0.97 × 0.405 ≈
  // 0.393.
  for (int c = 0; c < 3; ++c) rgb[c] = paper[c] * (1 - ink[c]) * (1 - ink[3]);
  cmsCIELab lab;
  cmsDoTransform(toLab, rgb, &lab, 1);
  // Lab is stored in the 16-bit encoding that the table's nodes hold; returning TRUE lets the
  // sampling go on to the next node.
  cmsFloat2LabEncoded(out, &lab);
  return TRUE;
}

// Builds a version 4 output profile for CMYK with a Lab connection space, whose AToB0 table is
// filled by PressSampler; all helper profiles and the transform are freed before returning.
cmsHPROFILE Press() {
  // Linear light (gamma 1.0) with a D50 white, used only to turn the sampler's paper-and-ink RGB
  // into Lab.
  cmsHPROFILE linear = Rgb(*cmsD50_xyY(), {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}},
                           cmsBuildGamma(nullptr, 1.0), "linear");
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(linear, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  cmsHPROFILE press = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(press, 4.3);
  cmsSetDeviceClass(press, cmsSigOutputClass);
  cmsSetColorSpace(press, cmsSigCmykData);
  cmsSetPCS(press, cmsSigLabData);
  cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 4, 3);
  // 5 grid points on each of the 4 ink axes gives 625 nodes, each holding 3 Lab values.
  cmsStage* table = cmsStageAllocCLut16bit(nullptr, 5, 4, 3, nullptr);
  cmsStageSampleCLut16bit(table, PressSampler, toLab, 0);
  // lutAtoBType: A curves, the table, B curves; the curves do nothing.
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
  cmsPipelineInsertStage(pipeline, cmsAT_END, table);
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
  // The tag holds a copy of the pipeline, which is why the pipeline itself is freed further down.
  cmsWriteTag(press, cmsSigAToB0Tag, pipeline);
  cmsWriteTag(press, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", "Test press CMYK");
  cmsWriteTag(press, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  cmsPipelineFree(pipeline);
  cmsDeleteTransform(toLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(linear);
  return press;
}

// The first call, with no buffer, only reports the size; the second writes the bytes into a buffer
// of that size.
std::vector<unsigned char> Bytes(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<unsigned char> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Patch index row by row: pixel (20, 17) lies in row 1, column 1, which is patch 5, the light grey
// {240, 240, 240}.
int PatchAt(int x, int y) { return (y / PatchSide) * Columns + x / PatchSide; }

// Rows top first, as the picture is seen.
FIBITMAP* PatchPicture(bool sixteenBits) {
  FIBITMAP* dib = sixteenBits ? FreeImage_AllocateT(FIT_RGB16, Width, Height)
                              : FreeImage_Allocate(Width, Height, 24);
  for (int y = 0; y < Height; ++y) {
    // FreeImage stores scan lines bottom first, so picture row y goes to line Height - 1 - y.
    BYTE* row = FreeImage_GetScanLine(dib, Height - 1 - y);
    for (int x = 0; x < Width; ++x) {
      const unsigned char* p = Patches[PatchAt(x, y)];
      if (sixteenBits) {
        auto* pixel = reinterpret_cast<FIRGB16*>(row) + x;
        // Multiplying by 257 spreads 8 bits over 16 exactly: 255 becomes 65535 and 200 becomes
        // 51400.
        pixel->red = WORD(p[0] * 257);
        pixel->green = WORD(p[1] * 257);
        pixel->blue = WORD(p[2] * 257);
      } else {
        // The FI_RGBA_* offsets follow FreeImage's byte order for the platform, so the channels
        // land right on both byte orders.
        row[3 * x + FI_RGBA_RED] = p[0];
        row[3 * x + FI_RGBA_GREEN] = p[1];
        row[3 * x + FI_RGBA_BLUE] = p[2];
      }
    }
  }
  return dib;
}

// Attaches the profile bytes as the picture's ICC profile, saves it with the given flags and
// prints the path when saving fails. It always unloads the bitmap, so the caller must not use dib
// afterwards.
void Save(FIBITMAP* dib, const std::vector<unsigned char>& profile, FREE_IMAGE_FORMAT format,
          const std::string& path, int flags = 0) {
  FreeImage_CreateICCProfile(dib, const_cast<unsigned char*>(profile.data()), long(profile.size()));
  if (!FreeImage_Save(format, dib, path.c_str(), flags)) std::fprintf(stderr, "%s\n", path.c_str());
  FreeImage_Unload(dib);
}

// libheif 1.15 writes the nclx box with unspecified primaries and transfer
// whatever it is given: the box written is made to say what it should.
bool MarkNclx(const std::string& path, int primaries, int transfer) {
  std::ifstream in(path, std::ios::binary);
  std::string file{std::istreambuf_iterator<char>(in), {}};
  // The box type "colr" followed by its colour type "nclx"; the next four bytes are the primaries
  // and transfer codes, each as a big-endian 16-bit number. Only the first such box is changed.
  const std::size_t box = file.find("colrnclx");
  if (box == std::string::npos) return false;
  // The high bytes are zero, so only codes below 256 can be written this way.
  const unsigned char codes[4] = {0, static_cast<unsigned char>(primaries), 0,
                                  static_cast<unsigned char>(transfer)};
  file.replace(box + 8, 4, reinterpret_cast<const char*>(codes), 4);
  std::ofstream(path, std::ios::binary).write(file.data(), std::streamsize(file.size()));
  return true;
}

// The patch picture as an AVIF whose nclx box gives primaries and transfer.
bool WriteNclxAvif(const std::string& path, int primaries, int transfer) {
  heif_image* image = nullptr;
  heif_image_create(Width, Height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
  heif_image_add_plane(image, heif_channel_interleaved, Width, Height, 8);
  int stride = 0;
  unsigned char* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  // Rows are copied pixel by pixel through the stride, because the plane's rows may be longer than
  // Width × 3 bytes.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      std::memcpy(plane + y * stride + 3 * x, Patches[PatchAt(x, y)], 3);
  heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
  // The encoder is given Display P3 with the sRGB transfer whatever the arguments; MarkNclx
  // afterwards writes the requested codes into the file.
  nclx->color_primaries = heif_color_primaries_SMPTE_EG_432_1;  // Display P3
  nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
  nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
  nclx->full_range_flag = 1;
  heif_image_set_nclx_color_profile(image, nclx);
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  heif_context_get_encoder_for_format(context, heif_compression_AV1, &encoder);
  heif_encoder_set_lossy_quality(encoder, 95);
  // Full 4:4:4 chroma keeps the colour of each patch from blurring into its neighbours.
  heif_encoder_set_parameter(encoder, "chroma", "444");
  heif_encoding_options* options = heif_encoding_options_alloc();
  options->output_nclx_profile = nclx;
  heif_image_handle* handle = nullptr;
  // Writing happens only after a successful encode, and MarkNclx runs only when both steps
  // succeed.
  const bool made =
      heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok &&
      heif_context_write_to_file(context, path.c_str()).code == heif_error_Ok;
  heif_image_handle_release(handle);
  heif_encoding_options_free(options);
  heif_encoder_release(encoder);
  heif_nclx_color_profile_free(nclx);
  heif_image_release(image);
  heif_context_free(context);
  return made && MarkNclx(path, primaries, transfer);
}

}  // namespace

// Receives Little CMS error messages and prints them; main registers it before any profile is
// built.
void Log(cmsContext, cmsUInt32Number, const char* text) {
  std::fprintf(stderr, "lcms: %s\n", text);
}

int main(int argc, char** argv) {
  cmsSetLogErrorHandler(Log);
  // Exit code 2 is for wrong usage and 1 for a failed AVIF file.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-colour-fixtures OUT-FOLDER\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  FreeImage_Initialise();
  const cmsCIExyY d65{0.3127, 0.3290, 1};
  // Gamma 563/256 ≈ 2.199, with a D65 white.
  const auto adobe = Bytes(Rgb(d65, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
                               cmsBuildGamma(nullptr, 563.0 / 256), "Adobe RGB (1998) test"));
  const auto prophoto =
      Bytes(Rgb(*cmsD50_xyY(), {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}},
                cmsBuildGamma(nullptr, 1.8), "ProPhoto RGB test"));
  const auto p3 = Bytes(Rgb(d65, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}},
                            SrgbCurve(), "Display P3 test"));
  const auto grey = Bytes(cmsCreateGrayProfile(cmsD50_xyY(), cmsBuildGamma(nullptr, 1.8)));
  const auto press = Bytes(Press());
  WriteFile(out + "adobe-rgb.icc", adobe);
  WriteFile(out + "prophoto-rgb.icc", prophoto);
  WriteFile(out + "display-p3.icc", p3);
  WriteFile(out + "grey-gamma-1.8.icc", grey);
  WriteFile(out + "test-press-cmyk.icc", press);

  // JPEG quality 95 with 4:4:4 subsampling, so each patch keeps its own colour.
  Save(PatchPicture(false), adobe, FIF_JPEG, out + "adobe-rgb.jpg", 95 | JPEG_SUBSAMPLING_444);
  Save(PatchPicture(false), prophoto, FIF_PNG, out + "prophoto-rgb.png");
  Save(PatchPicture(true), prophoto, FIF_PNG, out + "prophoto-rgb-16bit.png");
  Save(PatchPicture(false), p3, FIF_JPEG, out + "display-p3.jpg", 95 | JPEG_SUBSAMPLING_444);
  // An 8-bit picture whose palette is a grey ramp from 0 to 255, so each pixel's index is also its
  // grey level.
  FIBITMAP* levels = FreeImage_Allocate(Width, Height, 8);
  RGBQUAD* ramp = FreeImage_GetPalette(levels);
  for (int i = 0; i < 256; ++i) ramp[i].rgbRed = ramp[i].rgbGreen = ramp[i].rgbBlue = BYTE(i);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      FreeImage_GetScanLine(levels, Height - 1 - y)[x] = Greys[PatchAt(x, y)];
  Save(levels, grey, FIF_PNG, out + "grey-gamma-1.8.png");
  if (!WriteNclxAvif(out + "display-p3-nclx.avif", heif_color_primaries_SMPTE_EG_432_1,
                     heif_transfer_characteristic_IEC_61966_2_1))
    return 1;
  // HDR stills as phones write them: BT.2020 primaries with the PQ or HLG curve.
  if (!WriteNclxAvif(out + "bt2020-pq-nclx.avif", heif_color_primaries_ITU_R_BT_2020_2_and_2100_0,
                     heif_transfer_characteristic_ITU_R_BT_2100_0_PQ) ||
      !WriteNclxAvif(out + "bt2020-hlg-nclx.avif", heif_color_primaries_ITU_R_BT_2020_2_and_2100_0,
                     heif_transfer_characteristic_ITU_R_BT_2100_0_HLG))
    return 1;

  // Raw CMYK with 4 bytes per pixel, top row first and no header: 64 × 32 × 4 = 8192 bytes.
  std::vector<unsigned char> inks;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      inks.insert(inks.end(), Inks[PatchAt(x, y)], Inks[PatchAt(x, y)] + 4);
  WriteFile(out + "inks.cmyk", inks);
  return 0;
}
