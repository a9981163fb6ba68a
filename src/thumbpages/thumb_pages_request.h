// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a thumb page job is asked to make: the pages of a profile over a
// list, named by a path of folder and base name, in one of the page
// formats. The main window's save dialog and kivra-cli thumbs both choose
// them and hand them here.

#include <memory>
#include <string>
#include <vector>

#include "jobs/prefetch_options.h"
#include "profiles/profiles_xml.h"
#include "thumbpages/pdf_thumb_pages.h"
#include "thumbpages/thumb_page_thread.h"

namespace kivra {

struct TThumbPagesRequest {
  std::vector<std::string> files;  // full paths, in list order
  TXMLProfileType profile;         // a node of a profiles document that outlives the job
  std::string outputFolder;        // "." for the current one; the job adds its "/"
  std::string baseName;            // as chosen; the job trims it and numbers the pages
  int formatIndex = 0;             // into ThumbPageFormats
  PdfPaper paper = PdfPaper::PagePixels;
  unsigned cores = AvailableCores();
};

// The request for pages named by pagesPath: "out/sheet" gives out/sheet-1.jpg
// ..., a path without a folder names pages in the current folder, one that
// ends in "/" pages of the default base name. The format index is brought
// into the table; the paper counts for PDF only.
TThumbPagesRequest MakeThumbPagesRequest(std::vector<std::string> files,
                                         const TXMLProfileType& profile,
                                         const std::string& pagesPath, int formatIndex,
                                         PdfPaper paper);

// The job with every input of the request set, suspended; the front end runs
// it with its own sink. Throws EProfilesReadError for a profile it cannot read.
std::unique_ptr<TThumbPageThread> MakeThumbPagesJob(const TThumbPagesRequest& request);

}  // namespace kivra
