// SPDX-License-Identifier: GPL-3.0-or-later
// The rotate, flip and resize jobs on top of the convert job.

#include <filesystem>
#include <functional>
#include <memory>

#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "batch_fixture.h"
#include "core/enlarged_resolution.h"
#include "core/exif_orientation.h"
#include "core/picture_limits.h"
#include "core/picture_loader.h"
#include "core/resampler.h"
#include "upright_fixture.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;
using M = JobMessage;

// Every test here starts with an empty "in" folder under Path; the base SetUp runs first so that
// whatever it prepares for Path exists before the folder is made.
class TransformTest : public BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    fs::create_directories(Path("in"));
  }
};

// A zero angle must make the rotate job indistinguishable from the convert job: the same report
// rows, the same folder layout and the same bytes, across a PNG kept as PNG, a BMP that must be
// encoded and a one-page icon.
TEST_F(TransformTest, RotationByZeroIsTheConvertJob) {
  WritePattern(Path("in/Copy.png"), FIF_PNG, 6, 4);
  WritePattern(Path("in/Encode.bmp"), FIF_BMP, 6, 4);
  {
    // Writes a one-page ICO: the multi-page bitmap is opened for creation rather than read-only,
    // the 16 x 16, 32-bit page is appended, and closing the bitmap writes the file; the block
    // keeps the page's FiBitmap local.
    FIMULTIBITMAP* pages =
        FreeImage_OpenMultiBitmap(FIF_ICO, Path("in/i.ico").c_str(), TRUE, FALSE, FALSE, 0);
    FiBitmap page = MakePattern(16, 16, 32);
    FreeImage_AppendPage(pages, page.get());
    FreeImage_CloseMultiBitmap(pages, 0);
  }
  const std::vector<std::string> files{Path("in/Copy.png"), Path("in/Encode.bmp"),
                                       Path("in/i.ico")};
  TConvertThread convert;
  // The convert run is the reference; the rotate run below must reproduce its rows and files
  // exactly.
  const auto converted = RunBatch(convert, files, Path("converted"), OutputEntry(FormatPNG, "png"));
  TRotateThread rotate;
  rotate.SetAngle(0);
  const auto rotated = RunBatch(rotate, files, Path("rotated"), OutputEntry(FormatPNG, "png"));

  EXPECT_EQ(rotated, converted);
  // Output names come out in lower case (Copy.png becomes copy.png, Encode.bmp becomes
  // encode.png), and the icon's page goes into a folder named for its size rather than beside the
  // other files.
  EXPECT_EQ(FolderEntries(Path("rotated")),
            (std::vector<std::string>{"16 by 16", "copy.png", "encode.png"}));
  // PNG into PNG with nothing to turn is a plain copy, so the output matches the source file
  // itself, not merely the convert job's output.
  EXPECT_EQ(ReadFileBytes(Path("rotated/copy.png")), ReadFileBytes(Path("in/Copy.png")));
  EXPECT_EQ(ReadFileBytes(Path("rotated/encode.png")), ReadFileBytes(Path("converted/encode.png")));
  // The page's file name joins the stem, the page's 16 x 16 size and its 32-bit depth.
  EXPECT_EQ(ReadFileBytes(Path("rotated/16 by 16/i-16x16-32.png")),
            ReadFileBytes(Path("converted/16 by 16/i-16x16-32.png")));
}

