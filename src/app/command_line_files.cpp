// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line_files.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "core/folder_pictures.h"
#include "core/image_formats.h"
#include "core/ui_text.h"
#include "texts/app_texts.h"

namespace kivra {

// Turns the names given at start into list rows and refusal sentences. RefusalOf checks one name
// in order: it must exist, a folder must open for listing, and any other file must be a readable
// picture; an empty string means the name is accepted. ExpandCommandLineFiles runs each name
// through it, keeping refusals in order and replacing an accepted folder by the pictures
// PicturesInFolder gives. RefusalsSummary shortens the refusals to one status-bar line: three
// refusals give the first and the number 2.
std::string RefusalOf(const QString& path) {
  const std::string name = path.toStdString();
  const QFileInfo info(path);
  if (!info.exists()) return FormatUiText(texts::NotAddedMissing, name.c_str());
  if (info.isDir()) {
    std::error_code error;
    std::filesystem::directory_iterator listing(name, error);
    if (error) return FormatUiText(texts::NotAddedFolder, name.c_str(), error.message().c_str());
    return {};
  }
  if (!IsReadableImage(name)) return FormatUiText(texts::NotAddedUnreadable, name.c_str());
  return {};
}

TCommandLineFiles ExpandCommandLineFiles(const QStringList& paths) {
  TCommandLineFiles result;
  for (const QString& path : paths) {
    if (std::string refusal = RefusalOf(path); !refusal.empty()) {
      result.refusals.push_back(std::move(refusal));
    } else if (QFileInfo(path).isDir()) {
      std::string reason;
      for (const std::string& picture : PicturesInFolder(path.toStdString(), reason))
        result.files << QString::fromStdString(picture);
    } else {
      result.files << path;
    }
  }
  return result;
}

std::string RefusalsSummary(const std::vector<std::string>& refusals) {
  if (refusals.empty()) return {};
  if (refusals.size() == 1) return refusals.front();
  return FormatUiText(texts::NotAddedMore, refusals.front().c_str(),
                      static_cast<int>(refusals.size() - 1));
}

}  // namespace kivra
