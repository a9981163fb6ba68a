// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sized_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kivra {

namespace {
constexpr std::size_t HeaderSize = sizeof(std::uint32_t);
}

void* AllocSizedBlock(std::size_t n, bool zeroFill) {
  // The header holds the full size in 32 bits; larger blocks cannot be described.
  if (n > UINT32_MAX - HeaderSize) return nullptr;
  const std::size_t full = n + HeaderSize;
  auto* block = static_cast<unsigned char*>(zeroFill ? std::calloc(1, full) : std::malloc(full));
  if (!block) return nullptr;
  const auto size = static_cast<std::uint32_t>(full);
  std::memcpy(block, &size, HeaderSize);
  return block + HeaderSize;
}

void FreeSizedBlock(void*& block) {
  if (!block) return;
  std::free(static_cast<unsigned char*>(block) - HeaderSize);
  block = nullptr;
}

}  // namespace kivra
