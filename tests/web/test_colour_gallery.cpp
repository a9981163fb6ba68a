// SPDX-License-Identifier: GPL-3.0-or-later
// The web is sRGB: every picture a gallery writes by decoding (thumbnails,
// converted and reduced copies) shows its photograph's colours in sRGB.
#include <filesystem>

#include "colour_viewer.h"
#include "core/copy_lock.h"
#include "jobs/recording_sink.h"
#include "test_support.h"
#include "web/web_gallery_thread.h"
#include "web/web_profiles.h"

namespace kivra::test {
namespace {

namespace fs = std::filesystem;

// Fixture that points the copy lock at a file inside the test's temporary folder and builds a
// profile set that holds only the default profile. Run then makes one gallery from the colour
// sources with that profile and gives back the copies it wrote.
class ColourGalleryTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The lock path is set here and reset to empty in TearDown, so it never outlives this test's
    // temporary folder.
    SetCopyLockPath(Path("copy.lock"));
    root_ = NewWebProfiles();
    AddDefaultWebProfile(root_);
  }
  void TearDown() override {
    SetCopyLockPath("");
    TempDirTest::TearDown();
  }
  // Runs the job to its end before returning: Resume starts it and WaitFor blocks until it is
  // over, so GalleryImages is read only after every copy is written. The recording sink takes the
  // progress reports, so no window is needed.
  std::vector<std::string> Run(const std::string& folder) {
    TWebGalleryThread job;
    RecordingSink sink;
    job.SetWebProgressWindow(&sink);
    job.SetGalleryFolder(Path(folder));
    job.SetProfile(root_.Profile(0));
    job.SetFiles(ColourSourceFiles());
    job.Resume();
    job.WaitFor();
    return job.GalleryImages();
  }
  // Checks one written picture. It must decode and carry no embedded colour profile, and each
  // colour patch must lie within 4.0 of the same patch in source k. Here k is the index of the
  // copy in GalleryImages, which the test pairs with the order of ColourSources.
  static void ExpectSrgbColours(const std::string& made, std::size_t k) {
    SCOPED_TRACE(made);
    const ViewedPicture seen = ViewPicture(made);
    ASSERT_TRUE(seen.Valid());
    EXPECT_TRUE(seen.profile.empty());
    const auto distances = PatchDistances(ViewSource(ColourSources[k]), seen);
    for (int i = 0; i < PatchCount; ++i) EXPECT_LE(distances[i], 4.0) << "patch " << i;
  }
  // Names a file beside the copy by putting a prefix on its file name. For example
  // "out/images/p0.jpg" with "th_" gives "out/images/th_p0.jpg".
  static std::string Beside(const std::string& copy, const char* prefix) {
    const fs::path path(copy);
    return (path.parent_path() / (prefix + path.filename().string())).string();
  }
  TXMLWebProfilesType root_;
};

TEST_F(ColourGalleryTest, ThumbnailsAndDecodedCopiesAreSrgb) {
  TXMLImageOptionsType options = root_.Profile(0).ImageOptions();
  // There are three galleries: converted copies only; converted copies reduced to 128; and kind 2,
  // which also writes th2x_ thumbnails that are checked as well.
  const struct {
    const char* folder;
    int kind;
    bool reshrink;
  } galleries[] = {{"converted", 0, false}, {"reduced", 0, true}, {"modern", 2, true}};
  // Each pass sets convert, reduce and width again before Run, so the outcome of one pass does not
  // depend on the pass before it.
  for (const auto& g : galleries) {
    SCOPED_TRACE(g.folder);
    options.Convert().SetValue(true);
    options.Reshrink().SetValue(g.reshrink);
    options.WidthXY().SetValue(128);
    root_.Profile(0).GeneralOptions().GalleryKind().SetValue(g.kind);
    const std::vector<std::string> copies = Run(g.folder);
    // There is one copy per source. The ASSERT ends the test before ColourSources could be indexed
    // past its end.
    ASSERT_EQ(copies.size(), ColourSources.size());
    for (std::size_t k = 0; k < copies.size(); ++k) {
      ExpectSrgbColours(copies[k], k);
      ExpectSrgbColours(Beside(copies[k], "th_"), k);
      if (g.kind == 2) ExpectSrgbColours(Beside(copies[k], "th2x_"), k);
    }
  }
}

}  // namespace
}  // namespace kivra::test
