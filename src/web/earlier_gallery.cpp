// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/earlier_gallery.h"

#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <functional>
#include <system_error>

#include "web/gallery_pages.h"
#include "web/modern_gallery_pages.h"
#include "web/web_resources.h"

namespace kivra {

namespace fs = std::filesystem;

namespace {

using NameTest = std::function<bool(const QString& name)>;

// The whole name must match, because anchoredPattern wraps the pattern: index1.html.bak fails
// against index[0-9]+\.html even though it begins with a match.
bool Matches(const char* pattern, const QString& name) {
  return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
      .match(name)
      .hasMatch();
}

// An exact, case-sensitive comparison with each Latin-1 name of the list; an empty list gives
// false.
bool IsOneOf(const QString& name, std::initializer_list<const char*> names) {
  for (const char* known : names)
    if (name == QString::fromLatin1(known)) return true;
  return false;
}

// The files of the gallery folder itself.
bool IsGalleryFile(const QString& name) {
  // The archive: "<title>-<17 digits of local time>-<8 hex digits>.zip".
  return Matches("index[0-9]+\\.html", name) ||
         Matches(".*-[0-9]{17}-[0-9a-fA-F]{8}\\.zip", name) ||
         IsOneOf(name, {StyleSheetFile.FileName, ModernFiles[0].FileName, ModernFiles[1].FileName});
}

// True only for the name of a file in the small or the large button set, compared exactly.
bool IsButtonPicture(const QString& name) {
  for (const auto* files : {&SmallButtonFiles, &LargeButtonFiles})
    for (const TWebResourceFile& file : *files)
      if (name == QString::fromLatin1(file.FileName)) return true;
  return false;
}

// symlink_status does not follow a link, so a link to a folder gives false here; an error leaves a
// status that is_directory rejects.
bool IsRealFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

// Removes the files (and links) of folder that pass the test.
void RemoveFiles(const fs::path& folder, const NameTest& test, std::vector<std::string>& failed) {
  // A folder that cannot be opened gives no entries, and a failed step ends the listing; whatever
  // was found by then is still removed.
  std::error_code error;
  // Removal waits until the listing is done, so the iterator never walks a folder that is changing
  // under it.
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entryError;
    // Only real folders are skipped; a link to a folder reaches the test like a file, so it can be
    // removed without its target being entered.
    if (it->symlink_status(entryError).type() == fs::file_type::directory) continue;
    if (test(QString::fromStdString(it->path().filename().string()))) doomed.push_back(it->path());
  }
  for (const fs::path& path : doomed) {
    std::error_code removeError;
    // fs::remove also returns false when the path is already gone, so that case is reported as a
    // failure too.
    if (!fs::remove(path, removeError)) failed.push_back(path.string());
  }
}

void RemoveSubfolder(const fs::path& folder, const NameTest& test,
                     std::vector<std::string>& failed) {
  // A missing folder, or one that is a link, is left alone.
  if (!IsRealFolder(folder)) return;
  RemoveFiles(folder, test, failed);
  std::error_code error;
  // The folder goes only when nothing is left in it, so any file the test kept also keeps the
  // folder; an error leaves the folder in place.
  if (fs::is_empty(folder, error)) fs::remove(folder, error);
}

// The folder constants end in a slash, which is dropped so that the path names the folder itself:
// "a/" becomes "a", and an empty name stays empty.
std::string WithoutSlash(const char* folder) {
  std::string name = folder;
  if (!name.empty() && name.back() == '/') name.pop_back();
  return name;
}

}  // namespace

// Only the first index page is looked for; a missing file, a folder of that name or an error gives
// false.
bool HoldsEarlierGallery(const std::string& folder) {
  std::error_code error;
  return fs::is_regular_file(fs::path(folder) / FirstIndexPage, error);
}

// The root's own files go first, then each subfolder is handled with its own test; each failure is
// collected and the removal carries on.
std::vector<std::string> RemoveEarlierGallery(const std::string& folder) {
  std::vector<std::string> failed;
  const fs::path root(folder);
  RemoveFiles(root, IsGalleryFile, failed);
  // images/ holds nothing but the copies and their thumbnails.
  RemoveSubfolder(
      root / WithoutSlash(ImagesDiskFolder), [](const QString&) { return true; }, failed);
  // Any picture in graphics that is not a built-in button stays, and so does the folder.
  RemoveSubfolder(root / WithoutSlash(GraphicsDiskFolder), IsButtonPicture, failed);
  RemoveSubfolder(
      root / WithoutSlash(SlidePagesDiskFolder),
      [](const QString& name) { return Matches("slide_[0-9]+\\.html", name); }, failed);
  RemoveSubfolder(
      root / WithoutSlash(ViewerDiskFolder),
      [](const QString& name) { return Matches("picture_[0-9]+\\.html", name); }, failed);
  return failed;
}

}  // namespace kivra
