// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/image_formats.h"
#include "core/picture_header_sizes.h"
#include "core/picture_loader.h"
#include "core/xml_ini_file.h"
#include "oversized_headers.h"
#include "test_support.h"

namespace kivra {
namespace {

using test::WriteFileBytes;

// Each test starts and ends with the process-wide active limits at their defaults, so a test that
// tightens them cannot leak into the next one.
class PictureLimitsTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    test::TempDirTest::SetUp();
    SetActivePictureLimits(DefaultPictureLimits());
  }
  void TearDown() override {
    SetActivePictureLimits(DefaultPictureLimits());
    test::TempDirTest::TearDown();
  }
  // Writes the bytes under the temporary directory and returns the full path, so the result can go
  // straight to the loaders.
  std::string Write(const std::string& name, const std::string& bytes) {
    WriteFileBytes(Path(name), bytes);
    return Path(name);
  }
  // A real 20 x 10 picture.
  std::string SmallPng() {
    // 20 x 10 at 24 bits: 200 pixels, which the limit tests below count.
    FIBITMAP* dib = FreeImage_Allocate(20, 10, 24);
    const std::string path = Path("small.png");
    FreeImage_Save(FIF_PNG, dib, path.c_str(), 0);
    FreeImage_Unload(dib);
    return path;
  }
};

// Limits are {maxPixels, maxBytes}, and bytes are width x height x the bytes a pixel. 50 x 15 x 4
// = 3000 equals the byte limit and passes, so both limits are inclusive; 100 x 10 = 1000 pixels
// passes at the pixel limit, while 101 x 10 fails it.
TEST(WithinPictureLimitsTest, CountsPixelsAndBytesWithoutOverflow) {
  const PictureLimits limits{1000, 3000};
  EXPECT_TRUE(WithinPictureLimits(50, 15, 4, limits));   // 750 pixels, 3000 bytes
  EXPECT_FALSE(WithinPictureLimits(50, 16, 4, limits));  // 3200 bytes
  EXPECT_TRUE(WithinPictureLimits(100, 10, 3, limits));
  EXPECT_FALSE(WithinPictureLimits(101, 10, 1, limits));
  // A product beyond 64 bits must be refused, not wrapped round to a small number that would pass.
  EXPECT_FALSE(WithinPictureLimits(INT64_MAX / 2, 4, 1, limits));
  EXPECT_FALSE(WithinPictureLimits(0x7fffffff, 0x7fffffff, 4, DefaultPictureLimits()));
  // A zero side gives zero pixels and zero bytes, which passes.
  EXPECT_TRUE(WithinPictureLimits(0, 5, 4, limits));  // nothing to allocate
  EXPECT_TRUE(WithinPictureLimits(6000, 4000, 4, DefaultPictureLimits()));
}

TEST_F(PictureLimitsTest, SettingsMayChangeTheDefaults) {
  const PictureLimits defaults = DefaultPictureLimits();
  // The default pixel cap is 40000 x 40000, that is 1.6 billion pixels.
  EXPECT_EQ(defaults.maxPixels, 40000LL * 40000);
  EXPECT_GT(defaults.maxBytes, 0);
  TXmlIniFile settings(Path("kivra.xml"), "UTF-8");
  // With no keys written, the defaults come back.
  EXPECT_EQ(ReadPictureLimits(settings).maxPixels, defaults.maxPixels);
  settings.WriteInteger("PictureLimits", "MaxPixels", 1000000);
  // MaxMegabytes is counted in units of 2^20 bytes: 64 becomes 67108864.
  settings.WriteInteger("PictureLimits", "MaxMegabytes", 64);
  EXPECT_EQ(ReadPictureLimits(settings).maxPixels, 1000000);
  EXPECT_EQ(ReadPictureLimits(settings).maxBytes, 64LL << 20);
  // A negative or non-numeric value falls back to the default instead of being used.
  settings.WriteString("PictureLimits", "MaxPixels", "-5");
  settings.WriteString("PictureLimits", "MaxMegabytes", "lots");
  EXPECT_EQ(ReadPictureLimits(settings).maxPixels, defaults.maxPixels);
  EXPECT_EQ(ReadPictureLimits(settings).maxBytes, defaults.maxBytes);
}

