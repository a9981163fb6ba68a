#include "core/metadata.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/fi_bitmap.h"

namespace kivra {
namespace {

TEST(SetTextTagTest, TagReadsBackWithItsTerminatingZero) {
  FiBitmap dib(FreeImage_Allocate(8, 8, 24));
  const std::pair<FREE_IMAGE_MDMODEL, const char*> models[] = {
      {FIMD_COMMENTS, "Comment"}, {FIMD_EXIF_MAIN, "Artist"}, {FIMD_IPTC, "Caption-Abstract"}};
  for (const auto& [model, key] : models) {
    SCOPED_TRACE(key);
    SetTextTag(dib.get(), model, key, "Kivra page 1");
    FITAG* tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(model, dib.get(), key, &tag));
    EXPECT_STREQ(FreeImage_GetTagKey(tag), key);
    EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_ASCII);
    EXPECT_EQ(FreeImage_GetTagCount(tag), 13u);
    EXPECT_EQ(FreeImage_GetTagLength(tag), 13u);
    const char* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
    EXPECT_EQ(std::memcmp(value, "Kivra page 1", 13), 0);  // includes the zero
  }
  EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_COMMENTS, dib.get()), 1u);

  SetTextTag(nullptr, FIMD_COMMENTS, "Comment", "ignored");  // no image: nothing happens
}

}  // namespace
}  // namespace kivra
