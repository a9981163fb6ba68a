// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/zip_records.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "zip_test_support.h"

namespace kivra {
namespace {

using test::LocalTime;

TEST(ZipRecordsTest, EntryNamesArePlainFileNames) {
  // Separators, control characters including DEL, and the characters Windows refuses all become
  // underscores; a name of one or two dots becomes underscores, while three dots and UTF-8 bytes
  // are kept.
  const std::pair<std::string, std::string> cases[] = {
      {"img_0001.jpg", "img_0001.jpg"},
      {"..\\..\\tmp\\x.jpg", ".._.._tmp_x.jpg"},
      {"../../etc/x.jpg", ".._.._etc_x.jpg"},
      {"/abs.jpg", "_abs.jpg"},
      {"..", "__"},
      {".", "_"},
      {"...", "..."},
      {"bell\a esc\x1b[31m.jpg", "bell_ esc_[31m.jpg"},
      {"tab\tnew\nline\r\x7f.jpg", "tab_new_line__.jpg"},
      {"caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},
      // What Windows refuses in a name: "c:" would be taken for a drive.
      {"c:_windows_x.jpg", "c__windows_x.jpg"},
      {"a<b>c\"d|e?f*g.jpg", "a_b_c_d_e_f_g.jpg"},
  };
  for (const auto& [name, plain] : cases) EXPECT_EQ(ZipEntryName(name), plain) << name;
}

TEST(ZipRecordsTest, DosTimeKeepsTwoSecondStepsAndTheYears1980To2107) {
  // 1980-01-01 00:00:00 gives date (0 << 9) | (1 << 5) | 1 = 0x21 and time 0; seconds are stored
  // halved, so :05 and :04 give the same value, and years outside 1980 to 2107 give 0.
  struct Case {
    std::tm time;
    uint32_t dos;
  } cases[] = {
      {LocalTime(1980, 1, 1, 0, 0, 0), 0x00210000},
      {LocalTime(2024, 3, 15, 14, 30, 5), 0x586F73C2},
      {LocalTime(2024, 3, 15, 14, 30, 4), 0x586F73C2},
      {LocalTime(2107, 12, 31, 23, 59, 59), 0xFF9FBF7D},
      {LocalTime(1979, 12, 31, 23, 59, 59), 0},
      {LocalTime(2108, 1, 1, 0, 0, 0), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosDateTime(c.time), c.dos) << c.time.tm_year + 1900 << " " << c.time.tm_sec;
}

// Cuts width bytes starting at offset, to compare one header field.
std::string Field(const std::string& bytes, size_t offset, size_t width) {
  return bytes.substr(offset, width);
}

// Sizes and offsets that overflow 32 bits move into a ZIP64 extra field; what
// fits stays in place.
TEST(ZipRecordsTest, HugeEntriesCarryZip64Sizes) {
  TLocalFile local;
  TFileHeader header;
  InitEntryRecords(local, header, "movie.avi", 0, 0);
  const uint64_t big = (uint64_t{5} << 30) + 1;
  // The compressed size 0x80000000 fits in 32 bits, while the uncompressed size of 5 GiB plus 1
  // and the offset 0x100000000 do not.
  FillEntryRecords(local, header, 0, 0x12345678, 0x80000000, big);
  header.LocalHeaderOffset = 0x100000000;

  const std::string localBytes = LocalHeaderBytes(local, header.LocalHeaderOffset);
  EXPECT_EQ(Field(localBytes, 4, 2), std::string("\x2d\x00", 2));  // version 4.5
  // Both 32-bit size fields of the local header read 0xFFFFFFFF; its ZIP64 extra (id 1, 16 bytes)
  // holds the uncompressed and then the compressed size in 8 bytes each, since a local ZIP64 field
  // carries both.
  EXPECT_EQ(Field(localBytes, 18, 8), std::string(8, '\xff'));
  EXPECT_EQ(Field(localBytes, 28, 2), std::string("\x14\x00", 2));  // extra length 20
  EXPECT_EQ(localBytes.substr(30 + 9), std::string("\x01\x00\x10\x00"
                                                   "\x01\x00\x00\x40\x01\x00\x00\x00"
                                                   "\x00\x00\x00\x80\x00\x00\x00\x00",
                                                   20));

  const std::string central = FileHeaderBytes(header);
  EXPECT_EQ(Field(central, 4, 4), std::string("\x2d\x00\x2d\x00", 4));
  // The central header keeps the compressed size in place and marks only the uncompressed size;
  // its extra holds the uncompressed size and the local header offset, the two values that
  // overflowed.
  EXPECT_EQ(Field(central, 20, 8), std::string("\x00\x00\x00\x80\xff\xff\xff\xff", 8));
  EXPECT_EQ(Field(central, 30, 2), std::string("\x14\x00", 2));
  EXPECT_EQ(Field(central, 42, 4), std::string(4, '\xff'));
  EXPECT_EQ(central.substr(46 + 9), std::string("\x01\x00\x10\x00"
                                                "\x01\x00\x00\x40\x01\x00\x00\x00"
                                                "\x00\x00\x00\x00\x01\x00\x00\x00",
                                                20));
}

// A streamed entry's header is written before its data, so the choice is made
// from the content's size: only contents whose deflate data can reach 4 GiB.
TEST(ZipRecordsTest, LocalZip64SizesOnlyWhereDeflateCanReachFourGigabytes) {
  // 4000 MiB is 4194304000, below the cut, while 1000 bytes short of 0xFFFFFFFF already counts;
  // the gap leaves room for deflate output to grow past its input on data that does not compress.
  EXPECT_FALSE(LocalHeaderNeedsZip64(0));
  EXPECT_FALSE(LocalHeaderNeedsZip64(uint64_t{4000} << 20));
  EXPECT_TRUE(LocalHeaderNeedsZip64(0xFFFFFFFF));
  EXPECT_TRUE(LocalHeaderNeedsZip64(0xFFFFFFFF - 1000));
}

}  // namespace
}  // namespace kivra
