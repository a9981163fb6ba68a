// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery request: the folder as chosen, its first page, and the job made of it.

#include "web/gallery_request.h"

#include <gtest/gtest.h>

namespace kivra {
namespace {

// Fixture whose constructor adds the default profile to a new profile set. Profile gives the first
// entry of that set.
class GalleryRequestTest : public ::testing::Test {
 protected:
  GalleryRequestTest() { AddDefaultWebProfile(profiles_); }
  TXMLWebProfileType Profile() const { return profiles_.Profile(0); }

  TXMLWebProfilesType profiles_ = NewWebProfiles();
};

TEST_F(GalleryRequestTest, TheFolderIsKeptAsChosenWithItsSlash) {
  for (const auto& [chosen, kept] :
       {std::pair{"/Photos/Trip", "/Photos/Trip/"}, std::pair{"/Photos/Trip/", "/Photos/Trip/"},
        std::pair{"gallery", "gallery/"}}) {
    // A new request neither keeps the camera location nor replaces an earlier gallery.
    const TGalleryRequest request = MakeGalleryRequest({"/in/a.jpg"}, Profile(), chosen);
    EXPECT_EQ(request.galleryFolder, kept);
    EXPECT_EQ(FirstIndexPageOf(request), std::string(kept) + "index1.html");
    EXPECT_EQ(request.files, std::vector<std::string>{"/in/a.jpg"});
    EXPECT_FALSE(request.keepLocation);
    EXPECT_FALSE(request.replaceEarlier);
  }
}

// The job takes its files and its folder, with the slash added, from the request. cores sets the
// number of prefetch helpers: one core gives none, three give three.
TEST_F(GalleryRequestTest, TheJobCarriesTheRequest) {
  TGalleryRequest request = MakeGalleryRequest({"/in/a.jpg", "/in/b.jpg"}, Profile(), "/out");
  request.cores = 1;
  const std::unique_ptr<TWebGalleryThread> job = MakeGalleryJob(request);
  EXPECT_EQ(job->Files, request.files);
  EXPECT_EQ(job->GalleryFolder(), "/out/");
  EXPECT_EQ(job->Prefetch.threads, 0u);  // one core: no helpers
  request.cores = 3;
  EXPECT_EQ(MakeGalleryJob(request)->Prefetch.threads, 3u);
}

}  // namespace
}  // namespace kivra