// A result the machine could not hold is not attempted; the job goes on.
TEST_F(TransformTest, ResultsBeyondThePictureLimitsAreNotMade) {
  // The big source ends up over the limits for the resize and the 45 degree turn, the small one
  // under them, and a quarter turn leaves both sizes as they are.
  WritePattern(Path("in/big.png"), FIF_PNG, 10, 10);
  WritePattern(Path("in/small.png"), FIF_PNG, 2, 2);
  const std::vector<std::string> files{Path("in/big.png"), Path("in/small.png")};
  // With 150 as the first limit, the expectations below hold only if it bounds width times height:
  // 10 x 10 = 100 and 3 x 3 = 9 pass, while 15 x 15 = 225 and 50 x 50 = 2500 are refused.
  SetActivePictureLimits({150, std::int64_t{1} << 30});
  TResizeThread resize;
  resize.ResizeMode = ResizeByPercentage;
  resize.Percentage = 500;  // 50 x 50 and 10 x 10
  // The report of these runs is not checked; only which files were written.
  RunBatch(resize, files, Path("resized"), OutputEntry(FormatPNG, "png"));
  TRotateThread slant;
  slant.SetAngle(45);  // 15 x 15 and 3 x 3
  RunBatch(slant, files, Path("slanted"), OutputEntry(FormatPNG, "png"));
  TRotateThread quarter;
  quarter.SetAngle(90);
  RunBatch(quarter, files, Path("quarter"), OutputEntry(FormatPNG, "png"));
  // The limits go back to the defaults right after the runs and before any expectation, so later
  // tests do not run under the lowered values.
  SetActivePictureLimits(DefaultPictureLimits());
  EXPECT_EQ(FolderEntries(Path("resized")), std::vector<std::string>{"small.png"});
  EXPECT_EQ(FolderEntries(Path("slanted")), std::vector<std::string>{"small.png"});
  // A quarter turn of the 10 x 10 picture keeps its 100 pixels, so both files are written even
  // under the lowered limits.
  EXPECT_EQ(FolderEntries(Path("quarter")), (std::vector<std::string>{"big.png", "small.png"}));
}

