// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/whole_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "core/encoded_picture.h"
#include "image_fixtures.h"
#include "test_support.h"

namespace kivra {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(KIVRA_TEST_PICTURES) + "/" + name;
}

std::string Encoded(FREE_IMAGE_FORMAT format, int flags) {
  const FiBitmap picture = test::MakeCornerBitmap(64, 48, qRgb(20, 120, 220), qRgb(250, 0, 0));
  return std::string(EncodedPicture::Encode(format, picture.get(), flags).Bytes());
}

std::string Cut(const std::string& bytes, int percent) {
  return bytes.substr(0, bytes.size() * std::size_t(percent) / 100);
}

// A photograph, a progressive JPEG of several scans and a PNG: whole, and
// cut anywhere, as a copy or a download that stopped leaves them.
TEST(WholePictureTest, AFileCutAnywhereDoesNotRunToItsEnd) {
  const struct {
    const char* name;
    std::string bytes;
    int format;
  } cases[] = {
      {"photograph", test::ReadFileBytes(Fixture("photo-friends.jpg")), FIF_JPEG},
      {"progressive", Encoded(FIF_JPEG, JPEG_PROGRESSIVE), FIF_JPEG},
      {"png", Encoded(FIF_PNG, 0), FIF_PNG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 100u);
    EXPECT_TRUE(RunsToItsEnd(c.bytes, c.format));
    EXPECT_TRUE(RunsToItsEnd(c.bytes + "camera's trailer", c.format));
    for (const int percent : {5, 50, 99}) {
      SCOPED_TRACE(percent);
      EXPECT_FALSE(RunsToItsEnd(Cut(c.bytes, percent), c.format));
    }
    EXPECT_FALSE(RunsToItsEnd(c.bytes.substr(0, c.bytes.size() - 1), c.format));
  }
}

std::string JpegOf(const std::string& scanData) {
  const std::string start("\xFF\xD8", 2);
  const std::string frame("\xFF\xC0\x00\x0B\x08\x00\x01\x00\x01\x01\x01\x11\x00", 13);
  const std::string scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
  return start + frame + scan + scanData + std::string("\xFF\xD9", 2);
}

// The walk's own rules, on segments laid out by hand.
TEST(WholePictureTest, JpegMarkersInsideAScanAndOutOfPlace) {
  const struct {
    const char* name;
    std::string bytes;
    bool whole;
  } cases[] = {
      {"stuffed zero and restarts", JpegOf(std::string("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xD7", 9)),
       true},
      {"fill before the end", JpegOf(std::string("\x12\xFF\xFF", 3)), true},
      {"no scan", std::string("\xFF\xD8\xFF\xD9", 4), false},
      {"scan before any frame",
       std::string("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x12\xFF\xD9", 15), false},
      {"segment longer than the file", std::string("\xFF\xD8\xFF\xE1\x7F\xFF\x00", 7), false},
      {"bytes between segments", std::string("\xFF\xD8\x00", 3) + JpegOf("").substr(2), false},
      {"no start of image", JpegOf("").substr(2), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunsToItsEnd(c.bytes, FIF_JPEG), c.whole);
  }
}

// Formats without a walk, and the wrong format for the bytes, are left to a decode.
TEST(WholePictureTest, OtherFormatsAreLeftToTheDecoder) {
  EXPECT_FALSE(RunsToItsEnd(Encoded(FIF_BMP, 0), FIF_BMP));
  EXPECT_FALSE(RunsToItsEnd(Encoded(FIF_PNG, 0), FIF_JPEG));
  EXPECT_FALSE(RunsToItsEnd(Encoded(FIF_JPEG, 0), FIF_PNG));
}

class CopyableAsStoredTest : public test::TempDirTest {};

// Whole files pass, by their walk or by a decode; a cut one is refused, also
// where only the decoder can tell.
TEST_F(CopyableAsStoredTest, OnlyWholePicturesMayBeCopied) {
  const struct {
    const char* name;
    std::string bytes;
    int format;
    bool copyable;
  } cases[] = {
      {"photograph", test::ReadFileBytes(Fixture("photo-friends.jpg")), FIF_JPEG, true},
      {"photograph cut", Cut(test::ReadFileBytes(Fixture("photo-friends.jpg")), 50), FIF_JPEG,
       false},
      {"end of image lost", Encoded(FIF_JPEG, 0).substr(0, Encoded(FIF_JPEG, 0).size() - 2),
       FIF_JPEG, false},
      {"png cut", Cut(Encoded(FIF_PNG, 0), 90), FIF_PNG, false},
      {"bmp", Encoded(FIF_BMP, 0), FIF_BMP, true},
      {"bmp that is text", "BM and then some words", FIF_BMP, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(std::string(c.name) + ".picture");
    test::WriteFileBytes(path, c.bytes);
    EXPECT_EQ(CopyableAsStored(path, c.format), c.copyable);
  }
}

}  // namespace
}  // namespace kivra
