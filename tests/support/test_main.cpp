// Test entry point: a QApplication on the offscreen platform (fonts, widgets)
// and the image library started once.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "core/image_library.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  kivra::ImageLibraryScope library;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
