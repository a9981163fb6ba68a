// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/metadata.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/fi_bitmap.h"
#include "image_fixtures.h"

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
    // Count and length are both 13: the 12 characters of the text plus its terminating zero.
    EXPECT_EQ(FreeImage_GetTagCount(tag), 13u);
    EXPECT_EQ(FreeImage_GetTagLength(tag), 13u);
    const char* value = static_cast<const char*>(FreeImage_GetTagValue(tag));
    EXPECT_EQ(std::memcmp(value, "Kivra page 1", 13), 0);  // includes the zero
  }
  // Only one key went into the comments model, so the count shows the other models' tags stayed in
  // their own.
  EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_COMMENTS, dib.get()), 1u);

  // A null image is a no-op; reaching the end without a crash is the check.
  SetTextTag(nullptr, FIMD_COMMENTS, "Comment", "ignored");  // no image: nothing happens
}

TEST(RemoveTagTest, LeavesNoEmptyModelBehind) {
  FiBitmap dib(FreeImage_Allocate(8, 8, 24));
  // A key of a model the picture does not have.
  RemoveTag(dib.get(), FIMD_COMMENTS, "OriginalJPEGWidth");
  EXPECT_FALSE(test::HasMetadataModel(dib.get(), FIMD_COMMENTS));

  // The last tag of a model, and one of two.
  SetTextTag(dib.get(), FIMD_COMMENTS, "OriginalJPEGWidth", "6000");
  SetTextTag(dib.get(), FIMD_EXIF_MAIN, "Artist", "a");
  SetTextTag(dib.get(), FIMD_EXIF_MAIN, "Copyright", "b");
  RemoveTag(dib.get(), FIMD_COMMENTS, "OriginalJPEGWidth");
  RemoveTag(dib.get(), FIMD_EXIF_MAIN, "Artist");
  EXPECT_FALSE(test::HasMetadataModel(dib.get(), FIMD_COMMENTS));
  ASSERT_TRUE(test::HasMetadataModel(dib.get(), FIMD_EXIF_MAIN));
  EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, dib.get()), 1u);
}

TEST(DropEmptyMetadataModelsTest, DropsEmptyModelsAndKeepsTags) {
  FiBitmap dib(FreeImage_Allocate(8, 8, 24));
  SetTextTag(dib.get(), FIMD_IPTC, "ObjectName", "page");
  // The library's own way of leaving an empty model.
  FreeImage_SetMetadata(FIMD_COMMENTS, dib.get(), "Comment", nullptr);
  FreeImage_SetMetadata(FIMD_XMP, dib.get(), "XMLPacket", nullptr);
  // Drops both empty models and leaves IPTC, which still has its tag.
  DropEmptyMetadataModels(dib.get());
  EXPECT_FALSE(test::HasMetadataModel(dib.get(), FIMD_COMMENTS));
  EXPECT_FALSE(test::HasMetadataModel(dib.get(), FIMD_XMP));
  EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_IPTC, dib.get()), 1u);
}

}  // namespace
}  // namespace kivra
