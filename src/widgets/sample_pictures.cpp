// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/sample_pictures.h"

// Q_INIT_RESOURCE must stand outside any namespace; calling it also keeps the
// compiled-in pictures from being dropped when the static library is linked.
static void InitSamplePictures() { Q_INIT_RESOURCE(samples); }

namespace kivra {

namespace {

QImage LoadSample(const char* path) {
  InitSamplePictures();
  return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB888);
}

}  // namespace

QImage BatchSamplePicture() { return LoadSample(":/bitmap/sample128"); }

QImage ResampleSamplePicture() { return LoadSample(":/bitmap/12025"); }

}  // namespace kivra
