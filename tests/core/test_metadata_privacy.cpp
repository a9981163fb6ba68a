// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/metadata_privacy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/metadata.h"
#include "core/picture_loader.h"
#include "metadata_keys.h"
#include "test_pictures.h"
#include "test_support.h"

namespace kivra {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;

using Edit = PublishableFile::Edit;

// Reads a test picture whole, so publishing works on bytes in memory.
std::string Fixture(const std::string& name) {
  return test::ReadFileBytes(std::string(KIVRA_TEST_PICTURES_DIR) + "/" + name);
}

// What a published picture keeps of the fixtures' metadata.
const std::vector<std::string> KeptKeys = {"Exif.Image.Make", "Exif.Image.Model",
                                           "Exif.Image.Artist", "Xmp.dc.title"};

// The picture decoded from bytes, for comparing pixels.
FiBitmap Decoded(const std::string& bytes) {
  // The memory API takes a non-const buffer, hence the casts; the format is detected from the
  // bytes themselves.
  FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          DWORD(bytes.size()));
  FiBitmap dib(FreeImage_LoadFromMemory(FreeImage_GetFileTypeFromMemory(memory, 0), memory, 0));
  FreeImage_CloseMemory(memory);
  return dib;
}

// False when either picture is missing or the sizes or depth differ; rows are compared over
// FreeImage_GetLine bytes, the pixel data without the row padding.
bool SamePixels(FIBITMAP* a, FIBITMAP* b) {
  if (!a || !b || FreeImage_GetWidth(a) != FreeImage_GetWidth(b) ||
      FreeImage_GetHeight(a) != FreeImage_GetHeight(b) ||
      FreeImage_GetBPP(a) != FreeImage_GetBPP(b))
    return false;
  const unsigned bytes = FreeImage_GetLine(a);
  for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
    if (std::memcmp(FreeImage_GetScanLine(a, int(y)), FreeImage_GetScanLine(b, int(y)), bytes))
      return false;
  return true;
}

// The parameter is a fixture name, one per format listed in the instantiation below.
class LocatedFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LocatedFileTest, LosesLocationSerialsAndOwnerAndNothingElse) {
  const std::string source = Fixture(GetParam());
  // Preconditions: the fixture carries the location in both Exif and XMP, so the test shows that
  // both get cleaned.
  ASSERT_THAT(test::PrivateKeysOf(source), Contains("Exif.GPSInfo.GPSLatitude"));
  ASSERT_THAT(test::PrivateKeysOf(source), Contains("Xmp.exif.GPSLatitude"));

  const PublishableFile published = PublishableFileOf(source, CameraLocation::Remove);
  ASSERT_EQ(published.edit, Edit::Edited);
  EXPECT_THAT(test::PrivateKeysOf(published.bytes), IsEmpty());
  EXPECT_THAT(test::MetadataKeysOf(published.bytes), IsSupersetOf(KeptKeys));
  FiBitmap before = Decoded(source), after = Decoded(published.bytes);
  // Equal decoded pixels show the edit changed only metadata.
  EXPECT_TRUE(SamePixels(before.get(), after.get()));
}

TEST_P(LocatedFileTest, KeptLocationStaysAndTheSerialsGoAllTheSame) {
  // Even with Keep the file is edited, since the serials and the owner go regardless.
  const PublishableFile published = PublishableFileOf(Fixture(GetParam()), CameraLocation::Keep);
  ASSERT_EQ(published.edit, Edit::Edited);
  const std::vector<std::string> keys = test::MetadataKeysOf(published.bytes);
  EXPECT_THAT(keys, IsSupersetOf({"Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLongitude",
                                  "Xmp.exif.GPSLatitude"}));
  EXPECT_THAT(keys, Not(Contains("Exif.Photo.BodySerialNumber")));
  EXPECT_THAT(keys, Not(Contains("Exif.Photo.CameraOwnerName")));
  EXPECT_THAT(keys, Not(Contains("Xmp.aux.SerialNumber")));
}

