// SPDX-License-Identifier: GPL-3.0-or-later
#include <FreeImage.h>

#include <QString>

#include "cli/cli.h"
#include "core/image_formats.h"

namespace kivra::cli {

// The word is compared without regard to case, first with the format's name, then with each entry
// of its extension list. A null name or list gives no match.
bool NamesImageFormat(const std::string& word, int format) {
  const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
  const QString key = QString::fromStdString(word);
  const auto same = [&key](const char* name) {
    // A null name from the library counts as no match rather than an empty one.
    return name && key.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0;
  };
  if (same(FreeImage_GetFormatFromFIF(fif))) return true;
  const char* extensions = FreeImage_GetFIFExtensionList(fif);
  if (!extensions) return false;
  for (const std::string& extension : SplitExtensionList(extensions))
    if (same(extension.c_str())) return true;
  return false;
}

}  // namespace kivra::cli
