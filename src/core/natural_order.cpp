// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/natural_order.h"

#include <QLocale>

namespace kivra {

namespace {

// The C locale collates bytes and has no numeric mode; the neutral
// collation of English stands in for it.
QLocale CollationLocale() {
  const QLocale system = QLocale::system();
  return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

}  // namespace

TNaturalOrder::TNaturalOrder() : collator_(CollationLocale()) {
  collator_.setNumericMode(true);
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

}  // namespace kivra
