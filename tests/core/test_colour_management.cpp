// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colour_management.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/picture_loader.h"
#include "test_pictures.h"

namespace kivra {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(KIVRA_COLOUR_PICTURES_DIR) + "/" + name;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> Saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<std::uint8_t> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

// Colours through a profile to Lab, to compare what two profiles describe.
std::vector<double> ToLab(const std::vector<std::uint8_t>& profile,
                          const std::vector<std::uint8_t>& rgb) {
  cmsHPROFILE from = cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size()));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM t =
      cmsCreateTransform(from, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  std::vector<double> out(rgb.size());
  cmsDoTransform(t, rgb.data(), out.data(), cmsUInt32Number(rgb.size() / 3));
  cmsDeleteTransform(t);
  cmsCloseProfile(lab);
  cmsCloseProfile(from);
  return out;
}

TEST(ColourManagementTest, ProfilesOfSrgbItselfNeedNoWork) {
  EXPECT_EQ(ColourSpaceOfProfile(Saved(cmsCreate_sRGBProfile())), nullptr);
  EXPECT_EQ(ColourSpaceOfProfile({}), nullptr);
  const std::vector<std::uint8_t> garbage(200, 0x41);
  EXPECT_EQ(ColourSpaceOfProfile(garbage), nullptr);
  EXPECT_TRUE(ProfileForNclx(1, 13).empty());
  EXPECT_TRUE(ProfileForNclx(2, 2).empty());
  EXPECT_TRUE(ProfileForNclx(9, 17).empty());  // ST 428: not understood, shown as before
}

TEST(ColourManagementTest, EachDistinctProfileIsReadOnce) {
  const std::vector<std::uint8_t> adobe = FileBytes(Fixture("adobe-rgb.icc"));
  const ColourSpaceRef first = ColourSpaceOfProfile(adobe);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ColourSpaceOfProfile(adobe), first);
  EXPECT_NE(ColourSpaceOfProfile(FileBytes(Fixture("prophoto-rgb.icc"))), first);
  EXPECT_TRUE(IsCmykSpace(*ColourSpaceOfProfile(FileBytes(Fixture("test-press-cmyk.icc")))));
}

TEST(ColourManagementTest, NclxDisplayP3IsTheDisplayP3Profile) {
  const std::vector<std::uint8_t> made = ProfileForNclx(12, 13);
  ASSERT_FALSE(made.empty());
  const std::vector<std::uint8_t> colours{200, 30, 30, 30, 180, 40, 40, 60, 200, 128, 128, 128};
  const std::vector<double> expected = ToLab(FileBytes(Fixture("display-p3.icc")), colours);
  const std::vector<double> got = ToLab(made, colours);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 0.5) << i;
}

