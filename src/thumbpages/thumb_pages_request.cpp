// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/thumb_pages_request.h"

#include <algorithm>
#include <filesystem>

namespace kivra {

TThumbPagesRequest MakeThumbPagesRequest(std::vector<std::string> files,
                                         const TXMLProfileType& profile,
                                         const std::string& pagesPath, int formatIndex,
                                         PdfPaper paper) {
  const std::filesystem::path path(pagesPath);
  TThumbPagesRequest request;
  request.files = std::move(files);
  request.profile = profile;
  // A path without a folder part, such as "sheet", has no parent path, so the pages go to ".";
  // "out/sheet" gives the folder "out" and the base "sheet", and "out/" gives the folder "out"
  // with an empty filename as the base.
  request.outputFolder = path.has_parent_path() ? path.parent_path().string() : ".";
  request.baseName = path.filename().string();
  // The index is held inside the format table, so 9 becomes ThumbPageFormatCount - 1 (6) and -1
  // becomes 0.
  request.formatIndex = std::clamp(formatIndex, 0, ThumbPageFormatCount - 1);
  request.paper = paper;
  return request;
}

std::unique_ptr<TThumbPageThread> MakeThumbPagesJob(const TThumbPagesRequest& request) {
  auto job = std::make_unique<TThumbPageThread>();
  job->SetFiles(request.files);
  // If SetProfile throws, the unique_ptr destroys the partly set job as the exception leaves this
  // function.
  job->SetProfile(request.profile);
  job->SetOutputFolder(request.outputFolder);
  job->SetFormatIndex(request.formatIndex);
  job->SetBaseName(request.baseName);
  job->SetPdfPaper(request.paper);
  job->SetCores(request.cores);
  return job;
}

}  // namespace kivra
