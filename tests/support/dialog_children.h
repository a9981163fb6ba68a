// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a dialog's controls by their object names in tests.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

namespace kivra::test {

template <class T = QWidget>
T* ChildOf(const QWidget& dialog, const QString& name) {
  T* child = dialog.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name.toStdString();
  return child;
}

}  // namespace kivra::test
