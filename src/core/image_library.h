// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts FreeImage and builds the export format list once per process.

namespace kivra {

// Idempotent; safe to call from every entry point (program, cli, tests).
// Starts nest: the library runs until each start has had its stop.
void StartImageLibrary();
// Releases the export format list and stops the library (at the last stop).
void StopImageLibrary();

// RAII guard for main().
struct ImageLibraryScope {
  ImageLibraryScope() { StartImageLibrary(); }
  ~ImageLibraryScope() { StopImageLibrary(); }
  ImageLibraryScope(const ImageLibraryScope&) = delete;
  ImageLibraryScope& operator=(const ImageLibraryScope&) = delete;
};

}  // namespace kivra
