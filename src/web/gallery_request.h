// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a gallery job is asked to make: a web profile's gallery of a list in
// a folder. The web creation dialog and kivra-cli gallery both choose them
// and hand them here.

#include <memory>
#include <string>
#include <vector>

#include "jobs/prefetch_options.h"
#include "web/web_gallery_thread.h"
#include "web/web_profiles.h"

namespace kivra {

struct TGalleryRequest {
  std::vector<std::string> files;  // full paths, in list order
  TXMLWebProfileType profile;      // a view of a web profiles document that outlives the job
  std::string galleryFolder;       // used as chosen, with its trailing "/"
  bool keepLocation = false;       // the camera's location stays, whatever the profile says
  bool replaceEarlier = false;     // what an earlier gallery wrote there goes first
  unsigned cores = AvailableCores();
};

TGalleryRequest MakeGalleryRequest(std::vector<std::string> files,
                                   const TXMLWebProfileType& profile, const std::string& folder);

// The gallery's first index page, offered to open when the job is done.
std::string FirstIndexPageOf(const TGalleryRequest& request);

// The job with every input of the request set, suspended; the front end runs
// it with its own sink.
std::unique_ptr<TWebGalleryThread> MakeGalleryJob(const TGalleryRequest& request);

}  // namespace kivra
