// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order file managers show names in: digits compared as numbers (pic2
// before pic10), letter case aside, by the collation of the user's locale.

#include <QCollator>
#include <QString>

namespace kivra {

class TNaturalOrder {
 public:
  TNaturalOrder();
  // Negative, zero or positive as a sorts before, with or after b.
  int Compare(const QString& a, const QString& b) const { return collator_.compare(a, b); }

 private:
  QCollator collator_;
};

}  // namespace kivra
