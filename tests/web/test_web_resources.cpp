// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_resources.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include "core/fi_bitmap.h"
#include "core/file_helpers.h"
#include "test_support.h"

namespace kivra {
namespace {

class WebResourcesTest : public test::TempDirTest {};

// Each button is an 8-bit RGBA PNG of its size: a solid picture on a
// transparent ground.
TEST_F(WebResourcesTest, ButtonsAreTransparentPngsOfTheirSize) {
  // Extracts one button under its own file name, loads it back, and checks format, depth and
  // square size; the pixel loop then counts fully transparent (alpha 0) and fully opaque (alpha
  // 255) pixels, and partly transparent edge pixels count as neither.
  auto check = [&](const TWebResourceFile& file, unsigned size) {
    SCOPED_TRACE(file.FileName);
    const std::string path = Path(file.FileName);
    // ExtractBinaryResource returns 0 on success.
    ASSERT_EQ(ExtractBinaryResource(path, file.Id), 0);
    ASSERT_EQ(FreeImage_GetFileType(path.c_str()), FIF_PNG);
    FiBitmap image(FreeImage_Load(FIF_PNG, path.c_str()));
    ASSERT_TRUE(image);
    EXPECT_EQ(FreeImage_GetBPP(image.get()), 32u);
    EXPECT_EQ(FreeImage_GetWidth(image.get()), size);
    EXPECT_EQ(FreeImage_GetHeight(image.get()), size);
    unsigned transparent = 0, opaque = 0;
    for (unsigned y = 0; y < size; ++y)
      for (unsigned x = 0; x < size; ++x) {
        RGBQUAD pixel{};
        FreeImage_GetPixelColor(image.get(), x, y, &pixel);
        transparent += pixel.rgbReserved == 0;
        opaque += pixel.rgbReserved == 255;
      }
    // For a 24-pixel button with 576 pixels this needs more than 115 transparent and more than 72
    // opaque; for 48 pixels (2304) it needs more than 460 and more than 288.
    EXPECT_GT(transparent, size * size / 5);
    EXPECT_GT(opaque, size * size / 8);
  };
  for (const TWebResourceFile& file : SmallButtonFiles) check(file, 24);
  for (const TWebResourceFile& file : LargeButtonFiles) check(file, 48);
}

TEST_F(WebResourcesTest, StyleSheetIsTheBuiltInText) {
  const std::string expected =
      "a\r\n{\r\n\tdisplay:block;\r\n\twidth:auto;\r\n\tline-height:14px;\r\n"
      "\tpadding-left:4px;\r\n\tpadding-right:4px;\r\n\ttext-decoration:none;\r\n"
      "\tcolor: #333333;\r\n}\r\n"
      "\r\n"
      "a:hover\r\n{\r\n\tcolor:#fff;\r\n\ttext-decoration:underline;\r\n"
      "\tbackground:#CCC;\r\n}\r\n"
      "\r\n\r\n"
      ".ArrowsBar \r\n{\r\n\tbackground-color: #99CCFF;\r\n}\r\n"
      "\r\n"
      "body\r\n{\r\n\tfont-family: Arial, Helvetica, sans-serif;\r\n\tfont-size: 12px;\r\n"
      "\tfont-style: normal;\r\n\tline-height: normal;\r\n\tfont-weight: normal;\r\n"
      "\tfont-variant: normal;\r\n\tcolor: #000000;\r\n\tbackground-color: #99FFFF;\r\n"
      "\tmargin-left: 0;\r\n\tmargin-top: 0;\r\n\tmargin-bottom: 0;\r\n\tmargin-right: 0;\r\n"
      "}\r\n";
  // The resource is written under StyleSheetFile.FileName, which the read below expects to be
  // "style.css".
  ASSERT_EQ(ExtractBinaryResource(Path(StyleSheetFile.FileName), StyleSheetFile.Id), 0);
  const std::string written = test::ReadFileBytes(Path("style.css"));
  // The size check gives a short failure before the long comparison; the expected text uses CRLF
  // line ends and tab indents.
  EXPECT_EQ(written.size(), 565u);
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace kivra
