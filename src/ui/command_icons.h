// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the commands (16 pixels for menus, 48 for the toolbar) and
// the application's icon, compiled into the program.

#include <QIcon>
#include <QString>

namespace kivra {

QIcon CommandIcon(const QString& name);
QIcon ApplicationIcon();

}  // namespace kivra
