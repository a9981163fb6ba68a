#include "core/image_library.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "core/image_formats.h"

namespace kivra {

namespace {

std::mutex libraryMutex;
int startCount = 0;
std::vector<TExportFormat> exportFormats;

// Corrupt files make the decoders talk; users only see our own reports.
// Set KIVRA_DEBUG_IMAGES to read what the library says.
void OnLibraryMessage(FREE_IMAGE_FORMAT fif, const char* message) {
  static const bool verbose = std::getenv("KIVRA_DEBUG_IMAGES") != nullptr;
  if (verbose) std::fprintf(stderr, "FreeImage (format %d): %s\n", int(fif), message);
}

}  // namespace

void StartImageLibrary() {
  std::lock_guard lock(libraryMutex);
  if (startCount++ > 0) return;
  FreeImage_Initialise(FALSE);
  FreeImage_SetOutputMessage(OnLibraryMessage);
  exportFormats = BuildExportFormatList();
}

void StopImageLibrary() {
  std::lock_guard lock(libraryMutex);
  if (startCount == 0 || --startCount > 0) return;
  exportFormats.clear();
  exportFormats.shrink_to_fit();
  FreeImage_DeInitialise();
}

const std::vector<TExportFormat>& ExportFormats() { return exportFormats; }

}  // namespace kivra