INSTANTIATE_TEST_SUITE_P(EveryFormatExiv2Writes, LocatedFileTest,
                         ::testing::Values("located.jpg", "located.png", "located.tif",
                                           "located.webp"));

TEST(PublishableFileTest, WhatTellsNothingGoesAsItIs) {
  for (const char* name : {"orientation-6.jpg", "orientation-1.tif", "quarters.heic"}) {
    SCOPED_TRACE(name);
    const PublishableFile published = PublishableFileOf(Fixture(name), CameraLocation::Remove);
    // Nothing to remove gives None together with empty bytes, not a copy of the source.
    EXPECT_EQ(published.edit, Edit::None);
    EXPECT_THAT(published.bytes, IsEmpty());
  }
  // Bytes that are no picture, or no bytes at all, also give None.
  EXPECT_EQ(PublishableFileOf("not a picture at all", CameraLocation::Remove).edit, Edit::None);
  EXPECT_EQ(PublishableFileOf("", CameraLocation::Remove).edit, Edit::None);
}

// A JPEG cut short behind its metadata: what Exiv2 reads of it must still go.
TEST(PublishableFileTest, DamagedFileIsNeverPublishedWithItsLocation) {
  const std::string source = Fixture("located.jpg");
  // Cut at 40 bytes, at 700, and halfway through the file.
  for (std::size_t size : {std::size_t(40), std::size_t(700), source.size() / 2}) {
    SCOPED_TRACE(size);
    const PublishableFile published =
        PublishableFileOf(source.substr(0, size), CameraLocation::Remove);
    // None is accepted only if the readable part of the cut file has no private key, and Edited
    // only with clean bytes; any other outcome passes without further checks.
    if (published.edit == Edit::None) {
      EXPECT_THAT(test::PrivateKeysOf(source.substr(0, size)), IsEmpty());
    } else if (published.edit == Edit::Edited) {
      EXPECT_THAT(test::PrivateKeysOf(published.bytes), IsEmpty());
    }
  }
}

// The keywords of a PNG file's text chunks, wherever they stand.
std::vector<std::string> PngTextKeywords(const std::string& png) {
  std::vector<std::string> keywords;
  // Starts after the 8-byte PNG signature; each chunk is a 4-byte big-endian length, a 4-byte
  // type, the data and a 4-byte CRC, hence the step of 12 + length; the loop stops once fewer than
  // 12 bytes remain.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(png[at + i])); };
    const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    const std::string type = png.substr(at + 4, 4);
    if (type == "tEXt" || type == "zTXt" || type == "iTXt")
      keywords.push_back(png.substr(at + 8, std::min(length, png.find('\0', at + 8) - at - 8)));
    at += 12 + length;
  }
  return keywords;
}

// Any keyword containing gps in any case counts, e.g. exif:GPSLatitude.
bool TellsALocation(const std::string& keyword) {
  std::string lower = keyword;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("gps") != std::string::npos;
}

