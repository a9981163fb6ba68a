// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_tree.h"

#include <FreeImage.h>

#include <algorithm>
#include <filesystem>

#include "core/fi_bitmap.h"
#include "test_support.h"

namespace kivra::test {

namespace fs = std::filesystem;

// Sorted so that Differences can look names up with binary_search.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> UndecodablePictures(const std::string& folder) {
  std::vector<std::string> bad;
  for (const std::string& name : FilesBelow(folder)) {
    const std::string path = (fs::path(folder) / name).string();
    // Tries the file's signature first and falls back to its extension. Files recognised by
    // neither are skipped; a failed decode is reported with the file's size.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    // Formats without a signature are known by their extension.
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN) continue;  // pages, style sheet, archive
    const FiBitmap picture(FreeImage_Load(format, path.c_str(), 0));
    if (!picture)
      bad.push_back(name + " does not decode (" + std::to_string(fs::file_size(path)) + " bytes)");
    else if (FreeImage_GetWidth(picture.get()) == 0 || FreeImage_GetHeight(picture.get()) == 0)
      bad.push_back(name + " decodes to no pixels");
  }
  return bad;
}

// Files present in both folders are compared byte by byte. Example: a.png present only in first
// gives "a.png only in the first run".
std::vector<std::string> Differences(const std::string& first, const std::string& second) {
  const std::vector<std::string> a = FilesBelow(first);
  const std::vector<std::string> b = FilesBelow(second);
  std::vector<std::string> differences;
  for (const std::string& name : a) {
    if (!std::binary_search(b.begin(), b.end(), name))
      differences.push_back(name + " only in the first run");
    else if (ReadFileBytes(first + "/" + name) != ReadFileBytes(second + "/" + name))
      differences.push_back(name + " differs");
  }
  // Only names missing from the first folder are added here, since names present in both were
  // already compared.
  for (const std::string& name : b)
    if (!std::binary_search(a.begin(), a.end(), name))
      differences.push_back(name + " only in the second run");
  return differences;
}

}  // namespace kivra::test
