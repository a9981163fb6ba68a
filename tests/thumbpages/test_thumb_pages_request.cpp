// SPDX-License-Identifier: GPL-3.0-or-later
// The thumb page request: the pages' path split into folder and base name,
// and the job made of it.

#include "thumbpages/thumb_pages_request.h"

#include <gtest/gtest.h>

#include "core/resample_filters.h"
#include "profiles/profile_object.h"

namespace kivra {
namespace {

// One parameter row: the output path handed to MakeThumbPagesRequest, and the folder and base name
// the request is expected to split it into.
struct PathCase {
  const char* path;
  const char* folder;
  const char* baseName;
};

class ThumbPagesRequestPathTest : public ::testing::TestWithParam<PathCase> {};

// Each case passes the same single file, format index 2 and A4 paper, so only the path split
// differs between cases; the other fields are checked to come through unchanged.
TEST_P(ThumbPagesRequestPathTest, ThePathGivesFolderAndBaseName) {
  TXMLProfilesType profiles = NewProfilesDocument();
  const TThumbPagesRequest request =
      MakeThumbPagesRequest({"/in/a.png"}, profiles.Add(), GetParam().path, 2, PdfPaper::A4);
  EXPECT_EQ(request.outputFolder, GetParam().folder);
  EXPECT_EQ(request.baseName, GetParam().baseName);
  EXPECT_EQ(request.files, std::vector<std::string>{"/in/a.png"});
  EXPECT_EQ(request.formatIndex, 2);
  EXPECT_EQ(request.paper, PdfPaper::A4);
}

// A bare name gets "." as its folder, a name at the root keeps "/" as its folder, and the base
// name keeps any extension as written, in its own case ("c.JPG").
INSTANTIATE_TEST_SUITE_P(Paths, ThumbPagesRequestPathTest,
                         ::testing::Values(PathCase{"out/sheet", "out", "sheet"},
                                           PathCase{"sheet", ".", "sheet"},
                                           // Only a folder: the job's default base name.
                                           PathCase{"out/", "out", ""},
                                           PathCase{"/sheet", "/", "sheet"},
                                           PathCase{"/a/b/c.JPG", "/a/b", "c.JPG"}));

// Out-of-range format indexes are clamped into the table: -1 becomes 0, and ThumbPageFormatCount
// becomes the last valid index, ThumbPageFormatCount - 1.
TEST(ThumbPagesRequestTest, TheFormatIndexIsOneOfTheTable) {
  TXMLProfilesType profiles = NewProfilesDocument();
  const TXMLProfileType profile = profiles.Add();
  EXPECT_EQ(MakeThumbPagesRequest({}, profile, "s", -1, PdfPaper::PagePixels).formatIndex, 0);
  EXPECT_EQ(MakeThumbPagesRequest({}, profile, "s", ThumbPageFormatCount, PdfPaper::PagePixels)
                .formatIndex,
            ThumbPageFormatCount - 1);
}

// The resample filter is the profile's, as the job reads it with the rest.
TEST(ThumbPagesRequestTest, TheJobCarriesTheRequestAndTheProfilesFilter) {
  TXMLProfilesType profiles = NewProfilesDocument();
  TXMLProfileType node = profiles.Add();
  TProfileObject profile = DefaultProfile();
  // Both values differ from what the checks below would otherwise see, so RowCount and
  // ResampleFilter can only match if StoreProfile wrote them into the node that the request reads.
  profile.OutputResample = 3;
  profile.Rows = 2;
  StoreProfile(profile, node);
  TThumbPagesRequest request =
      MakeThumbPagesRequest({"/in/a.png", "/in/b.png"}, node, "/out/sheet", 6, PdfPaper::Letter);
  // Set after the request is built and before the job is made, so the job takes this core count
  // rather than whatever the request chose.
  request.cores = 1;
  const std::unique_ptr<TThumbPageThread> job = MakeThumbPagesJob(request);
  EXPECT_EQ(job->Files, request.files);
  // Unlike the request's outputFolder, which has no trailing separator (see the path cases), the
  // job's folder ends with "/".
  EXPECT_EQ(job->OutputFolder, "/out/");
  EXPECT_EQ(job->BaseName, "sheet");
  EXPECT_EQ(job->FormatIndex, 6);
  EXPECT_EQ(job->Paper, PdfPaper::Letter);
  EXPECT_EQ(job->RowCount, 2);
  EXPECT_EQ(job->ResampleFilter, ResampleFilterForIndex(3));
  EXPECT_EQ(job->Prefetch.threads, 0u);  // one core: no helpers
  // For page index 0 of a count of 2, the expected file name is the base name plus ".pdf" in the
  // job's folder, with no page number added.
  EXPECT_EQ(job->MakePagePath(0, 2), "/out/sheet.pdf");
}

}  // namespace
}  // namespace kivra