// A half turn of a 6 x 4 picture sends pixel (x, y) to (5 - x, 3 - y): the source's (0, 0) must be
// found at (5, 3) of the result, with the sides unchanged.
TEST_F(TransformTest, RotationTurnsThePictureAndEncodesItAgain) {
  WritePattern(Path("in/a.png"), FIF_PNG, 6, 4);
  TRotateThread half;
  half.SetAngle(180);
  RunBatch(half, {Path("in/a.png")}, Path("half"), OutputEntry(FormatPNG, "png"));
  FiBitmap source = LoadPicture(Path("in/a.png")), turned = LoadPicture(Path("half/a.png"));
  ASSERT_TRUE(turned);
  EXPECT_EQ(FreeImage_GetWidth(turned.get()), 6u);
  EXPECT_EQ(FreeImage_GetHeight(turned.get()), 4u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(PixelRgb(turned.get(), 5 - x, 3 - y), PixelRgb(source.get(), x, y))
          << x << "," << y;

  // A quarter turn swaps the sides; the output format still decides the depth.
  TRotateThread quarter;
  quarter.SetAngle(90);
  // GIF output holds 8 bits per pixel whatever the 24-bit source, and the quarter turn makes the 6
  // x 4 picture 4 wide and 6 high.
  RunBatch(quarter, {Path("in/a.png")}, Path("quarter"), OutputEntry(FormatGIF, "gif"));
  FiBitmap gif = LoadPicture(Path("quarter/a.gif"));
  ASSERT_TRUE(gif);
  EXPECT_EQ(FreeImage_GetWidth(gif.get()), 4u);
  EXPECT_EQ(FreeImage_GetHeight(gif.get()), 6u);
  EXPECT_EQ(FreeImage_GetBPP(gif.get()), 8u);
}

// Every batch job writes what it decodes upright, and marks it so.
TEST_F(TransformTest, TurnedPhotographsAreWrittenUprightWithoutTheirTurn) {
  // A JPEG stored turned, with a tag saying how; the jobs here must apply that turn before their
  // own operation.
  const std::string turned = test::TurnedFixture("orientation-6.jpg");
  TConvertThread convert;
  RunBatch(convert, {turned}, Path("converted"), OutputEntry(FormatPNG, "png"));
  FiBitmap png = LoadPicture(Path("converted/orientation-6.png"));
  ExpectUprightQuarters(png.get());

  TResizeThread resize;
  resize.SetResizeMode(ResizeToLongestSide);
  resize.SetTargetSize(32);
  // Resized to a longest side of 32, the output is 32 x 24: the picture is resized in its upright
  // shape, wider than high.
  RunBatch(resize, {turned}, Path("resized"), OutputEntry(FormatJPEG, "jpg"));
  FiBitmap jpeg = LoadPicture(Path("resized/orientation-6.jpg"));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(FreeImage_GetWidth(jpeg.get()), 32u);
  EXPECT_EQ(FreeImage_GetHeight(jpeg.get()), 24u);
  ExpectUprightQuarters(jpeg.get());
  // The written JPEG is tagged TopLeft, so a reader of the tag does not turn the already upright
  // pixels a second time.
  EXPECT_EQ(ExifOrientation(jpeg.get()), Orientation::TopLeft);

  // The same-format copy stays a copy, turn and all.
  TConvertThread copy;
  // Converting into the source's own format copies the file without decoding it, so the turn and
  // its tag survive unchanged.
  RunBatch(copy, {turned}, Path("copied"), OutputEntry(FormatJPEG, "jpg"));
  EXPECT_EQ(ReadFileBytes(Path("copied/orientation-6.jpg")), ReadFileBytes(turned));
}

// The steps one by one as the jobs take them: the upright picture (reduced
// for a resize), 32 bits, the operation, 24 bits for the writer, the writer.
std::string WrittenByTheSteps(const std::string& source, const FinalSize& finalSize,
                              const std::function<FiBitmap(FIBITMAP*, TSize)>& operation,
                              FREE_IMAGE_FORMAT format, int flags, const std::string& path) {
  // A FinalSize may let the loader decode a reduced picture; the operation still receives the
  // stored size from picture.info, so its target is computed from the full dimensions.
  Picture picture = LoadPicture(source, finalSize);
  // The 32-bit step comes before the operation and the 24-bit step after it, as the jobs take
  // them, because the job's bytes must match these even for a picture without alpha.
  FiBitmap wide(FreeImage_ConvertTo32Bits(picture.bitmap.get()));
  FiBitmap done = operation(wide.get(), {picture.info.width, picture.info.height});
  FiBitmap narrow(FreeImage_ConvertTo24Bits(done.get()));
  EXPECT_TRUE(FreeImage_Save(format, narrow.get(), path.c_str(), flags));
  // The written bytes are returned for comparison with the job's file; the expected file is kept
  // under its own name so it never overwrites a job's output.
  return ReadFileBytes(path);
}

// Pictures without alpha skip the 32-bit round trip where it changes no
// byte of what is written.
TEST_F(TransformTest, PhotographsAreWrittenAsThe32BitStepsWriteThem) {
  // A photograph with a colour profile, a preview picture and a resolution.
  {
    // Builds a JPEG that carries a colour profile, a resolution and an embedded preview, so the
    // byte comparison also covers what the jobs do with that metadata.
    FiBitmap photo(FreeImage_Load(FIF_JPEG, TurnedFixture("photo-sunset.jpg").c_str(), 0));
    ASSERT_TRUE(photo);
    std::vector<BYTE> profile(600);
    // The profile bytes are a simple repeating pattern; the comparison only needs a profile to be
    // present.
    for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = BYTE(i * 7);
    FreeImage_CreateICCProfile(photo.get(), profile.data(), long(profile.size()));
    FreeImage_SetDotsPerMeterX(photo.get(), 11811);
    FreeImage_SetDotsPerMeterY(photo.get(), 11811);
    // The 160 x 120 preview becomes the photo's thumbnail before it is saved at quality 90.
    FiBitmap preview(FreeImage_Rescale(photo.get(), 160, 120, FILTER_BOX));
    FreeImage_SetThumbnail(photo.get(), preview.get());
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, photo.get(), Path("in/profiled.jpg").c_str(), 90));
  }
  const std::vector<std::string> sources = {Path("in/profiled.jpg"),
                                            TurnedFixture("photo-friends.jpg"),
                                            TurnedFixture("orientation-6.jpg")};
  const struct {
    FREE_IMAGE_FORMAT format;
    const char* extension;
    int flags;
  } outputs[] = {{FIF_JPEG, "jpg", 80}, {FIF_BMP, "bmp", 0}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.extension);
    TResizeThread resize;
    resize.SetResizeMode(ResizeToLongestSide);
    resize.SetTargetSize(300);
    resize.SetResampleFilter(FILTER_BICUBIC);
    resize.SetJpegQuality(output.flags);
    const std::string resized = Path(std::string("resized-") + output.extension);
    RunBatch(resize, sources, resized, OutputEntry(output.format, output.extension));
    TFlipThread flip;
    flip.SetJpegQuality(output.flags);
    const std::string flipped = Path(std::string("flipped-") + output.extension);
    RunBatch(flip, sources, flipped, OutputEntry(output.format, output.extension));

    for (const std::string& source : sources) {
      SCOPED_TRACE(source);
      const std::string name = fs::path(source).stem().string() + "." + output.extension;
      // Rebuilds the resize step: the target comes from the stored size, not the reduced bitmap's,
      // followed by a bicubic rescale and the resolution raise for an enlarged picture.
      const auto rescale = [](FIBITMAP* image, TSize stored) {
        const TSize size = ScaleToLongestSide(300, stored.width, stored.height);
        FiBitmap scaled = Rescale(image, size.width, size.height, FILTER_BICUBIC);
        RaiseEnlargedResolution(scaled.get(), stored, size);
        return scaled;
      };
      // EXPECT_TRUE on == rather than EXPECT_EQ keeps whole files out of the failure message; the
      // streamed text names the case.
      EXPECT_TRUE(ReadFileBytes(resized + "/" + name) ==
                  WrittenByTheSteps(source, LongestSide(300), rescale, output.format, output.flags,
                                    Path("expected-resized-" + name)))
          << "resized " << name;
      // The bitmap passed in stays owned by WrittenByTheSteps and FreeImage_FlipHorizontal changes
      // a bitmap in place, so the mirror works on a clone and returns that.
      const auto mirror = [](FIBITMAP* image, TSize) {
        FiBitmap copy(FreeImage_Clone(image));
        FreeImage_FlipHorizontal(copy.get());
        return copy;
      };
      // An empty FinalSize asks for no reduction, as a flip keeps the full size.
      EXPECT_TRUE(ReadFileBytes(flipped + "/" + name) ==
                  WrittenByTheSteps(source, {}, mirror, output.format, output.flags,
                                    Path("expected-flipped-" + name)))
          << "flipped " << name;
    }
  }
}

