// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/folder_pictures.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/image_formats.h"
#include "core/natural_order.h"

namespace kivra {

// Names the collator cannot tell apart keep their byte order, so the order
// never depends on the listing's.
void SortNaturally(std::vector<std::string>& paths) {
  // Each file name becomes a QString once, not at every comparison; the paths themselves are moved
  // into the pairs.
  const TNaturalOrder order;
  std::vector<std::pair<QString, std::string>> keyed;
  keyed.reserve(paths.size());
  for (std::string& path : paths)
    keyed.emplace_back(QString::fromStdString(std::filesystem::path(path).filename().string()),
                       std::move(path));
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    const int compared = order.Compare(a.first, b.first);
    return compared != 0 ? compared < 0 : a.second < b.second;
  });
  // Every slot of paths was moved from above, so each one is refilled here in sorted order.
  for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = std::move(keyed[i].second);
}

std::vector<std::string> PicturesInFolder(const std::string& folder, std::string& reason) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  // Listing stops at the first error from opening or advancing; pictures gathered before it are
  // still sorted and returned, with the message left in reason.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    // The per-entry error code keeps one unreadable entry from ending the listing. Links to
    // regular files count, because the check follows them.
    if (!it->is_regular_file(fileEc)) continue;
    const std::string file = it->path().string();
    if (IsReadableImage(file)) found.push_back(file);
  }
  if (ec) reason = ec.message();
  SortNaturally(found);
  return found;
}

}  // namespace kivra
