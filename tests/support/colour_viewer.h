// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads pictures back as a colour-managed viewer shows them: through the
// profile the file embeds, else as sRGB; and tells how far each colour
// patch of the colour fixtures moved from the source as Little CMS itself
// converts it. Independent of the program's own colour code on purpose.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kivra::test {

// tests/core/data/colour/<name>
std::string ColourFixture(const std::string& name);

// The fixtures that carry colours other than sRGB's, with the profile each
// was made with (none: shown as the reader converts it, as CMYK without a
// profile always was).
struct ColourSource {
  const char* file;
  const char* profile;
};
inline constexpr std::array<ColourSource, 8> ColourSources = {{
    {"adobe-rgb.jpg", "adobe-rgb.icc"},
    {"prophoto-rgb.png", "prophoto-rgb.icc"},
    {"prophoto-rgb-16bit.png", "prophoto-rgb.icc"},
    {"display-p3.jpg", "display-p3.icc"},
    {"display-p3-nclx.avif", "display-p3.icc"},
    {"grey-gamma-1.8.png", "grey-gamma-1.8.icc"},
    {"cmyk-profile.jpg", "test-press-cmyk.icc"},
    {"cmyk-plain.jpg", nullptr},
}};
std::vector<std::string> ColourSourceFiles();

// The fixture pictures' patch grid: 4 columns and 2 rows.
constexpr int PatchColumns = 4, PatchRows = 2, PatchCount = PatchColumns * PatchRows;

struct Lab {
  double L = 0, a = 0, b = 0;
};
double DeltaE76(const Lab& x, const Lab& y);

// A picture as a viewer holds it: 8-bit samples (grey, RGB or CMYK inks) and
// the profile that describes them (empty for sRGB).
struct ViewedPicture {
  int width = 0, height = 0;
  int channels = 0;                    // 1, 3 or 4 (CMYK)
  std::vector<unsigned char> samples;  // rows top first
  std::vector<unsigned char> profile;
  bool Valid() const { return width > 0 && height > 0; }
};

// Decodes with the image library; the profile embedded in the file (JPEG,
// TIFF, WebP, PNG's iCCP), or profileFile's bytes when one is given (for a
// source whose profile the test knows).
ViewedPicture ViewPicture(const std::string& path, const std::string& profileFile = {});
// A source as its maker's profile describes it.
ViewedPicture ViewSource(const ColourSource& source);
// The samples of an area of an 8-bit RGB picture, for pages and extracted images.
ViewedPicture ViewArea(const ViewedPicture& picture, int left, int top, int width, int height);

// Where the centre of a source patch (u, v in 0..1, from the top left) lies
// in the output, in the same terms: the job's turn or mirror.
using PatchPlace = std::function<std::array<double, 2>(double u, double v)>;
PatchPlace SamePlace();

// Every patch's colour distance between the output and the source as Little
// CMS converts the source into the output's space (relative colorimetric with
// black point compensation), both read in Lab.
std::array<double, PatchCount> PatchDistances(const ViewedPicture& source,
                                              const ViewedPicture& output,
                                              const PatchPlace& place = SamePlace());

}  // namespace kivra::test
