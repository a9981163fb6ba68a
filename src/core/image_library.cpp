// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_library.h"

#include <FreeImage.h>

#include <mutex>

#include "core/decoder_wall.h"
#include "core/heif_plugin.h"
#include "core/image_formats.h"
#include "core/jpeg_exif_guard.h"
#include "core/library_messages.h"
#include "core/metadata_privacy.h"
#include "core/picture_limits.h"

namespace kivra {

namespace {

// Guards startCount and exportFormats, so starts and stops from several threads take turns.
std::mutex libraryMutex;
int startCount = 0;
std::vector<TExportFormat> exportFormats;

}  // namespace

void StartImageLibrary() {
  std::lock_guard lock(libraryMutex);
  // Only the start that finds the count at 0 does the work; every later start only raises the
  // count. Messages are caught before the library starts, and HEIF is registered before the list
  // is built so that its formats can be found.
  if (startCount++ > 0) return;
  // Corrupt files make the decoders talk; users only see our own reports.
  CatchLibraryMessages();
  FreeImage_Initialise(FALSE);
  RegisterHeifFormats();
  StartMetadataEditing();
  SetPictureLimitsSource(&SettingsPictureLimits);
  SetWalledLoad(&LoadBehindWall);
  exportFormats = BuildExportFormatList();
}

void StopImageLibrary() {
  std::lock_guard lock(libraryMutex);
  // A stop with no start left is ignored, so the count never drops below 0. The last stop undoes
  // the start in reverse order, with HEIF released before the library stops.
  if (startCount == 0 || --startCount > 0) return;
  SetWalledLoad(nullptr);
  exportFormats.clear();
  exportFormats.shrink_to_fit();
  ReleaseHeifFormats();
  FreeImage_DeInitialise();
}

// Read without the lock; the reference stays valid, but the list is empty once the last stop has
// cleared it.
const std::vector<TExportFormat>& ExportFormats() { return exportFormats; }

}  // namespace kivra
