// SPDX-License-Identifier: GPL-3.0-or-later
// The batch request: choices held to their limits, and the job made of it.

#include "batch/batch_request.h"

#include <gtest/gtest.h>

#include <functional>

#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "core/resample_filters.h"

namespace kivra {
namespace {

// One row of the limits table: `chosen` edits the choices a caller passes in, and `held` edits a
// second, default-built TBatchChoices into what MakeBatchRequest is expected to keep. Both sides
// start from defaults, so a row names only the fields it changes. `name` becomes the suffix of the
// test's name.
struct LimitCase {
  const char* name;
  std::function<void(TBatchChoices&)> chosen;
  std::function<void(TBatchChoices&)> held;  // what the request keeps
};

using Choose = std::function<void(TBatchChoices&)>;
// Each builder sets the operation together with its value. Chosen and held sides built this way
// differ only in the value under test, for example Rotate(12.34) against Rotate(12.3).
Choose Rotate(double angle) {
  return [angle](TBatchChoices& c) {
    c.operation = TBatchOperation::Rotate;
    c.angle = angle;
  };
}
Choose ByPercent(int percent) {
  return [percent](TBatchChoices& c) {
    c.operation = TBatchOperation::Resize;
    c.percentage = percent;
  };
}
Choose ToLongest(int length) {
  return [length](TBatchChoices& c) {
    c.operation = TBatchOperation::Resize;
    // The mode is set here because ByPercent leaves resizeMode as constructed. Rows that pair
    // ByPercent with ToLongest fields depend on that difference.
    c.resizeMode = ResizeToLongestSide;
    c.longestSide = length;
  };
}

class BatchRequestLimitsTest : public ::testing::TestWithParam<LimitCase> {};

// Both sides get the same folder before the row's edits run, so a row that leaves the folder alone
// still compares equal on it. "/out/" already ends in a slash, so it is expected back unchanged.
TEST_P(BatchRequestLimitsTest, ChoicesAreHeldToTheirLimits) {
  TBatchChoices chosen, expected;
  chosen.outputFolder = expected.outputFolder = "/out/";
  GetParam().chosen(chosen);
  GetParam().held(expected);
  // An empty optional means no request; the format test below gives one. The ASSERT stops the row
  // before the dereferences that follow.
  const std::optional<TBatchRequest> request = MakeBatchRequest({"/in/a.png"}, chosen);
  ASSERT_TRUE(request);
  // The whole TBatchChoices is compared, so every field counts. This includes the fields an
  // operation does not read, which the last three rows expect to come back at their defaults.
  EXPECT_EQ(request->choices, expected);
  EXPECT_EQ(request->files, std::vector<std::string>{"/in/a.png"});
  // The request carries a format looked up from the held formatId, and its id must be that same
  // value.
  EXPECT_EQ(request->format.id, expected.formatId);
}

// The lambda in the last argument turns each row's name into its test name, for example
// Choices/BatchRequestLimitsTest.QualityAbove100.
INSTANTIATE_TEST_SUITE_P(
    Choices, BatchRequestLimitsTest,
    ::testing::Values(LimitCase{"Defaults", [](auto&) {}, [](auto&) {}},
                      LimitCase{"FolderGetsItsSlash", [](auto& c) { c.outputFolder = "out"; },
                                [](auto& c) { c.outputFolder = "out/"; }},
                      LimitCase{"QualityAbove100", [](auto& c) { c.quality = 101; },
                                [](auto& c) { c.quality = MaxJpegQuality; }},
                      LimitCase{"QualityBelow0", [](auto& c) { c.quality = -1; },
                                [](auto& c) { c.quality = MinJpegQuality; }},
                      LimitCase{"NoCores", [](auto& c) { c.cores = 0; },
                                [](auto& c) { c.cores = 1; }},
                      LimitCase{"OtherFormat", [](auto& c) { c.formatId = FormatPNG; },
                                [](auto& c) { c.formatId = FormatPNG; }},
                      LimitCase{"AngleToATenth", Rotate(12.34), Rotate(12.3)},
                      LimitCase{"AngleBeyondAFullTurn", Rotate(-400), Rotate(-MaxRotateAngle)},
                      LimitCase{"PercentBelow5", ByPercent(4), ByPercent(MinResizePercent)},
                      LimitCase{"PercentAbove500", ByPercent(501), ByPercent(MaxResizePercent)},
                      LimitCase{"LongestBelow16", ToLongest(15), ToLongest(MinLongestSide)},
                      LimitCase{"LongestAbove16384", ToLongest(16385), ToLongest(MaxLongestSide)},
                      LimitCase{"AnyOtherModeIsLongestSide",
                                [](auto& c) {
                                  c.operation = TBatchOperation::Resize;
                                  // 7 is no resize mode the table names. The request is expected
                                  // to treat it as resizing by longest side, and since longestSide
                                  // was never set, to hold DefaultLongestSide.
                                  c.resizeMode = 7;
                                },
                                ToLongest(DefaultLongestSide)},
                      LimitCase{"FilterBeyondTheTable",
                                [](auto& c) {
                                  ByPercent(50)(c);
                                  // An index past the filter table is held to the last entry,
                                  // ResampleFilterCount - 1, not rejected.
                                  c.filterIndex = 6;
                                },
                                [](auto& c) {
                                  ByPercent(50)(c);
                                  c.filterIndex = ResampleFilterCount - 1;
                                }},
                      // What the operation does not use is no part of what it makes.
                      LimitCase{"ConvertUsesNoOperationChoice",
                                [](auto& c) {
                                  // No operation is set on either side, yet these operation fields
                                  // are set off their defaults on the chosen side. The held side
                                  // is all defaults, so the request must reset every field that
                                  // its operation does not read.
                                  c.angle = 5;
                                  c.vertical = true;
                                  c.percentage = 37;
                                  c.filterIndex = 4;
                                },
                                [](auto&) {}},
                      LimitCase{"PercentageUsesNoLongestSide",
                                [](auto& c) {
                                  ByPercent(37)(c);
                                  // A resize by percentage reads neither the longest side nor the
                                  // angle, so both are expected back at their defaults while 37
                                  // survives.
                                  c.longestSide = 640;
                                  c.angle = 5;
                                },
                                ByPercent(37)},
                      LimitCase{"LongestSideUsesNoPercentage",
                                [](auto& c) {
                                  ToLongest(640)(c);
                                  // The percentage and the flip direction are likewise dropped for
                                  // a resize by longest side.
                                  c.percentage = 37;
                                  c.vertical = true;
                                },
                                ToLongest(640)}),
    [](const auto& info) { return std::string(info.param.name); });

// 9999 is no format the image library writes. The request is refused even with an empty file list,
// so the format is checked whatever files are given.
TEST(BatchRequestTest, AFormatTheLibraryCannotWriteGivesNoRequest) {
  TBatchChoices choices;
  choices.formatId = 9999;
  EXPECT_FALSE(MakeBatchRequest({}, choices));
}

// One choices object serves every job, and only `operation` changes between the calls. Each job
// must therefore pick its own fields out of the same settings.
TEST(BatchRequestTest, TheJobCarriesEveryChoiceOfItsOperation) {
  TBatchChoices choices;
  choices.outputFolder = "/out";
  choices.formatId = FormatPNG;
  choices.quality = 61;
  choices.angle = -12.5;
  choices.vertical = true;
  choices.resizeMode = ResizeToLongestSide;
  choices.longestSide = 300;
  choices.filterIndex = 3;
  choices.cores = 1;
  const auto jobFor = [&](TBatchOperation operation) {
    choices.operation = operation;
    // The optional is dereferenced unchecked. This relies on every choice above being within its
    // limits, so that a request always comes back here.
    return MakeBatchJob(*MakeBatchRequest({"/in/a.png", "/in/b.png"}, choices));
  };

  const auto convert = jobFor(TBatchOperation::Convert);
  // "/out" reaches the job with the slash the request added.
  EXPECT_EQ(convert->OutputFolder, "/out/");
  EXPECT_EQ(convert->Files, (std::vector<std::string>{"/in/a.png", "/in/b.png"}));
  EXPECT_EQ(convert->JpegQuality, 61);
  EXPECT_EQ(convert->FormatEntry.Extension(), "png");
  EXPECT_EQ(convert->OutputFormat, FormatPNG);
  EXPECT_EQ(convert->Prefetch.threads, 0u);  // one core: no helpers

  const auto rotate = jobFor(TBatchOperation::Rotate);
  // MakeBatchJob hands back a base pointer, and the operation decides the concrete class. The
  // pointer cast is asserted first so that the reference casts below cannot throw bad_cast.
  ASSERT_TRUE(dynamic_cast<TRotateThread*>(rotate.get()));
  EXPECT_DOUBLE_EQ(dynamic_cast<TRotateThread&>(*rotate).Angle, -12.5);

  const auto flip = jobFor(TBatchOperation::Flip);
  ASSERT_TRUE(dynamic_cast<TFlipThread*>(flip.get()));
  EXPECT_TRUE(dynamic_cast<TFlipThread&>(*flip).Vertical);

  const auto resize = jobFor(TBatchOperation::Resize);
  ASSERT_TRUE(dynamic_cast<TResizeThread*>(resize.get()));
  const auto& resizing = dynamic_cast<TResizeThread&>(*resize);
  EXPECT_EQ(resizing.ResizeMode, ResizeToLongestSide);
  EXPECT_EQ(resizing.TargetSize, 300);
  // The job holds the filter that ResampleFilterForIndex maps index 3 to, not the raw index.
  EXPECT_EQ(resizing.ResampleFilter, ResampleFilterForIndex(3));
  // The quality reaches the resize job as well, not only the convert job.
  EXPECT_EQ(resizing.JpegQuality, 61);
}

}  // namespace
}  // namespace kivra
