// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point: an application on the offscreen platform (a QApplication
// for the tests of windows; fonts and drawing only, as kivra-cli has, for the
// others), the image library started once, and a copy lock of this process's
// own.

#include <gtest/gtest.h>

#include <unistd.h>

#ifdef KIVRA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_helpers.h"
#include "core/image_library.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TestApplication app(argc, argv);
  kivra::ImageLibraryScope library;
  // CopyFileMapped takes one machine-wide lock, so two test programs copying
  // at the same moment would fail each other with 183; each gets its own.
  const auto lockFolder = std::filesystem::temp_directory_path() / "kivra-tests";
  std::filesystem::create_directories(lockFolder);
  const std::string lockPath =
      (lockFolder / ("kivra_file-" + std::to_string(::getpid()) + ".lock")).string();
  kivra::SetCopyLockPath(lockPath);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove(lockPath);
  return result;
}
