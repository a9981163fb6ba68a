// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/zip_archive_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <random>

#include "test_support.h"
#include "web/buffer_file_stream.h"
#include "web/zip_file.h"
#include "zip_test_support.h"

namespace kivra {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Both writers stamp entries from this clock, so archives made at different moments can be
// compared byte for byte.
std::tm FixedTime() { return test::LocalTime(2025, 12, 31, 23, 59, 59); }

// Several megabytes, partly noise and partly repeats, so the deflate stream
// spans many pieces of input and output.
std::string MixedBytes(size_t size) {
  // A fixed seed makes the bytes the same on every run; each round adds either 5000 random bytes
  // or a run of 3000 to 7999 copies of one lowercase letter, and the final resize cuts off the
  // last round's overshoot.
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < size) {
    if (random() % 2)
      for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(random()));
    else
      bytes += std::string(3000 + random() % 5000, static_cast<char>('a' + random() % 26));
  }
  bytes.resize(size);
  return bytes;
}

using ZipArchiveWriterTest = test::TempDirTest;

TEST_F(ZipArchiveWriterTest, GivesTheSameBytesAsTheArchiveInMemory) {
  // 3 MiB plus 17 bytes, so the size is not a multiple of any power-of-two piece length.
  const std::string big = MixedBytes(3 * 1024 * 1024 + 17);
  WriteFileBytes(Path("big.jpg"), big);
  WriteFileBytes(Path("zero.gif"), "");
  const std::pair<std::string, std::string> entries[] = {
      {"big.jpg", big}, {"note.txt", "hello, gallery"}, {"zero.gif", ""}};

  TZipFile memory;
  memory.SetClock(FixedTime);
  for (const auto& [name, content] : entries) {
    // TZipFile takes a source path and attributes, then has its stored name and content set by
    // index; entries go in the same order as the streamed writer's.
    memory.AddEntry(Path(name), 0);
    memory.SetEntryName(memory.EntryCount() - 1, name);
    memory.SetEntryContent(memory.EntryCount() - 1, content);
  }
  memory.SaveArchiveFile(Path("memory.zip"));

  // The streamed writer reads the big and empty files from disk and the note from a string, yet
  // must produce the same archive as the one built in memory.
  TZipArchiveWriter writer(Path("streamed.zip"));
  writer.SetClock(FixedTime);
  writer.AddFileEntry("big.jpg", Path("big.jpg"));
  writer.AddEntry("note.txt", "hello, gallery");
  writer.AddFileEntry("zero.gif", Path("zero.gif"));
  EXPECT_EQ(writer.EntryCount(), 3);
  writer.Finish();

  const std::string streamed = ReadFileBytes(Path("streamed.zip"));
  // The size check gives a readable failure; the full comparison goes through EXPECT_TRUE so a
  // mismatch does not print megabytes.
  EXPECT_EQ(streamed.size(), ReadFileBytes(Path("memory.zip")).size());
  EXPECT_TRUE(streamed == ReadFileBytes(Path("memory.zip")));
  std::string output;
  EXPECT_EQ(test::UnzipTest(Path("streamed.zip"), &output), 0) << output;
}

// Extractors without a guard of their own write an entry named ..\\x or
// ../x outside their target folder: both writers store plain names only.
TEST_F(ZipArchiveWriterTest, EntryNamesCannotLeaveTheTargetFolder) {
  // Backslash and slash separators, a bare "..", and an escape character; each entry holds the
  // single byte "x", so all entries share one CRC in the listing.
  const std::string hostile[] = {"..\\..\\tmp\\x.jpg", "../up.jpg", "..", "esc\x1b.jpg"};
  TZipFile memory;
  memory.SetClock(FixedTime);
  TZipArchiveWriter writer(Path("streamed.zip"));
  writer.SetClock(FixedTime);
  for (const std::string& name : hostile) {
    memory.AddEntry(Path("source"), 0);
    memory.SetEntryName(memory.EntryCount() - 1, name);
    memory.SetEntryContent(memory.EntryCount() - 1, "x");
    writer.AddEntry(name, "x");
  }
  memory.SaveArchiveFile(Path("memory.zip"));
  writer.Finish();

  const std::string expected =
      ".._.._tmp_x.jpg 1 8cdc1683\n.._up.jpg 1 8cdc1683\n__ 1 8cdc1683\nesc_.jpg 1 8cdc1683\n"
      "entries 4\n";
  // The same listing from both archives shows that both writers clean names the same way.
  for (const char* archive : {"memory.zip", "streamed.zip"}) {
    std::string listing;
    ASSERT_EQ(test::PythonListing(Path(archive), listing), 0) << listing;
    EXPECT_EQ(listing, expected) << archive;
  }
}