struct OversizedCase {
  const char* name;
  // Makes the whole file's bytes for one case.
  std::string (*bytes)();
};

class OversizedHeaderTable : public PictureLimitsTest,
                             public ::testing::WithParamInterface<OversizedCase> {};

// Each would have the library allocate gigabytes; the header is enough to refuse it.
TEST_P(OversizedHeaderTable, IsRefusedBeforeItsPixelsAreDecoded) {
  const std::string path = Write(GetParam().name, GetParam().bytes());
  // The format must be recognised first, or the refusal below could come from not knowing the file
  // at all.
  const int format = ReadableImageFormat(path);
  ASSERT_NE(format, FormatUnknown);
  // The refusal has to hold for the header check, for a plain load and for a load with a final
  // size.
  EXPECT_FALSE(MayDecodePicture(path, format));
  const Picture picture = LoadPicture(path);
  EXPECT_FALSE(picture.bitmap);
  EXPECT_FALSE(LoadPicture(path, LongestSide(100)).bitmap);
}

INSTANTIATE_TEST_SUITE_P(Headers, OversizedHeaderTable,
                         ::testing::Values(OversizedCase{"tall.bmp", test::OversizedBmp},
                                           OversizedCase{"wide.tif", test::OversizedTiff},
                                           OversizedCase{"huge.png", test::OversizedPng},
                                           OversizedCase{"huge.gif", test::OversizedGif},
                                           OversizedCase{"huge.ico", test::IconWithOversizedPage}),
                         [](const auto& info) {
                           // The test name is built from the file name with its dot replaced, so
                           // "tall.bmp" becomes "tall_bmp"; only the first dot is replaced.
                           std::string name = info.param.name;
                           name[name.find('.')] = '_';
                           return name;
                         });

TEST_F(PictureLimitsTest, APictureBeyondTheActiveLimitsIsNotLoaded) {
  const std::string path = SmallPng();
  ASSERT_TRUE(LoadPicture(path).bitmap);
  // 199 pixels is one short of the picture's 200, and it stays refused even when only a 4 x 4
  // result is asked for, so the stored size is what is checked.
  SetActivePictureLimits({199, std::int64_t{1} << 30});
  EXPECT_FALSE(LoadPicture(path).bitmap);
  EXPECT_FALSE(LoadPicture(path, FitIntoBox(4, 4)).bitmap);
  // 3 bytes a pixel for the decoded picture, 4 for the 32-bit copy beside it.
  SetActivePictureLimits({200, 1400});
  // 200 x (3 + 4) = 1400 bytes is exactly enough; one byte less refuses it.
  EXPECT_TRUE(LoadPicture(path).bitmap);
  SetActivePictureLimits({200, 1399});
  EXPECT_FALSE(LoadPicture(path).bitmap);
}

