// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_icons.h"

#include <QFile>

// Q_INIT_RESOURCE stands outside any namespace; calling it also keeps the
// pictures in the program when it is linked from a static library.
static void InitCommandIcons() { Q_INIT_RESOURCE(command_icons); }

namespace kivra {

namespace {

QIcon IconFromSizes(const QString& name, std::initializer_list<int> sizes) {
  static const bool ready = (InitCommandIcons(), true);
  Q_UNUSED(ready);
  QIcon icon;
  for (int size : sizes) {
    const QString file = QString(":/ui/icons/%1-%2.png").arg(name).arg(size);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

}  // namespace

QIcon CommandIcon(const QString& name) { return IconFromSizes(name, {16, 24, 32, 48}); }

QIcon ApplicationIcon() { return IconFromSizes("kivra", {16, 24, 32, 48, 64, 128, 256}); }

}  // namespace kivra