// The archive starts 4 GiB into a sparse file, so every offset needs 64 bits.
TEST_F(ZipArchiveWriterTest, OffsetsPastFourGigabytesGetZip64Records) {
  // Start is 4 GiB plus 10 bytes, so the first local header begins at 4294967306, past the 32-bit
  // limit.
  constexpr int64_t Start = (int64_t{4} << 30) + 10;
  {
    TBufferFileStream stream(Path("far.zip"), fmCreate, 65536);
    // Growing the file to Start and seeking to its end makes the writer append there; the space
    // before it is never written.
    stream.SetSize(Start);
    ASSERT_EQ(stream.Seek(0, TSeekOrigin::End), Start);
    TZipArchiveWriter writer(stream);
    writer.AddEntry("one.txt", "first picture");
    writer.AddEntry("two.txt", "");
    writer.Finish();
    // The stream is closed before the file is read back, so its buffered bytes are on disk.
    stream.CloseFile();
  }
  std::ifstream in(Path("far.zip"), std::ios::binary);
  // Reading from Start skips the blank region, so the signature search sees only the archive.
  in.seekg(Start);
  const std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The two signatures searched for belong to the ZIP64 end record and its locator.
  EXPECT_NE(tail.find("PK\x06\x06"), std::string::npos);
  EXPECT_NE(tail.find("PK\x06\x07"), std::string::npos);

  std::string output;
  EXPECT_EQ(test::UnzipTest(Path("far.zip"), &output), 0) << output;
  std::string listing;
  ASSERT_EQ(test::PythonListing(Path("far.zip"), listing), 0) << listing;
  EXPECT_EQ(listing, "one.txt 13 7027a049\ntwo.txt 0 00000000\nentries 2\n");
}

TEST_F(ZipArchiveWriterTest, UnreadableSourceRaisesAndLeavesNoBrokenArchive) {
  {
    TZipArchiveWriter writer(Path("a.zip"));
    writer.AddEntry("ok.txt", "fine");
    try {
      // A missing source makes AddFileEntry throw a StreamError whose message names the file and
      // the system error.
      writer.AddFileEntry("gone.jpg", Path("gone.jpg"));
      FAIL() << "no error";
    } catch (const StreamError& e) {
      EXPECT_EQ(std::string(e.what()), "Can't open file " + Path("gone.jpg") +
                                           "\rWindows error code: 2)\r(No such file or directory)");
    }
  }
  // When the writer leaves scope without Finish, after the failed entry, no a.zip is left on disk.
  EXPECT_FALSE(std::filesystem::exists(Path("a.zip")));
}

TEST_F(ZipArchiveWriterTest, FilesCompressedAheadOnAnotherThreadGiveTheSameBytes) {
  WriteFileBytes(Path("big.jpg"), MixedBytes(3 * 1024 * 1024 + 17));
  WriteFileBytes(Path("zero.gif"), "");
  {
    TZipArchiveWriter writer(Path("direct.zip"));
    writer.SetClock(FixedTime);
    writer.AddFileEntry("big.jpg", Path("big.jpg"));
    writer.AddFileEntry("zero.gif", Path("zero.gif"));
    writer.Finish();
  }
  // CompressFile is static and runs here on separate threads; AddCompressedEntry takes its result
  // later, and the archive must equal the one built by AddFileEntry.
  auto big = std::async(std::launch::async, TZipArchiveWriter::CompressFile, Path("big.jpg"));
  auto zero = std::async(std::launch::async, TZipArchiveWriter::CompressFile, Path("zero.gif"));
  TZipArchiveWriter writer(Path("ahead.zip"));
  writer.SetClock(FixedTime);
  writer.AddCompressedEntry("big.jpg", big.get());
  writer.AddCompressedEntry("zero.gif", zero.get());
  writer.Finish();
  EXPECT_TRUE(ReadFileBytes(Path("ahead.zip")) == ReadFileBytes(Path("direct.zip")));
  // The same from the bytes in memory, in one piece rather than the file's pieces.
  {
    TZipArchiveWriter fromMemory(Path("memory.zip"));
    fromMemory.SetClock(FixedTime);
    // CompressBytes deflates the whole content at once, where CompressFile reads the file in
    // pieces; the output must still match.
    fromMemory.AddCompressedEntry("big.jpg",
                                  TZipArchiveWriter::CompressBytes(ReadFileBytes(Path("big.jpg"))));
    fromMemory.AddCompressedEntry("zero.gif", TZipArchiveWriter::CompressBytes(""));
    fromMemory.Finish();
  }
  EXPECT_TRUE(ReadFileBytes(Path("memory.zip")) == ReadFileBytes(Path("direct.zip")));
  // CompressFile reports a missing file with the same StreamError type as AddFileEntry.
  EXPECT_THROW(TZipArchiveWriter::CompressFile(Path("gone.jpg")), StreamError);
}

}  // namespace
}  // namespace kivra