// The decoder holds every channel at its depth, whatever the library's header
// makes of them.
TEST_F(PictureLimitsTest, ChannelsAndTheirDepthCountBeforeAnyDecode) {
  using namespace test::oversized;
  const auto be16 = [](int v) { return std::string{char(v >> 8), char(v)}; };
  // PSD header: signature, version 1, six reserved bytes, the channel count, height 30, width 48,
  // the depth and mode 3, then three zero section lengths, raw compression and 100 bytes of data.
  const auto psd = [&](int channels, int depth) {
    return "8BPS" + be16(1) + std::string(6, '\0') + be16(channels) + Be32(30) + Be32(48) +
           be16(depth) + be16(3) + std::string(12, '\0') + be16(0) + std::string(100, '\0');
  };
  // With the default limits, 65283 channels are refused, and so is a depth of 12.
  EXPECT_FALSE(MayDecodePicture(Write("channels.psd", psd(65283, 8)), FIF_PSD));
  EXPECT_FALSE(MayDecodePicture(Write("depth.psd", psd(3, 12)), FIF_PSD));
  EXPECT_TRUE(MayDecodePicture(Write("rgb.psd", psd(3, 8)), FIF_PSD));
  // 48 x 30 pixels of 24 channels at 16 bits, and the 32-bit copy.
  SetActivePictureLimits({1 << 20, 48 * 30 * (24 * 2 + 4)});
  EXPECT_TRUE(MayDecodePicture(Write("many.psd", psd(24, 16)), FIF_PSD));
  SetActivePictureLimits({1 << 20, 48 * 30 * (24 * 2 + 4) - 1});
  EXPECT_FALSE(MayDecodePicture(Write("many.psd", psd(24, 16)), FIF_PSD));
}

struct SniffCase {
  const char* name;
  int format;
  std::string bytes;
  // The size the header alone must give, as {width, height}.
  TSize size;
};

// The formats whose library loaders cannot stop after the header.
TEST_F(PictureLimitsTest, HeadersWithoutAHeaderOnlyLoaderAreReadHere) {
  using namespace test::oversized;
  // The logical screen is 10 x 20 with a global palette of two entries; then a control extension
  // and one frame of 300 x 5. The expected {300, 20} takes the larger of screen and frame on each
  // side.
  const std::string gif = "GIF89a" + Le16(10) + Le16(20) + std::string{'\x80', 0, 0} +
                          std::string(6, '\0') + "\x21\xF9\x04" + std::string(5, '\0') + "\x2C" +
                          Le32(0) + Le16(300) + Le16(5) + std::string{0, 8, 1, 0, 0} + "\x3B";
  const auto be16 = [](int v) { return std::string{char(v >> 8), char(v)}; };
  const SniffCase cases[] = {
      {"gif with a global palette and a larger frame", FIF_GIF, gif, {300, 20}},
      {"wbmp", FIF_WBMP, std::string{0, 0, '\x83', '\x7F', '\x81', 0}, {511, 128}},
      {"xbm",
       FIF_XBM,
       "#define a_width 40000\n#define a_height 9\nstatic char a_bits[] = {",
       {40000, 9}},
      {"sgi",
       FIF_SGI,
       be16(474) + std::string{0, 1} + be16(2) + be16(700) + be16(60000),
       {700, 60000}},
      {"dds", FIF_DDS, "DDS " + Le32(124) + Le32(7) + Le32(50000) + Le32(70000), {70000, 50000}},
      {"mng", FIF_MNG, "\x8aMNG\r\n\x1a\n" + Be32(28) + "MHDR" + Be32(90000) + Be32(3), {90000, 3}},
  };
  // Every case goes to the same file name, overwriting the one before.
  for (const SniffCase& c : cases) {
    const std::string path = Write("sniffed", c.bytes);
    const std::optional<TSize> size = SniffedPictureSize(path, c.format);
    ASSERT_TRUE(size) << c.name;
    EXPECT_EQ(*size, c.size) << c.name;
  }
  // Four bytes are too few for a GIF header, so no size is given.
  EXPECT_FALSE(SniffedPictureSize(Write("short", "GIF8"), FIF_GIF));
}

// A bitmap page's header: its height counts the colour rows and the mask rows.
std::string IconBitmapHeader(std::int32_t width, std::int32_t height, std::uint16_t bits) {
  using namespace test::oversized;
  // A 40-byte info header: size, width, height, one plane and the bit count, then 24 zero bytes
  // for the fields left unused.
  return Le32(40) + Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + Le16(1) +
         Le16(bits) + std::string(24, '\0');
}

