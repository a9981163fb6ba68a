// SPDX-License-Identifier: GPL-3.0-or-later
// Size-prefixed memory blocks.

#include "core/sized_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kivra {
namespace {

// Reads the four bytes just before the returned pointer, in host byte order, where the allocator
// keeps the block's size.
std::uint32_t Header(void* block) {
  std::uint32_t size = 0;
  std::memcpy(&size, static_cast<unsigned char*>(block) - 4, 4);
  return size;
}

TEST(SizedBlock, HeaderHoldsTheFullSizeAndZeroFillClearsTheBytes) {
  void* block = AllocSizedBlock(10, true);
  ASSERT_NE(block, nullptr);
  // The stored size counts the header itself: 10 requested bytes plus the 4 header bytes give 14.
  EXPECT_EQ(Header(block), 14u);
  const auto* bytes = static_cast<unsigned char*>(block);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], 0) << i;
  FreeSizedBlock(block);
  // FreeSizedBlock resets the caller's pointer to null, so the variable cannot be freed twice.
  EXPECT_EQ(block, nullptr);
}

TEST(SizedBlock, WithoutZeroFillTheBlockIsUsable) {
  void* block = AllocSizedBlock(100, false);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Header(block), 104u);
  std::memset(block, 0xAB, 100);
  FreeSizedBlock(block);
  EXPECT_EQ(block, nullptr);
}

TEST(SizedBlock, EmptyBlockAndFreeingNothing) {
  void* block = AllocSizedBlock(0, true);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Header(block), 4u);
  FreeSizedBlock(block);
  void* none = nullptr;
  // Freeing a null pointer does nothing and leaves it null.
  FreeSizedBlock(none);
  EXPECT_EQ(none, nullptr);
}

TEST(SizedBlock, SizeBeyondTheHeadersRangeGivesNone) {
  // 0xFFFFFFFF plus the 4 header bytes no longer fits a 32-bit header, so no block is returned.
  EXPECT_EQ(AllocSizedBlock(std::size_t{0xFFFFFFFF}, false), nullptr);
}

}  // namespace
}  // namespace kivra
