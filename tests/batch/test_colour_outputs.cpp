// SPDX-License-Identifier: GPL-3.0-or-later
// Batch outputs keep the photograph's colours: in its own space with its
// profile where the format stores one, converted to sRGB where it does not.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "batch_fixture.h"
#include "colour_viewer.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;

class ColourOutputsTest : public BatchTest {
 protected:
  std::vector<std::string> Sources() const { return ColourSourceFiles(); }
  // Every patch of every source within 4 of the source in the output.
  void ExpectColoursKept(const std::string& folder, const char* extension,
                         const PatchPlace& place = SamePlace()) {
    for (const ColourSource& source : ColourSources) {
      const std::string output =
          folder + "/" + fs::path(source.file).stem().string() + "." + extension;
      SCOPED_TRACE(output);
      const ViewedPicture seen = ViewPicture(output);
      ASSERT_TRUE(seen.Valid());
      const auto distances = PatchDistances(ViewSource(source), seen, place);
      for (int i = 0; i < PatchCount; ++i) EXPECT_LE(distances[i], 4.0) << "patch " << i;
    }
  }
};

TEST_F(ColourOutputsTest, ConvertedPicturesShowTheSourceColours) {
  const struct {
    int format;
    const char* extension;
  } outputs[] = {{FormatPNG, "png"},  {FormatJPEG, "jpg"}, {FormatWEBP, "webp"},
                 {FormatTIFF, "tif"}, {FormatBMP, "bmp"},  {FormatTARGA, "tga"}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.extension);
    TConvertThread job;
    const std::string folder = Path(output.extension);
    RunBatch(job, Sources(), folder, OutputEntry(output.format, output.extension));
    ExpectColoursKept(folder, output.extension);
  }
}

TEST_F(ColourOutputsTest, ResizedTurnedAndMirroredPicturesShowTheSourceColours) {
  TResizeThread resize;
  resize.ResizeMode = ResizeByPercentage;
  resize.Percentage = 200;
  RunBatch(resize, Sources(), Path("resized"), OutputEntry(FormatPNG, "png"));
  ExpectColoursKept(Path("resized"), "png");

  TRotateThread rotate;
  rotate.SetAngle(180);
  RunBatch(rotate, Sources(), Path("rotated"), OutputEntry(FormatJPEG, "jpg"));
  ExpectColoursKept(Path("rotated"), "jpg", [](double u, double v) {
    return std::array<double, 2>{1 - u, 1 - v};
  });

  TFlipThread flip;
  flip.SetVertical(false);
  RunBatch(flip, Sources(), Path("flipped"), OutputEntry(FormatBMP, "bmp"));
  ExpectColoursKept(Path("flipped"), "bmp", [](double u, double v) {
    return std::array<double, 2>{1 - u, v};
  });
}

// A wide-gamut photograph stays wide-gamut where the format can say so.
TEST_F(ColourOutputsTest, OutputsThatStoreAProfileKeepTheSourcesOwn) {
  TConvertThread job;
  RunBatch(job, {ColourFixture("prophoto-rgb-16bit.png"), ColourFixture("display-p3.jpg")},
           Path("out"), OutputEntry(FormatTIFF, "tif"));
  const std::string prophoto = ReadFileBytes(ColourFixture("prophoto-rgb.icc"));
  const std::vector<unsigned char> kept = ViewPicture(Path("out/prophoto-rgb-16bit.tif")).profile;
  EXPECT_EQ(std::string(kept.begin(), kept.end()), prophoto);
  const std::string p3 = ReadFileBytes(ColourFixture("display-p3.icc"));
  const std::vector<unsigned char> p3Kept = ViewPicture(Path("out/display-p3.tif")).profile;
  EXPECT_EQ(std::string(p3Kept.begin(), p3Kept.end()), p3);
}

// JPEG 2000 is coded at 16:1, which only large flat patches come through
// unchanged: the pictures go four times their size. A JP2 file keeps the
// source's profile in its colour box (also at sizes the image library's
// writer takes), a J2K codestream has none and is converted to sRGB.
TEST_F(ColourOutputsTest, JpegTwoThousandShowsTheSourceColours) {
  for (const auto& [format, extension] :
       {std::pair{int(FIF_JP2), "jp2"}, std::pair{int(FIF_J2K), "j2k"}}) {
    SCOPED_TRACE(extension);
    TResizeThread resize;
    resize.ResizeMode = ResizeByPercentage;
    resize.Percentage = 400;
    RunBatch(resize, Sources(), Path(extension), OutputEntry(format, extension));
    ExpectColoursKept(Path(extension), extension);
  }
  const ViewedPicture jp2 = ViewPicture(Path("jp2/display-p3.jp2"));
  EXPECT_GE(std::min(jp2.width, jp2.height), 32);
  EXPECT_EQ(std::string(jp2.profile.begin(), jp2.profile.end()),
            ReadFileBytes(ColourFixture("display-p3.icc")));
  EXPECT_TRUE(ViewPicture(Path("j2k/display-p3.j2k")).profile.empty());
}

}  // namespace
}  // namespace kivra::test