// The parameter chooses the direction: true flips top to bottom, false left to right.
class FlipTest : public TransformTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FlipTest, FlipKeepsTheSizeAndMirrorsThePixels) {
  const bool vertical = GetParam();
  WritePattern(Path("in/a.png"), FIF_PNG, 5, 3);
  TFlipThread job;
  job.SetVertical(vertical);
  RunBatch(job, {Path("in/a.png")}, Path("out"), OutputEntry(FormatPNG, "png"));
  FiBitmap source = LoadPicture(Path("in/a.png")), flipped = LoadPicture(Path("out/a.png"));
  ASSERT_TRUE(flipped);
  ASSERT_EQ(FreeImage_GetWidth(flipped.get()), 5u);
  ASSERT_EQ(FreeImage_GetHeight(flipped.get()), 3u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(PixelRgb(flipped.get(), vertical ? x : 4 - x, vertical ? 2 - y : y),
                PixelRgb(source.get(), x, y))
          << x << "," << y;
}

// Names the two instances Horizontal and Vertical instead of by their index.
INSTANTIATE_TEST_SUITE_P(Directions, FlipTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

// One resize case: the mode and its value, the source size and dots per metre on each axis, and
// the size and resolution the written PNG must have.
struct ResizeCase {
  const char* name;
  int mode;
  int value;  // percent or longest side
  int width, height;
  unsigned dpmX, dpmY;
  int newWidth, newHeight;
  unsigned newDpmX, newDpmY;
};

class ResizeTest : public TransformTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, SizeAndResolution) {
  const ResizeCase& c = GetParam();
  {
    // Only the size and the resolution matter, so the pixels are left as allocated.
    FiBitmap blank(FreeImage_Allocate(c.width, c.height, 24));
    FreeImage_SetDotsPerMeterX(blank.get(), c.dpmX);
    FreeImage_SetDotsPerMeterY(blank.get(), c.dpmY);
    // The fastest PNG compression keeps writing the 3000 x 2000 sources quick.
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, blank.get(), Path("in/a.png").c_str(), PNG_Z_BEST_SPEED));
  }
  TResizeThread job;
  job.SetResizeMode(c.mode);
  (c.mode == ResizeByPercentage ? job.SetPercentage(c.value) : job.SetTargetSize(c.value));
  job.SetResampleFilter(FILTER_BILINEAR);
  // PNG to PNG: the picture is still decoded and rescaled.
  RunBatch(job, {Path("in/a.png")}, Path("out"), OutputEntry(FormatPNG, "png"));
  FiBitmap resized = LoadPicture(Path("out/a.png"));
  ASSERT_TRUE(resized);
  EXPECT_EQ(FreeImage_GetWidth(resized.get()), unsigned(c.newWidth));
  EXPECT_EQ(FreeImage_GetHeight(resized.get()), unsigned(c.newHeight));
  EXPECT_EQ(FreeImage_GetDotsPerMeterX(resized.get()), c.newDpmX);
  EXPECT_EQ(FreeImage_GetDotsPerMeterY(resized.get()), c.newDpmY);
}

