// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/zip_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <random>

#include "test_support.h"
#include "web/buffer_file_stream.h"
#include "zip_test_support.h"

namespace kivra {
namespace {

using test::ReadFileBytes;

// 2024-03-15 14:30:05: MS-DOS time 0x73C2, date 0x586F.
std::tm FixedTime() { return test::LocalTime(2024, 3, 15, 14, 30, 5); }

// Reads hex digit pairs separated by any spaces: " %2x" skips blanks and takes up to two digits,
// %n gives the characters used so the pointer can move on, and the loop ends where no digit is
// left.
std::string Hex(const char* text) {
  std::string bytes;
  unsigned value;
  int used;
  while (std::sscanf(text, " %2x%n", &value, &used) == 1) {
    bytes.push_back(static_cast<char>(value));
    text += used;
  }
  return bytes;
}

// zlib's crc32 printed as eight lowercase hex digits, the form the Python listing prints.
std::string Crc(const std::string& bytes) {
  char text[9];
  std::snprintf(text, sizeof text, "%08lx",
                crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
  return text;
}

// Photographs do not compress; text does. Both kinds, made the same every run.
std::string NoiseBytes(size_t size, unsigned seed) {
  // The seed fixes the bytes; each byte is the low eight bits of one generator output.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

class ZipFileTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Setting the clock before any entry is added makes every stamped date and time repeatable.
    zip.SetClock(FixedTime);
  }
  std::string Save() {
    zip.SaveArchiveFile(Path("a.zip"));
    return ReadFileBytes(Path("a.zip"));
  }
  void Add(const std::string& name, const std::string& content, uint32_t attributes = 0) {
    // The source path sits under a folder and is then renamed, so the stored name is the bare name
    // given.
    zip.AddEntry("/some/folder/" + name, attributes);
    zip.SetEntryName(zip.EntryCount() - 1, name);
    zip.SetEntryContent(zip.EntryCount() - 1, content);
  }

  TZipFile zip;
};

TEST_F(ZipFileTest, EmptyArchiveIsTheEndRecordAlone) {
  // 22 bytes: the end record's signature followed by zero counts, sizes and offset.
  EXPECT_EQ(Save(), Hex("50 4b 05 06  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 00 00"));
  EXPECT_EQ(test::UnzipTest(Path("a.zip")), 1);  // unzip's "empty zipfile" warning
}

TEST_F(ZipFileTest, OneEntryArchiveIsWrittenByteForByte) {
  // Attribute 0x20 reappears as the low byte of the external attributes in the central header.
  Add("abc.txt", "abc", 0x20);
  EXPECT_EQ(zip.FileHeader(0).Fields.Crc32, 0x352441C2u);
  // Offset 42 is the 30-byte fixed local header plus the 7-byte name plus 5 bytes of deflate data;
  // 53 is the 46-byte fixed central header plus the same name.
  const std::string expected =
      // local header, name, raw deflate data
      Hex("50 4b 03 04  14 00  00 00  08 00  c2 73 6f 58  c2 41 24 35  05 00 00 00"
          "03 00 00 00  07 00  00 00") +
      "abc.txt" + Hex("4b 4c 4a 06 00") +
      // central header, name
      Hex("50 4b 01 02  14 00  14 00  00 00  08 00  c2 73 6f 58  c2 41 24 35  05 00 00 00"
          "03 00 00 00  07 00  00 00  00 00  00 00  00 00  20 00 00 00  00 00 00 00") +
      "abc.txt" +
      // end record: one entry, directory of 53 bytes at offset 42
      Hex("50 4b 05 06  00 00 00 00  01 00 01 00  35 00 00 00  2a 00 00 00  00 00");
  EXPECT_EQ(Save(), expected);
}

TEST_F(ZipFileTest, EmptyContentIsTheEmptyFinalBlock) {
  Add("empty", "");
  const TLocalFile& local = zip.LocalFile(0);
  EXPECT_EQ(local.Fields.Crc32, 0u);
  EXPECT_EQ(local.Fields.UncompressedSize, 0u);
  // Empty input still yields deflate data, an empty final block of two bytes, so the compressed
  // size is 2 while the CRC and size are 0.
  EXPECT_EQ(local.Fields.CompressedSize, 2u);
  EXPECT_EQ(local.CompressedData, Hex("03 00"));
  Save();
  EXPECT_EQ(test::UnzipTest(Path("a.zip")), 0);
}

TEST_F(ZipFileTest, RenamedBeforeContentBothRecordsCarryTheName) {
  // AddEntry first stores the full source path as the name; renaming before the content is set
  // must update both the local and central records, with a 12-byte length.
  zip.AddEntry("/photos/2024/IMG_0001.JPG", 0);
  EXPECT_EQ(zip.FileHeader(0).Name, "/photos/2024/IMG_0001.JPG");
  zip.SetEntryName(0, "img_0001.jpg");
  zip.SetEntryContent(0, "x");
  EXPECT_EQ(zip.LocalFile(0).Name, "img_0001.jpg");
  EXPECT_EQ(zip.LocalFile(0).Fields.NameLength, 12);
  EXPECT_EQ(zip.FileHeader(0).Name, "img_0001.jpg");
  EXPECT_EQ(zip.FileHeader(0).Fields.NameLength, 12);
}

TEST_F(ZipFileTest, IndexOutsideTheEntriesRaisesAndChangesNothing) {
  Add("a", "abc");
  const std::string before = Save();
  // With one entry, -1 and 1 lie on either side of the valid range; SetEntryContent throws
  // std::out_of_range with a fixed message, and SetEntryName throws the same type.
  for (int index : {-1, 1}) {
    try {
      zip.SetEntryContent(index, "other");
      ADD_FAILURE() << "no error for index " << index;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Index out of range.");
    }
    EXPECT_THROW(zip.SetEntryName(index, "b"), std::out_of_range);
  }
  EXPECT_EQ(zip.EntryCount(), 1);
  // After the failed calls the saved bytes equal the earlier save, so nothing changed.
  EXPECT_EQ(Save(), before);
}

TEST_F(ZipFileTest, ArchiveInAMissingFolderRaisesTheCreateError) {
  try {
    // The folder does not exist, so creating the archive fails with a StreamError that names the
    // path and the system error.
    zip.SaveArchiveFile(Path("missing/a.zip"));
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_EQ(std::string(e.what()), "Can't create file " + Path("missing/a.zip") +
                                         "\rWindows error code: 2)\r(No such file or directory)");
  }
}

TEST_F(ZipFileTest, RealArchiveIsReadBackByOtherReaders) {
  const std::string photo = NoiseBytes(300000, 1);
  std::string notes;
  for (int i = 0; i < 3000; ++i) notes += "Day " + std::to_string(i % 7) + ": by the lake\r\n";
  Add("photo.jpg", photo);
  Add("notes.txt", notes);
  Add("empty.txt", "");
  // Names are not checked: both entries of the same name are written.
  Add("same.png", "first");
  // Two entries share a name; both are written and listed in order.
  Add("same.png", "second");
  Save();

  std::string output;
  EXPECT_EQ(test::UnzipTest(Path("a.zip"), &output), 0) << output;
  std::string listing;
  ASSERT_EQ(test::PythonListing(Path("a.zip"), listing), 0) << listing;
  EXPECT_EQ(listing, "photo.jpg 300000 " + Crc(photo) + "\n" +  //
                         "notes.txt " + std::to_string(notes.size()) + " " + Crc(notes) + "\n" +
                         "empty.txt 0 00000000\n" +              //
                         "same.png 5 " + Crc("first") + "\n" +   //
                         "same.png 6 " + Crc("second") + "\n" +  //
                         "entries 5\n");
  // The repeated text must shrink below a twentieth of its size.
  EXPECT_LT(zip.LocalFile(1).Fields.CompressedSize, notes.size() / 20);
}

struct EntryCountCase {
  int entries;
  bool zip64;
};

// Gives gtest a readable name for each parameter in its output.
void PrintTo(const EntryCountCase& c, std::ostream* out) { *out << c.entries << "_entries"; }

class ZipEntryCountTest : public ZipFileTest,
                          public ::testing::WithParamInterface<EntryCountCase> {};

// The 16-bit counts of the end record hold 65535; one more needs ZIP64 records.
TEST_P(ZipEntryCountTest, ManyEntriesAreReadBack) {
  // Each entry is named by its index and has empty content, so an entry named 65534 exists in both
  // cases.
  const auto [entries, zip64] = GetParam();
  for (int i = 0; i < entries; ++i) {
    zip.AddEntry(std::to_string(i), 0);
    zip.SetEntryContent(i, "");
  }
  const std::string bytes = Save();
  // Only the 65536-entry archive needs the ZIP64 end record.
  EXPECT_EQ(bytes.find(Hex("50 4b 06 06")) != std::string::npos, zip64);
  // The end record is 22 bytes, and its two 16-bit entry counts sit at its offsets 8 and 10, which
  // is 14 bytes from the end; they read 0xFFFF for 65535 as the true count and for 65536 as the
  // ZIP64 marker.
  EXPECT_EQ(bytes.substr(bytes.size() - 14, 4), Hex("ff ff ff ff"));  // both counts

  std::string output;
  EXPECT_EQ(test::UnzipTest(Path("a.zip"), &output), 0) << output.substr(0, 2000);
  std::string listing;
  ASSERT_EQ(test::PythonListing(Path("a.zip"), listing), 0) << listing.substr(0, 2000);
  EXPECT_NE(listing.find("\nentries " + std::to_string(entries) + "\n"), std::string::npos);
  // The last entry common to both sizes, with size 0 and CRC 0, must be read back.
  EXPECT_NE(listing.find("\n65534 0 00000000\n"), std::string::npos);
}

// The lambda names each case by its entry count.
INSTANTIATE_TEST_SUITE_P(Limits, ZipEntryCountTest,
                         ::testing::Values(EntryCountCase{65535, false},
                                           EntryCountCase{65536, true}),
                         [](const auto& info) { return std::to_string(info.param.entries); });

}  // namespace
}  // namespace kivra
