// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/free_names.h"

namespace kivra {

std::string TFreeNames::Next(const std::string& series, const NameOf& nameOf, const Taken& taken) {
  std::string candidate = nameOf(0);
  if (!taken(candidate)) return candidate;
  std::uint64_t& counter = next_.try_emplace(series, 1).first->second;
  // Kept at the name given out: taken by the next call once it is used, and
  // given again when it is not (its write failed), as a fresh search would.
  for (candidate = nameOf(counter); taken(candidate); candidate = nameOf(++counter)) {
  }
  return candidate;
}

}  // namespace kivra
