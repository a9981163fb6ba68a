// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block whose first 4 bytes hold its full size (n + 4); callers see the
// address just behind that header.

#include <cstddef>

namespace kivra {

void* AllocSizedBlock(std::size_t n, bool zeroFill);
void FreeSizedBlock(void*& block);

}  // namespace kivra
