// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_viewer.h"

#include <FreeImage.h>
#include <lcms2.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "test_pictures.h"

namespace kivra::test {

namespace {

// Deleter that lets a unique_ptr close a Little CMS profile when it leaves scope; unique_ptr never
// calls it for a null pointer, so a failed open needs no check before release.
struct ProfileClose {
  void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileClose>;
// The same for transforms, so every early return in ToLab and PatchDistances frees what was built.
struct TransformDelete {
  void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Transform = std::unique_ptr<void, TransformDelete>;

// The whole file as bytes; a file that cannot be opened yields an empty vector, which callers
// treat as having no profile.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The profile of a PNG's iCCP chunk, read with libpng itself; empty when the file cannot be
// opened, has no iCCP chunk or fails to parse.
std::vector<unsigned char> PngProfile(const std::string& path) {
  std::vector<unsigned char> profile;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return profile;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a read error by jumping back here with a nonzero value, so a damaged file skips
  // the reading and still reaches the cleanup below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_charp name;
    int compression;
    png_bytep data = nullptr;
    png_uint_32 length = 0;
    // The data belongs to libpng's info struct and goes away with png_destroy_read_struct, so it
    // is copied out first.
    if (png_get_iCCP(png, info, &name, &compression, &data, &length))
      profile.assign(data, data + length);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return profile;
}

// The ICC profile of a JP2 file's colour box (method 2), read from the
// boxes themselves: the header box, then the colour box within it.
std::vector<unsigned char> Jp2Profile(const std::string& path) {
  const std::vector<unsigned char> file = FileBytes(path);
  // Box lengths and types are stored as big-endian 32-bit words.
  const auto word = [&file](std::size_t at) {
    return std::size_t(file[at]) << 24 | std::size_t(file[at + 1]) << 16 |
           std::size_t(file[at + 2]) << 8 | std::size_t(file[at + 3]);
  };
  std::size_t at = 0, end = file.size();
  while (at + 8 <= end) {
    const std::size_t length = word(at);
    // Lengths 0 and 1 are below 8 and end the search, as does a box running past the current end,
    // so the reads above never leave the buffer.
    if (length < 8 || length > end - at) break;
    const std::string type(file.begin() + long(at) + 4, file.begin() + long(at) + 8);
    // The header is a superbox: the end narrows to it and the walk steps over its 8-byte head into
    // its children instead of skipping it.
    if (type == "jp2h") {
      end = at + length;
      at += 8;
      continue;
    }
    // After the 8-byte head come the method, precedence and approximation bytes, so the profile
    // starts at offset 11; a colr box of length 600 at offset 100 gives bytes 111 to 699. length >
    // 11 keeps that range non-empty.
    if (type == "colr" && length > 11 && file[at + 8] == 2)
      return {file.begin() + long(at) + 11, file.begin() + long(at + length)};
    at += length;
  }
  return {};
}

// No bytes means no profile was found: one channel gets a grey profile on the D50 white point with
// a type-4 parametric curve, other counts get sRGB. Bytes that fail to parse give a null profile.
Profile OpenProfile(const std::vector<unsigned char>& bytes, int channels) {
  if (bytes.empty())
    return Profile(channels == 1 ? [] {
      const cmsFloat64Number p[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
      cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, p);
      cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), curve);
      cmsFreeToneCurve(curve);
      return grey;
    }()
                                 : cmsCreate_sRGBProfile());
  return Profile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
}

// Little CMS formats for the 8-bit samples ViewPicture produces: 1 channel grey, 4 CMYK, any other
// count RGB.
cmsUInt32Number Format(int channels) {
  return channels == 1 ? TYPE_GRAY_8 : channels == 4 ? TYPE_CMYK_8 : TYPE_RGB_8;
}

// The average samples of the 3 x 3 pixels around (u, v).
std::vector<unsigned char> SamplesAt(const ViewedPicture& p, double u, double v) {
  // Clamping keeps the centre one pixel inside each edge so the 3 x 3 window stays in the picture;
  // u = 0.125 on a width of 400 gives column 50, u = 1 gives width - 2.
  const int cx = std::clamp(int(u * p.width), 1, p.width - 2);
  const int cy = std::clamp(int(v * p.height), 1, p.height - 2);
  std::vector<unsigned char> mean(std::size_t(p.channels));
  for (int c = 0; c < p.channels; ++c) {
    int sum = 0;
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x)
        sum += p.samples[(std::size_t(y) * p.width + x) * p.channels + c];
    // Adding 4 rounds the mean to nearest: a sum of 1005 gives 1009 / 9 = 112, a sum of 1003 gives
    // 111.
    mean[std::size_t(c)] = static_cast<unsigned char>((sum + 4) / 9);
  }
  return mean;
}

// One pixel's samples, as profile describes them, converted to Lab doubles through a Lab v4
// profile; if the transform cannot be built, the result is the zero Lab.
Lab ToLab(cmsHPROFILE profile, int channels, const std::vector<unsigned char>& samples) {
  Profile lab(cmsCreateLab4Profile(nullptr));
  Transform t(cmsCreateTransform(profile, Format(channels), lab.get(), TYPE_Lab_DBL,
                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
  cmsCIELab out{};
  if (t) cmsDoTransform(t.get(), samples.data(), &out, 1);
  return {out.L, out.a, out.b};
}

}  // namespace

std::string ColourFixture(const std::string& name) {
  return std::string(KIVRA_COLOUR_PICTURES_DIR) + "/" + name;
}

std::vector<std::string> ColourSourceFiles() {
  std::vector<std::string> files;
  for (const ColourSource& source : ColourSources) files.push_back(ColourFixture(source.file));
  return files;
}

// A null profile becomes an empty file name, so ViewPicture falls back to the profile the file
// itself carries.
ViewedPicture ViewSource(const ColourSource& source) {
  return ViewPicture(ColourFixture(source.file),
                     source.profile ? ColourFixture(source.profile) : std::string());
}

// CIE 1976 difference, the straight distance in Lab: (50, 0, 0) against (53, 4, 0) is 5.
double DeltaE76(const Lab& x, const Lab& y) {
  return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) +
                   (x.b - y.b) * (x.b - y.b));
}