// Every file's own description reaches the jobs, also where the image
// library drops it (PNG's iCCP) or has none to read (HEIF nclx).
TEST(ColourManagementTest, DecodedPicturesCarryTheirFilesSpace) {
  const struct {
    const char* file;
    bool wide;
  } cases[] = {{"adobe-rgb.jpg", true},          {"prophoto-rgb.png", true},
               {"prophoto-rgb-16bit.png", true}, {"display-p3-nclx.avif", true},
               {"grey-gamma-1.8.png", true},     {"cmyk-profile.jpg", false},
               {"cmyk-plain.jpg", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture picture = LoadPicture(Fixture(c.file));
    ASSERT_TRUE(picture.bitmap);
    EXPECT_EQ(
        PictureColourSpace(picture.bitmap.get(), Fixture(c.file), picture.info.format) != nullptr,
        c.wide);
  }
}

// CMYK with a profile is shown through it: not as the reader's own
// conversion, which knows nothing of the press.
TEST(ColourManagementTest, CmykWithAProfileIsConvertedThroughIt) {
  const Picture profiled = LoadPicture(Fixture("cmyk-profile.jpg"));
  const Picture plain = LoadPicture(Fixture("cmyk-plain.jpg"));
  ASSERT_TRUE(profiled.bitmap && plain.bitmap);
  EXPECT_EQ(FreeImage_GetBPP(profiled.bitmap.get()), 24u);
  EXPECT_EQ(FreeImage_GetICCProfile(profiled.bitmap.get())->size, 0);
  FiBitmap naive(FreeImage_Load(FIF_JPEG, Fixture("cmyk-profile.jpg").c_str(), 0));
  int differing = 0;
  for (int x = 8; x < 64; x += 16) {
    RGBQUAD a{}, b{};
    FreeImage_GetPixelColor(profiled.bitmap.get(), x, 8, &a);
    FreeImage_GetPixelColor(naive.get(), x, 8, &b);
    differing += std::abs(a.rgbRed - b.rgbRed) + std::abs(a.rgbBlue - b.rgbBlue) > 12;
  }
  EXPECT_GE(differing, 3);
}

// Each pixel layout the jobs hand over is converted in place: the same
// colours as Little CMS makes of one pixel, alpha left as it was.
TEST(ColourManagementTest, EveryPixelLayoutIsConverted) {
  const ColourSpaceRef prophoto = ColourSpaceOfProfile(FileBytes(Fixture("prophoto-rgb.icc")));
  ASSERT_NE(prophoto, nullptr);
  FiBitmap rgb(FreeImage_Allocate(1, 1, 24));
  FiBitmap rgba(FreeImage_Allocate(1, 1, 32));
  FiBitmap deep(FreeImage_AllocateT(FIT_RGBA16, 1, 1));
  BYTE* p = FreeImage_GetScanLine(rgb.get(), 0);
  p[FI_RGBA_RED] = 200, p[FI_RGBA_GREEN] = 30, p[FI_RGBA_BLUE] = 30;
  BYTE* q = FreeImage_GetScanLine(rgba.get(), 0);
  q[FI_RGBA_RED] = 200, q[FI_RGBA_GREEN] = 30, q[FI_RGBA_BLUE] = 30, q[FI_RGBA_ALPHA] = 77;
  auto* d = reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(deep.get(), 0));
  *d = {WORD(200 * 257), WORD(30 * 257), WORD(30 * 257), 1234};
  for (FIBITMAP* dib : {rgb.get(), rgba.get(), deep.get()}) {
    EmbedProfile(dib, *prophoto);
    ASSERT_TRUE(ConvertToSrgb(dib, *prophoto));
    EXPECT_EQ(FreeImage_GetICCProfile(dib)->size, 0);
  }
  // ProPhoto's dark red is well beyond sRGB: clipped to its edge.
  EXPECT_EQ(p[FI_RGBA_RED], 255);
  EXPECT_LT(p[FI_RGBA_GREEN], 30);
  EXPECT_EQ(q[FI_RGBA_RED], p[FI_RGBA_RED]);
  EXPECT_EQ(q[FI_RGBA_GREEN], p[FI_RGBA_GREEN]);
  EXPECT_EQ(q[FI_RGBA_ALPHA], 77);
  EXPECT_NEAR(d->red / 257.0, p[FI_RGBA_RED], 1);
  EXPECT_NEAR(d->green / 257.0, p[FI_RGBA_GREEN], 1);
  EXPECT_EQ(d->alpha, 1234);

  const ColourSpaceRef grey = ColourSpaceOfProfile(FileBytes(Fixture("grey-gamma-1.8.icc")));
  ASSERT_NE(grey, nullptr);
  FiBitmap levels(FreeImage_Allocate(1, 1, 8));
  RGBQUAD* ramp = FreeImage_GetPalette(levels.get());
  for (int i = 0; i < 256; ++i) ramp[i].rgbRed = ramp[i].rgbGreen = ramp[i].rgbBlue = BYTE(i);
  *FreeImage_GetScanLine(levels.get(), 0) = 100;
  ASSERT_TRUE(ConvertToSrgb(levels.get(), *grey));
  // Gamma 1.8 grey is lighter in sRGB's curve; the picture stays grey levels.
  EXPECT_GT(*FreeImage_GetScanLine(levels.get(), 0), 110);
  EXPECT_EQ(FreeImage_GetColorType(levels.get()), FIC_MINISBLACK);
  EXPECT_FALSE(SpaceFitsPixels(*grey, rgb.get()));
}

// The quick path for matrix-shaper profiles makes the colours Little CMS's
// own transform makes, to within an 8-bit level.
// Both pixel sizes, and a width that leaves pixels over after the groups the
// quick path takes at once; alpha stays as it was.
TEST(ColourManagementTest, MatrixShaperProfilesConvertAsLittleCmsDoes) {
  for (const char* name : {"adobe-rgb.icc", "prophoto-rgb.icc", "display-p3.icc"}) {
    for (const unsigned bpp : {24u, 32u}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(bpp));
      const std::vector<std::uint8_t> bytes = FileBytes(Fixture(name));
      const ColourSpaceRef space = ColourSpaceOfProfile(bytes);
      ASSERT_NE(space, nullptr);
      constexpr int Side = 18;  // levels 0, 15, ..., 255 on each axis
      constexpr int Width = Side * Side + 3;
      const unsigned step = bpp / 8;
      FiBitmap grid(FreeImage_Allocate(Width, Side, int(bpp)));
      for (int y = 0; y < Side; ++y) {
        BYTE* p = FreeImage_GetScanLine(grid.get(), y);
        for (int x = 0; x < Width; ++x, p += step) {
          p[FI_RGBA_RED] = BYTE(15 * (x % Side));
          p[FI_RGBA_GREEN] = BYTE(15 * (x / Side % Side));
          p[FI_RGBA_BLUE] = BYTE(15 * y);
          if (step == 4) p[FI_RGBA_ALPHA] = BYTE(x);
        }
      }
      FiBitmap expected(FreeImage_Clone(grid.get()));
      cmsHPROFILE from = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
      cmsHPROFILE srgb = cmsCreate_sRGBProfile();
      const cmsUInt32Number format = step == 4 ? TYPE_BGRA_8 : TYPE_BGR_8;
      cmsHTRANSFORM t = cmsCreateTransform(from, format, srgb, format, INTENT_RELATIVE_COLORIMETRIC,
                                           cmsFLAGS_BLACKPOINTCOMPENSATION);
      for (int y = 0; y < Side; ++y)
        cmsDoTransform(t, FreeImage_GetScanLine(expected.get(), y),
                       FreeImage_GetScanLine(expected.get(), y), Width);
      cmsDeleteTransform(t);
      cmsCloseProfile(srgb);
      cmsCloseProfile(from);
      ASSERT_TRUE(ConvertToSrgb(grid.get(), *space));
      int worst = 0;
      for (int y = 0; y < Side; ++y) {
        const BYTE* a = FreeImage_GetScanLine(grid.get(), y);
        const BYTE* b = FreeImage_GetScanLine(expected.get(), y);
        for (int i = 0; i < Width * int(step); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
      }
      EXPECT_LE(worst, 1);
    }
  }
}