// PNG files keep Exif and XMP in text chunks of several kinds: Exiv2 cleans
// the blocks (eXIf, XMP's iTXt, raw profiles as ImageMagick writes them) but
// copies ImageMagick's text copies of single fields as they are, so a file
// with those is not published at all.
TEST(PublishableFileTest, PngTextChunksTellNoLocation) {
  const struct {
    const char* name;
    Edit edit;
  } cases[] = {{"located.png", Edit::Edited},
               {"located-raw-exif.png", Edit::Edited},
               {"located-raw-app1.png", Edit::Edited},
               {"located-imagemagick.png", Edit::Impossible}};
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    const std::string source = Fixture(name);
    ASSERT_THAT(test::PrivateKeysOf(source), Contains("Exif.GPSInfo.GPSLatitude"));
    const PublishableFile published = PublishableFileOf(source, CameraLocation::Remove);
    // ImageMagick's per-field text copies can't be cleaned, so that file is Impossible and gets no
    // further checks.
    ASSERT_EQ(published.edit, edit);
    if (edit == Edit::Impossible) continue;
    EXPECT_THAT(test::PrivateKeysOf(published.bytes), IsEmpty());
    EXPECT_THAT(PngTextKeywords(published.bytes), Not(Contains(::testing::Truly(TellsALocation))));
    EXPECT_THAT(test::MetadataKeysOf(published.bytes), Contains("Exif.Image.Make"));
    FiBitmap before = Decoded(source), after = Decoded(published.bytes);
    EXPECT_TRUE(SamePixels(before.get(), after.get()));
  }
  // Its copies of the serial numbers stay when the location may.
  EXPECT_EQ(PublishableFileOf(Fixture("located-imagemagick.png"), CameraLocation::Keep).edit,
            Edit::Impossible);
}

// Text chunks that name no private field do not keep a file off the web.
TEST(PublishableFileTest, PngTextOfOtherFieldsStays) {
  FiBitmap dib(FreeImage_Allocate(8, 8, 24));
  // Every key gets the same value, so keys, not values, decide the outcome.
  for (const char* key : {"exif:Make", "Comment", "Software"})
    SetTextTag(dib.get(), FIMD_COMMENTS, key, "48.85");
  const EncodedPicture png = EncodedPicture::Encode(FIF_PNG, dib.get(), 0);
  ASSERT_TRUE(png);
  // None of these keys is private: there is nothing to do.
  EXPECT_EQ(PublishableFileOf(std::string(png.Bytes()), CameraLocation::Remove).edit, Edit::None);
  SetTextTag(dib.get(), FIMD_COMMENTS, "exif:GPSLatitude", "48.85");
  const EncodedPicture located = EncodedPicture::Encode(FIF_PNG, dib.get(), 0);
  // A location in plain text can't be edited out, so it is Impossible with Remove but needs no
  // edit with Keep.
  EXPECT_EQ(PublishableFileOf(std::string(located.Bytes()), CameraLocation::Remove).edit,
            Edit::Impossible);
  EXPECT_EQ(PublishableFileOf(std::string(located.Bytes()), CameraLocation::Keep).edit, Edit::None);
}

TEST(PublishableFileTest, HeifLocationIsSeenInTheDecodedPicture) {
  // Exiv2 finds no Exif in a HEIF file, and could not write one.
  const std::string path = std::string(KIVRA_TEST_PICTURES_DIR) + "/located.heic";
  // Either None or Impossible: the file's Exif can't be edited.
  EXPECT_NE(PublishableFileAt(path, CameraLocation::Remove).edit, Edit::Edited);
  const Picture located = LoadPicture(path);
  ASSERT_TRUE(located.bitmap);
  // The decoded bitmap still shows the location the file edit could not see.
  EXPECT_TRUE(CarriesPrivateFields(located.bitmap.get(), CameraLocation::Remove));
  const Picture plain = LoadPicture(std::string(KIVRA_TEST_PICTURES_DIR) + "/quarters-turned.heic");
  EXPECT_FALSE(CarriesPrivateFields(plain.bitmap.get(), CameraLocation::Remove));
}