// A file the image library cannot load gives width 0, which Valid() rejects.
ViewedPicture ViewPicture(const std::string& path, const std::string& profileFile) {
  ViewedPicture view;
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  FIBITMAP* dib = FreeImage_Load(format, path.c_str(), 0);
  if (!dib) return view;
  const FIICCPROFILE* icc = FreeImage_GetICCProfile(dib);
  // Precedence: the given file, then the profile the image library reads, then PNG's iCCP chunk
  // and JP2's colour box read here.
  if (!profileFile.empty())
    view.profile = FileBytes(profileFile);
  else if (icc && icc->size > 0)
    view.profile.assign(static_cast<unsigned char*>(icc->data),
                        static_cast<unsigned char*>(icc->data) + icc->size);
  else if (format == FIF_PNG)
    view.profile = PngProfile(path);
  else if (format == FIF_JP2)
    view.profile = Jp2Profile(path);
  // CMYK is seen through its profile, as inks; without one as the reader converts it.
  const bool inks = view.profile.size() > 20 &&
                    std::string(view.profile.begin() + 16, view.profile.begin() + 20) == "CMYK";
  // A plain load of a JPEG converts CMYK to RGB; with a CMYK profile the file is loaded again with
  // JPEG_CMYK so the inks themselves reach the transform.
  if (format == FIF_JPEG && inks) {
    FreeImage_Unload(dib);
    dib = FreeImage_Load(format, path.c_str(), JPEG_CMYK);
    if (!dib) return view;
  }
  const bool cmyk = FreeImage_GetColorType(dib) == FIC_CMYK;
  bool grey = FreeImage_GetColorType(dib) == FIC_MINISBLACK;
  // With a profile, its colour space decides whether the samples count as grey; the channel count
  // passed is unused because the bytes are non-empty.
  if (!view.profile.empty()) {
    Profile profile = OpenProfile(view.profile, 3);
    grey = profile && cmsGetColorSpace(profile.get()) == cmsSigGrayData;
  }
  // CMYK keeps its 4 bytes per pixel; everything else is widened to 24 bits, so each row then
  // holds 3 bytes per pixel.
  FIBITMAP* plain = cmyk ? FreeImage_Clone(dib) : FreeImage_ConvertTo24Bits(dib);
  FreeImage_Unload(dib);
  view.width = int(FreeImage_GetWidth(plain));
  view.height = int(FreeImage_GetHeight(plain));
  view.channels = cmyk ? 4 : grey ? 1 : 3;
  const int step = cmyk ? 4 : 3;
  for (int y = view.height - 1; y >= 0; --y) {
    const BYTE* row = FreeImage_GetScanLine(plain, y);
    for (int x = 0; x < view.width; ++x, row += step) {
      if (cmyk)
        view.samples.insert(view.samples.end(), row, row + 4);
      else if (grey)
        view.samples.push_back(row[FI_RGBA_GREEN]);
      else
        view.samples.insert(view.samples.end(),
                            {row[FI_RGBA_RED], row[FI_RGBA_GREEN], row[FI_RGBA_BLUE]});
    }
  }
  FreeImage_Unload(plain);
  return view;
}

