// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/jpeg_exif_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture_loader.h"
#include "test_support.h"

namespace kivra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian TIFF structures: a header, then directories given as
// (offset, entry count, entries as tag and value, following directory).
struct Entry {
  // Written with the LONG type and a count of one, so the value sits in the entry's own four
  // bytes; for the Exif, GPS and interoperability tags it is an offset into the block.
  std::uint16_t tag;
  std::uint32_t value;
};

// Writes the low size bytes of value at position at, lowest byte first, and grows the vector with
// zeros when it is too short; for example, Put(b, 4, 9000, 4) on the 8-byte header replaces the
// first-directory offset.
void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  if (bytes.size() < at + size) bytes.resize(at + size);
  for (int i = 0; i < size; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
}

// A directory is a 2-byte count, then 12 bytes per entry, then a 4-byte next offset, so one with n
// entries spans 2 + 12n + 4 bytes: at 8 with two entries it ends at 38.
void PutDirectory(Bytes& tiff, std::size_t at, std::uint16_t count,
                  const std::vector<Entry>& entries, std::uint32_t following) {
  Put(tiff, at, count, 2);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t entry = at + 2 + 12 * i;
    Put(tiff, entry, entries[i].tag, 2);
    Put(tiff, entry + 2, 4, 2);  // LONG
    Put(tiff, entry + 4, 1, 4);
    Put(tiff, entry + 8, entries[i].value, 4);
  }
  // The next offset goes after count entries, not after the entries given, so a count larger than
  // the list still leaves room only for what was written.
  Put(tiff, at + 2 + 12 * std::size_t(count), following, 4);
}

// Little-endian header whose first directory starts right after it, at 8; with no directory
// written the block is just these eight bytes.
Bytes Tiff() { return {'I', 'I', 42, 0, 8, 0, 0, 0}; }

TEST(JpegExifGuard, DirectoriesMustLieWithinTheBlock) {
  const struct {
    const char* name;
    Bytes tiff;
    bool fits;
  } cases[] = {
      {"one directory",
       [] {
         Bytes t = Tiff();
         PutDirectory(t, 8, 1, {{0x0112, 6}}, 0);
         return t;
       }(),
       true},
      {"Exif and GPS directories inside",
       [] {
         Bytes t = Tiff();
         // 8 + 2 + 24 + 4 = 38 and 38 + 18 = 56, so each directory starts where the one before
         // ends; the interoperability pointer reuses the empty directory at 56, and the block ends
         // at 62.
         PutDirectory(t, 8, 2, {{0x8769, 38}, {0x8825, 56}}, 0);
         PutDirectory(t, 38, 1, {{0xA005, 56}}, 0);
         PutDirectory(t, 56, 0, {}, 0);
         return t;
       }(),
       true},
      {"a directory naming itself as the next",
       [] {
         Bytes t = Tiff();
         // A loop back to itself is expected to count as fitting, and the check has to return for
         // the test to finish.
         PutDirectory(t, 8, 0, {}, 8);
         return t;
       }(),
       true},
      {"more entries than the block holds",
       [] {
         Bytes t = Tiff();
         PutDirectory(t, 8, 1, {{0x0112, 6}}, 0);
         // The count becomes 0xABAB while the block still ends after one entry.
         Put(t, 8, 0xABAB, 2);
         return t;
       }(),
       false},
      {"Exif directory beyond the block",
       [] {
         Bytes t = Tiff();
         PutDirectory(t, 8, 1, {{0x8769, 4000}}, 0);
         return t;
       }(),
       false},
      {"interoperability directory cut short",
       [] {
         Bytes t = Tiff();
         PutDirectory(t, 8, 1, {{0x8769, 26}}, 0);
         PutDirectory(t, 26, 1, {{0xA005, 44}}, 0);
         // The block ends at 46, while three entries and a next offset would reach 86.
         Put(t, 44, 3, 2);  // three entries, none there
         return t;
       }(),
       false},
      {"next directory beyond the block",
       [] {
         Bytes t = Tiff();
         PutDirectory(t, 8, 0, {}, 70000);
         return t;
       }(),
       false},
      {"first directory beyond the block",
       [] {
         Bytes t = Tiff();
         // Only the header's offset changes, so the block stays eight bytes long.
         Put(t, 4, 9000, 4);
         return t;
       }(),
       false},
      {"no TIFF header", Bytes{'X', 'X', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ExifDirectoriesFit(c.tiff), c.fits) << c.name;
}

class JpegExifGuardTest : public test::TempDirTest {};

// The turned fixture with a damaged Exif segment in front of its own, after
// the bytes of lead (which the decoder skips on its way to the segment).
std::string WithDamagedExifFirst(const std::string& photo, const std::string& lead) {
  // A one-entry directory at 8 gives a 26-byte block; its count is then raised so it claims far
  // more entries than follow.
  Bytes tiff = Tiff();
  PutDirectory(tiff, 8, 1, {{0x0112, 3}}, 0);
  Put(tiff, 8, 0xFFFF, 2);  // the library would read 786 KB beyond the block
  // An APP1 segment: marker, then a big-endian length counting its own two bytes, the six-byte
  // Exif identifier and the block, here 2 + 6 + 26 = 34.
  std::string segment = "\xFF\xE1";
  const std::size_t length = 2 + 6 + tiff.size();
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  segment += std::string("Exif\0\0", 6) + std::string(tiff.begin(), tiff.end());
  // Goes after the two start-of-image bytes, so the damaged segment comes before the photo's own
  // Exif segment.
  return photo.substr(0, 2) + lead + segment + photo.substr(2);
}

TEST_F(JpegExifGuardTest, PhotoWithADamagedExifSegmentLoadsUprightFromItsSoundOne) {
  const std::string fixture = std::string(KIVRA_TEST_PICTURES) + "/orientation-6.jpg";
  // The fixture itself has nothing to repair, which an empty result reports.
  EXPECT_TRUE(JpegWithoutDamagedExif(fixture).empty());
  const std::string original = test::ReadFileBytes(fixture);
  const struct {
    const char* name;
    std::string lead;
  } cases[] = {
      {"right after the start", ""},
      {"after stray bytes", std::string(54, '\xD7')},
      {"after fill bytes", "\xFF\xFF\xFF"},
      {"after a stuffed zero and a restart marker", std::string("\xFF\x00\xFF\xD3", 4)},
  };
  for (const auto& c : cases) {
    const std::string path = Path("damaged-exif.jpg");
    test::WriteFileBytes(path, WithDamagedExifFirst(original, c.lead));
    // Only the inserted segment is taken out; the lead bytes stay where they were.
    const Bytes repaired = JpegWithoutDamagedExif(path);
    EXPECT_EQ(std::string(repaired.begin(), repaired.end()),
              original.substr(0, 2) + c.lead + original.substr(2))
        << c.name;

    // The orientation has to come from the photo's own segment, which the damaged one no longer
    // hides.
    const PictureInfo info = ReadPictureInfo(path);
    EXPECT_EQ(info.orientation, Orientation::RightTop) << c.name;
    EXPECT_EQ(info.width, 64) << c.name;
    EXPECT_EQ(info.height, 48) << c.name;
    const Picture picture = LoadPicture(path);
    ASSERT_TRUE(picture.bitmap) << c.name;
    EXPECT_EQ(FreeImage_GetWidth(picture.bitmap.get()), 64u) << c.name;
    EXPECT_EQ(FreeImage_GetHeight(picture.bitmap.get()), 48u) << c.name;
  }
}

}  // namespace
}  // namespace kivra