TEST_F(PictureLimitsTest, IconPagesAreCheckedOneByOne) {
  using namespace test::oversized;
  // Page 0 a bitmap of 16 x 16 (its height counts the mask rows too), page 1 the huge PNG.
  const std::string png = test::OversizedPng();
  const std::string bitmap = IconBitmapHeader(16, 32, 32);
  // A 16-byte directory entry: four zero bytes, one plane, 32 bits, then the page's data size and
  // offset.
  const auto entry = [](std::size_t size, std::size_t offset) {
    return std::string(4, '\0') + Le16(1) + Le16(32) + Le32(std::uint32_t(size)) +
           Le32(std::uint32_t(offset));
  };
  // The 6-byte header plus two 16-byte entries end at 38, where page 0's 40-byte header starts;
  // that header ends at 78, where the PNG begins.
  const std::string path = Write("two.ico", Le16(0) + Le16(1) + Le16(2) + entry(40, 38) +
                                                entry(png.size(), 78) + bitmap + png);
  const auto pages = IconPageSizes(path);
  ASSERT_EQ(pages.size(), 2u);
  // Page 0's height of 32 is halved for the mask rows, and the PNG page reports its own 65535 x
  // 65535.
  EXPECT_EQ(pages[0], (TSize{16, 16}));
  EXPECT_EQ(pages[1], (TSize{65535, 65535}));
  EXPECT_TRUE(MayDecodeIconPage(path, 0));
  EXPECT_FALSE(MayDecodeIconPage(path, 1));
}

TEST_F(PictureLimitsTest, AnIconPageWhoseHeaderLiesBeyondTheFileIsNotDecoded) {
  using namespace test::oversized;
  const std::string bitmap = IconBitmapHeader(16, 32, 32);
  const auto entry = [](std::uint32_t offset) {
    return std::string(4, '\0') + Le16(1) + Le16(32) + Le32(40) + Le32(offset);
  };
  const std::string path =
      Write("beyond.ico", Le16(0) + Le16(1) + Le16(2) + entry(38) + entry(0x260000) + bitmap);
  EXPECT_TRUE(MayDecodeIconPage(path, 0));
  EXPECT_FALSE(MayDecodeIconPage(path, 1));
  // A single-page icon whose only page lies beyond the file gives no bitmap on a plain load
  // either.
  EXPECT_FALSE(
      LoadPicture(Write("first-beyond.ico", Le16(0) + Le16(1) + Le16(1) + entry(0x260000) + bitmap))
          .bitmap);
}

TEST_F(PictureLimitsTest, AnIconPageTheLibraryWouldMisreadIsNotDecoded) {
  using namespace test::oversized;
  struct PageCase {
    const char* name;
    std::string header;
    bool decoded;
  };
  const std::vector<PageCase> cases = {
      {"32 bits", IconBitmapHeader(16, 32, 32), true},
      {"1 bit", IconBitmapHeader(16, 32, 1), true},
      // Read as rows of 19789 bits into a bitmap of 8.
      {"unknown depth", IconBitmapHeader(16, 32, 0x4d4d), false},
      {"no depth", IconBitmapHeader(16, 32, 0), false},
      {"negative height", IconBitmapHeader(16, -32, 32), false},
      {"negative width", IconBitmapHeader(-16, 32, 32), false},
  };
  for (const PageCase& c : cases) {
    // One entry ends at 22 (6 + 16), so the page's header starts there, followed by 1024 bytes of
    // 0xff as its pixels.
    const std::string entry = std::string(4, '\0') + Le16(1) + Le16(32) +
                              Le32(std::uint32_t(c.header.size() + 1024)) + Le32(22);
    const std::string path = Write(
        "page.ico", Le16(0) + Le16(1) + Le16(1) + entry + c.header + std::string(1024, '\xff'));
    // The header check and the actual load must agree for each case: either both decode it or both
    // refuse it.
    EXPECT_EQ(MayDecodeIconPage(path, 0), c.decoded) << c.name;
    EXPECT_EQ(bool(LoadPicture(path).bitmap), c.decoded) << c.name;
  }
}

}  // namespace
}  // namespace kivra
