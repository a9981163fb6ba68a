// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gallery_request.h"

#include "core/file_helpers.h"
#include "web/gallery_pages.h"

namespace kivra {

// Takes the list by value and moves it in. Only the files, the profile and the folder are set
// here; keepLocation and replaceEarlier stay false and cores keeps AvailableCores() until the
// caller changes them.
TGalleryRequest MakeGalleryRequest(std::vector<std::string> files,
                                   const TXMLWebProfileType& profile, const std::string& folder) {
  TGalleryRequest request;
  request.files = std::move(files);
  request.profile = profile;
  // Names differ by case on this system: the folder is not made lower case.
  request.galleryFolder = AddTrailingBackslash(folder);
  return request;
}

std::string FirstIndexPageOf(const TGalleryRequest& request) {
  // Joins without a separator, so it relies on galleryFolder already ending in one, as
  // MakeGalleryRequest makes it.
  return request.galleryFolder + FirstIndexPage;
}

// Each request field is handed to its own setter; a field added to TGalleryRequest reaches the job
// only once it is passed on here.
std::unique_ptr<TWebGalleryThread> MakeGalleryJob(const TGalleryRequest& request) {
  auto job = std::make_unique<TWebGalleryThread>();
  job->SetFiles(request.files);
  job->SetProfile(request.profile);
  job->SetGalleryFolder(request.galleryFolder);
  job->SetKeepLocation(request.keepLocation);
  job->SetReplaceEarlierGallery(request.replaceEarlier);
  job->SetCores(request.cores);
  return job;
}

}  // namespace kivra
