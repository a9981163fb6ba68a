#include <QApplication>

#include "core/image_library.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kivra::ImageLibraryScope library;
  return 0;
}
