// SPDX-License-Identifier: GPL-3.0-or-later
// The web profiles reader on any web_profiles.xml: the pages of a small
// gallery written for every profile, then the file written back.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "fuzz_input_file.h"
#include "web/gallery_pages.h"
#include "web/web_profiles.h"

namespace {

// Builds one profile's gallery inputs under the scratch folder. Only the slide pages folder is
// created on disk, and no file exists at the two image paths. The second name holds quotes and
// angle brackets, so the page writer gets a name with HTML's special characters.
kivra::TGalleryPageInputs GalleryOf(const kivra::TXMLWebProfileType& profile) {
  const std::filesystem::path folder = kivra::fuzz::ScratchFolder() / "gallery";
  std::filesystem::create_directories(folder / kivra::SlidePagesDiskFolder);
  kivra::TGalleryPageInputs inputs;
  inputs.profile = profile;
  inputs.galleryFolder = folder.string() + "/";
  for (const char* name : {"first.jpg", "a \"quoted\" <name>.png"})
    inputs.galleryImages.push_back((folder / kivra::ImagesDiskFolder / name).string());
  inputs.zipFileName = "gallery.zip";
  return inputs;
}

void WritePages(const kivra::TXMLWebProfileType& profile) {
  // The flag stays false, so the pages never see a stop request and write everything they are
  // asked for.
  const std::atomic<bool> stopped{false};
  const kivra::TGalleryPageInputs inputs = GalleryOf(profile);  // the pages keep a reference
  kivra::TGalleryPages pages(inputs, stopped);
  pages.WriteIndexPages();
  // Slide pages 0 and 1, one for each of the two gallery images.
  for (int i = 0; i < 2; ++i) pages.WriteSlidePage(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kivra::fuzz::WriteInput(data, size, "web_profiles.xml");
  try {
    kivra::TXMLWebProfilesType profiles = kivra::LoadWebProfiles(path);
    // An exception from any profile's pages reaches the outer catch, which ends the loop and skips
    // the save.
    for (int i = 0; i < profiles.Count(); ++i) WritePages(profiles.Profile(i));
    // Written back over the input, so the writer runs on whatever the reader accepted.
    kivra::SaveWebProfilesTo(profiles, path);
  } catch (const std::exception&) {
  }
  return 0;
}