constexpr int P = ResizeByPercentage, L = ResizeToLongestSide;
// Shrinking keeps the resolution, while enlarging scales each axis's resolution by its growth and
// doubles it: in Enlarged 2835 x 1024 / 640 x 2 = 9072 and 3780 x 1024 / 640 x 2 = 12096; in
// Square 2835 x 1024 / 500 gives 5806 after integer division, doubled to 11612; a longest side of
// 1024 from 3000 x 2000 gives 2000 x 1024 / 3000 = 682.7, rounded to 683.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeTest,
    ::testing::Values(
        ResizeCase{"HalfLandscape", P, 50, 3000, 2000, 2835, 2835, 1500, 1000, 2835, 2835},
        ResizeCase{"HalfPortrait", P, 50, 2000, 3000, 2835, 2835, 1000, 1500, 2835, 2835},
        ResizeCase{"Unchanged", P, 100, 40, 30, 2835, 3780, 40, 30, 2835, 3780},
        // Five times larger: ten times the resolution along both axes.
        ResizeCase{"FiveTimes", P, 500, 40, 30, 1000, 2000, 200, 150, 10000, 20000},
        ResizeCase{"LongestLandscape", L, 1024, 3000, 2000, 2835, 2835, 1024, 683, 2835, 2835},
        ResizeCase{"LongestPortrait", L, 1024, 2000, 3000, 2835, 2835, 683, 1024, 2835, 2835},
        ResizeCase{"Enlarged", L, 1024, 640, 480, 2835, 3780, 1024, 768, 9072, 12096},
        // Product, then division, then doubling: 3 x 1024 / 640 x 2 = 8.
        ResizeCase{"IntegerOrder", L, 1024, 640, 480, 3, 3, 1024, 768, 8, 8},
        ResizeCase{"Square", L, 1024, 500, 500, 2835, 2835, 1024, 1024, 11612, 11612},
        // 3 x 110 / 100 = 3.3 rounds to 3: only the width grows.
        ResizeCase{"OnlyWidthGrows", L, 110, 100, 3, 1000, 1000, 110, 3, 2200, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Progress counts each file's place among all four (25, 50, 100) although notes.txt gets an error
// row but no processing row; 10 x 10 at 5 % is 0.5 x 0.5, which becomes 0 x 0 and is skipped.
TEST_F(TransformTest, BadInputAndEmptyResultsAreSkippedWithARow) {
  WritePattern(Path("in/tiny.png"), FIF_PNG, 10, 10);  // 5 % of it is no picture at all
  WriteFileBytes(Path("in/broken.jpg"), "not a picture");
  WriteFileBytes(Path("in/notes.txt"), "not a picture");
  WritePattern(Path("in/fine.png"), FIF_PNG, 40, 40);
  TResizeThread job;
  job.SetResizeMode(ResizeByPercentage);
  job.SetPercentage(5);
  const auto report = RunBatch(
      job, {Path("in/tiny.png"), Path("in/broken.jpg"), Path("in/notes.txt"), Path("in/fine.png")},
      Path("out"), OutputEntry(FormatPNG, "png"));
  EXPECT_EQ(report,
            (std::vector<RecordedMessage>{
                {M::WM_JOB_PROCESSING, 25, "tiny.png"},
                {M::WM_JOB_ERROR, 0, "tiny.png would be 0 x 0 pixels. The file was skipped!"},
                {M::WM_JOB_PROCESSING, 50, "broken.jpg"},
                {M::WM_JOB_ERROR, 0, "Could not read broken.jpg. The file was skipped!"},
                {M::WM_JOB_ERROR, 0, "Could not read notes.txt. The file was skipped!"},
                {M::WM_JOB_PROCESSING, 100, "fine.png"},
                {M::WM_JOB_DONE, 0, ""}}));
  // Only the file that passed is written; the skipped ones leave nothing behind.
  EXPECT_EQ(FolderEntries(Path("out")), (std::vector<std::string>{"fine.png"}));
}

// A cut-off JPEG decodes with its lower part grey, and only a library message
// says so: no batch job writes that picture, whether it decodes it whole or
// reduced.
TEST_F(TransformTest, DamagedPicturesAreSkippedWithTheUnreadableRow) {
  // The damaged JPEG is paired with a good PNG so each run must go on after the skip.
  fs::copy_file(KIVRA_TEST_PICTURES_DIR "/photo-cut.jpg", Path("in/cut.jpg"));
  WritePattern(Path("in/fine.png"), FIF_PNG, 8, 8);
  const std::pair<const char*, std::function<std::unique_ptr<TConvertThread>()>> jobs[] = {
      {"convert", [] { return std::make_unique<TConvertThread>(); }},
      {"rotate",
       [] {
         auto job = std::make_unique<TRotateThread>();
         job->SetAngle(90);
         return job;
       }},
      {"flip", [] { return std::make_unique<TFlipThread>(); }},
      {"resize to 60",  // decoded at half the size
       [] {
         auto job = std::make_unique<TResizeThread>();
         job->SetResizeMode(ResizeToLongestSide);
         job->SetTargetSize(60);
         return job;
       }},
      {"resize to 16", [] {  // decoded at a quarter
         auto job = std::make_unique<TResizeThread>();
         job->SetResizeMode(ResizeToLongestSide);
         job->SetTargetSize(16);
         return job;
       }}};
  // Each job gets a fresh thread object and its own output folder, and every one must give the
  // same four rows: the cut file at 50 % skipped as unreadable, the PNG at 100 % written.
  for (const auto& [name, make] : jobs) {
    SCOPED_TRACE(name);
    const std::string out = Path(std::string("out-") + name);
    const auto job = make();
    EXPECT_EQ(RunBatch(*job, {Path("in/cut.jpg"), Path("in/fine.png")}, out,
                       OutputEntry(FormatPNG, "png")),
              (std::vector<RecordedMessage>{
                  {M::WM_JOB_PROCESSING, 50, "cut.jpg"},
                  {M::WM_JOB_ERROR, 0, "Could not read cut.jpg. The file was skipped!"},
                  {M::WM_JOB_PROCESSING, 100, "fine.png"},
                  {M::WM_JOB_DONE, 0, ""}}));
    EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"fine.png"}));
  }
}

}  // namespace
}  // namespace kivra::test
