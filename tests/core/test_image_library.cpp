// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_library.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "core/image_formats.h"

namespace kivra {
namespace {

// The test program has started the library already, like every entry point does.
TEST(ImageLibraryTest, NestedStartAndStopKeepTheLibraryRunning) {
  const auto before = ExportFormats().size();
  ASSERT_GT(before, 0u);
  {
    ImageLibraryScope nested;
    EXPECT_EQ(ExportFormats().size(), before);
  }
  EXPECT_EQ(ExportFormats().size(), before);
  TExportFormat jpeg;
  EXPECT_TRUE(FindExportFormat(FormatJPEG, jpeg));
  EXPECT_TRUE(FreeImage_FIFSupportsReading(FIF_PNG));
}

}  // namespace
}  // namespace kivra