// The HDR curves from their standards, as light relative to the reference
// white of ITU-R BT.2408 (203 cd/m2), which an SDR screen shows as its white.
double PqRelative(double signal) {
  const double m1 = 0.1593017578125, m2 = 78.84375, c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
  const double p = std::pow(signal, 1 / m2);
  return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1) / 203;
}

// HLG's scene light shown at the nominal 1000 cd/m2 with a system gamma of
// 1.2, channel by channel.
double HlgRelative(double signal) {
  const double a = 0.17883277, b = 0.28466892, c = 0.55991073;
  const double scene = signal <= 0.5 ? signal * signal / 3 : (std::exp((signal - c) / a) + b) / 12;
  return 1000 * std::pow(scene, 1.2) / 203;
}

// Linear BT.2020 light (white 1) as 8-bit sRGB, clipped to its gamut.
std::array<int, 3> Bt2020LightAsSrgb(const std::array<double, 3>& light) {
  const cmsCIExyY d65{0.3127, 0.3290, 1};
  const cmsCIExyYTRIPLE bt2020{{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}};
  cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
  cmsToneCurve* curves[3] = {linear, linear, linear};
  cmsHPROFILE from = cmsCreateRGBProfile(&d65, &bt2020, curves);
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHTRANSFORM t =
      cmsCreateTransform(from, TYPE_RGB_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  double out[3];
  cmsDoTransform(t, light.data(), out, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(srgb);
  cmsCloseProfile(from);
  cmsFreeToneCurve(linear);
  std::array<int, 3> levels{};
  for (int c = 0; c < 3; ++c) levels[c] = int(std::lround(std::clamp(out[c], 0.0, 1.0) * 255));
  return levels;
}

// HDR phone stills: every patch as an SDR screen shows it (the reference
// white as white, brighter light clipped), not as sRGB levels, which would
// wash the picture out.
TEST(ColourManagementTest, HdrStillsShowTheirReferenceWhiteAsWhite) {
  const struct {
    const char* file;
    double (*relative)(double);
    int whiteSignal;  // the 8-bit signal of 203 cd/m2
  } cases[] = {{"bt2020-pq-nclx.avif", PqRelative, 148},
               {"bt2020-hlg-nclx.avif", HlgRelative, 191}};
  for (const auto& [file, relative, whiteSignal] : cases) {
    SCOPED_TRACE(file);
    const std::string path = Fixture(file);
    const Picture picture = LoadPicture(path);
    ASSERT_TRUE(picture.bitmap);
    const ColourSpaceRef space =
        PictureColourSpace(picture.bitmap.get(), path, picture.info.format);
    ASSERT_NE(space, nullptr);
    FiBitmap shown(FreeImage_Clone(picture.bitmap.get()));
    ASSERT_TRUE(ConvertToSrgb(shown.get(), *space));
    const unsigned step = FreeImage_GetBPP(shown.get()) / 8;
    for (int patch = 0; patch < 8; ++patch) {
      SCOPED_TRACE(patch);
      const int x = 8 + 16 * (patch % 4), y = 8 + 16 * (patch / 4);
      const int row = int(FreeImage_GetHeight(shown.get())) - 1 - y;
      const BYTE* signal = FreeImage_GetScanLine(picture.bitmap.get(), row) + x * step;
      const BYTE* seen = FreeImage_GetScanLine(shown.get(), row) + x * step;
      std::array<double, 3> light{};
      const int channels[3] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE};
      for (int c = 0; c < 3; ++c) light[c] = std::min(relative(signal[channels[c]] / 255.0), 1.0);
      const std::array<int, 3> expected = Bt2020LightAsSrgb(light);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[channels[c]], expected[c], 2) << "channel " << c;
    }
    // The reference white itself, and a grey half as bright in signal.
    FiBitmap greys(FreeImage_Allocate(2, 1, 24));
    BYTE* level = FreeImage_GetScanLine(greys.get(), 0);
    std::fill(level, level + 3, BYTE(whiteSignal));
    std::fill(level + 3, level + 6, BYTE(whiteSignal / 2));
    ASSERT_TRUE(ConvertToSrgb(greys.get(), *space));
    EXPECT_GE(level[0], 253);
    const double half = relative(whiteSignal / 2 / 255.0);
    EXPECT_NEAR(level[3], Bt2020LightAsSrgb({half, half, half})[0], 2);
  }
}

}  // namespace
}  // namespace kivra