// Whatever a writer keeps of a decoded picture's metadata carries nothing
// private once the fields are out; the rest of the metadata stays.
TEST(RemovePrivateFieldsTest, NoWriterPutsThemBack) {
  const std::string path = std::string(KIVRA_TEST_PICTURES_DIR) + "/located.jpg";
  // Each writer keeps a different part of the decoded metadata, so each one is checked.
  for (FREE_IMAGE_FORMAT format : {FIF_JPEG, FIF_PNG, FIF_TIFF, FIF_WEBP}) {
    SCOPED_TRACE(FreeImage_GetFormatFromFIF(format));
    // Reloaded each round, since RemovePrivateFields changes the bitmap in place.
    Picture picture = LoadPicture(path);
    ASSERT_TRUE(picture.bitmap);
    EXPECT_TRUE(CarriesPrivateFields(picture.bitmap.get(), CameraLocation::Remove));
    const EncodedPicture before = EncodedPicture::Encode(format, picture.bitmap.get(), 0);
    RemovePrivateFields(picture.bitmap.get(), CameraLocation::Remove);
    EXPECT_FALSE(CarriesPrivateFields(picture.bitmap.get(), CameraLocation::Remove));
    const EncodedPicture after = EncodedPicture::Encode(format, picture.bitmap.get(), 0);
    ASSERT_TRUE(after);
    const std::string bytes(after.Bytes());
    // The earlier encoding shows this writer does write private keys when they are there, so the
    // clean result means something.
    EXPECT_THAT(test::PrivateKeysOf(std::string(before.Bytes())), Not(IsEmpty()));
    EXPECT_THAT(test::PrivateKeysOf(bytes), IsEmpty());
    EXPECT_THAT(test::MetadataKeysOf(bytes), Contains("Xmp.dc.title"));
    // These two write the Exif block as it was read.
    if (format == FIF_JPEG || format == FIF_WEBP) {
      EXPECT_THAT(test::MetadataKeysOf(bytes), IsSupersetOf(KeptKeys));
    }
  }
}

TEST(RemovePrivateFieldsTest, KeptLocationStaysInTheRawExif) {
  Picture picture = LoadPicture(std::string(KIVRA_TEST_PICTURES_DIR) + "/located.jpg");
  // Keep removes only the serials and the owner, after which the bitmap counts as clean for Keep.
  RemovePrivateFields(picture.bitmap.get(), CameraLocation::Keep);
  EXPECT_FALSE(CarriesPrivateFields(picture.bitmap.get(), CameraLocation::Keep));
  const EncodedPicture jpeg = EncodedPicture::Encode(FIF_JPEG, picture.bitmap.get(), 0);
  const std::vector<std::string> keys = test::MetadataKeysOf(std::string(jpeg.Bytes()));
  // The location survives the JPEG writer while the serial number does not.
  EXPECT_THAT(keys, Contains("Exif.GPSInfo.GPSLatitude"));
  EXPECT_THAT(keys, Not(Contains("Exif.Photo.BodySerialNumber")));
}

// PNG text chunks come back as comments, and the PNG writer writes them all.
TEST(RemovePrivateFieldsTest, CommentsThatCopyTheFieldsGo) {
  FiBitmap dib(FreeImage_Allocate(8, 8, 24));
  // Copies of the location and serial fields under several prefixes and as raw profiles, plus two
  // harmless keys.
  for (const char* key :
       {"exif:GPSLatitude", "xmp:GPSLongitude", "exif:BodySerialNumber", "aux:SerialNumber",
        "Raw profile type exif", "Raw profile type xmp", "Comment", "exif:Make"})
    SetTextTag(dib.get(), FIMD_COMMENTS, key, "48.85");
  RemovePrivateFields(dib.get(), CameraLocation::Remove);
  std::vector<std::string> left;
  FITAG* tag = nullptr;
  // FindFirst already yields the first tag, hence the do-while; the handle is closed only if one
  // was opened.
  FIMETADATA* walk = FreeImage_FindFirstMetadata(FIMD_COMMENTS, dib.get(), &tag);
  if (walk) {
    do left.emplace_back(FreeImage_GetTagKey(tag));
    while (FreeImage_FindNextMetadata(walk, &tag));
    FreeImage_FindCloseMetadata(walk);
  }
  // Only the two harmless keys remain, in any order.
  EXPECT_THAT(left, ::testing::UnorderedElementsAre("Comment", "exif:Make"));
}

}  // namespace
}  // namespace kivra