// Copies the rectangle with the source's channels and profile; nothing checks bounds, so the
// rectangle must lie inside the picture.
ViewedPicture ViewArea(const ViewedPicture& picture, int left, int top, int width, int height) {
  ViewedPicture area;
  area.width = width;
  area.height = height;
  area.channels = picture.channels;
  area.profile = picture.profile;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      for (int c = 0; c < picture.channels; ++c)
        area.samples.push_back(
            picture.samples[(std::size_t(y) * picture.width + x) * picture.channels + c]);
  return area;
}

PatchPlace SamePlace() {
  return [](double u, double v) { return std::array<double, 2>{u, v}; };
}

std::array<double, PatchCount> PatchDistances(const ViewedPicture& source,
                                              const ViewedPicture& output,
                                              const PatchPlace& place) {
  // 1000 is far beyond any real distance, so invalid pictures or a failed transform make every
  // patch fail.
  std::array<double, PatchCount> distances{};
  distances.fill(1000);
  if (!source.Valid() || !output.Valid()) return distances;
  Profile from = OpenProfile(source.profile, source.channels);
  Profile to = OpenProfile(output.profile, output.channels);
  // In the same space the source's own samples are the ones expected.
  const bool sameSpace = source.profile == output.profile && source.channels == output.channels;
  Transform convert(sameSpace
                        ? nullptr
                        : cmsCreateTransform(from.get(), Format(source.channels), to.get(),
                                             Format(output.channels), INTENT_RELATIVE_COLORIMETRIC,
                                             cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE));
  // No transform while the spaces differ means Little CMS could not connect the two profiles.
  if (!convert && !sameSpace) return distances;
  for (int i = 0; i < PatchCount; ++i) {
    // For 4 columns and 2 rows, patch 5 has its centre at u = 1.5 / 4 = 0.375, v = 1.5 / 2 = 0.75.
    const double u = (i % PatchColumns + 0.5) / PatchColumns;
    const double v = (i / PatchColumns + 0.5) / PatchRows;
    const std::vector<unsigned char> in = SamplesAt(source, u, v);
    std::vector<unsigned char> expected = in;
    if (convert) {
      // The output may have another channel count, as CMYK into RGB, so the buffer takes the
      // output's size before the transform writes into it.
      expected.resize(std::size_t(output.channels));
      cmsDoTransform(convert.get(), in.data(), expected.data(), 1);
    }
    const auto [x, y] = place(u, v);
    const Lab made = ToLab(to.get(), output.channels, SamplesAt(output, x, y));
    // Made and expected samples both go through the output's profile into Lab, so only their
    // colour difference counts.
    distances[std::size_t(i)] = DeltaE76(made, ToLab(to.get(), output.channels, expected));
  }
  return distances;
}

}  // namespace kivra::test
