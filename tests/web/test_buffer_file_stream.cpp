// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/buffer_file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "test_support.h"

namespace kivra {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// The letters a to z repeat, so the byte at any offset is known: offset 27 holds 'b'.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

class BufferFileStreamTest : public test::TempDirTest {
 protected:
  uintmax_t SizeOnDisk(const std::string& name) { return std::filesystem::file_size(Path(name)); }
};

// Sizes are rounded up to whole 4096-byte pages with 4096 as the minimum: 0, 129 and 4096 all give
// 4096, while 4097 and 5000 give 8192.
TEST_F(BufferFileStreamTest, BufferSizeIsRoundedToWholePages) {
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 4096},    {128, 4096},  {129, 4096},
                                                 {4096, 4096}, {4097, 8192}, {5000, 8192}};
  for (const auto& [asked, used] : cases) {
    TBufferFileStream stream(Path("f"), fmCreate, asked);
    EXPECT_EQ(stream.BufferSize(), used) << asked;
  }
}

// One full buffer waits for the destructor; one byte more flushes it first.
TEST_F(BufferFileStreamTest, WritesReachTheDiskInWholeBuffers) {
  // Exactly 4096 bytes fill the buffer and nothing reaches the disk until the stream is destroyed;
  // byte 4097 flushes the first 4096, and byte 8193 flushes 8192. Position counts buffered bytes
  // as well.
  const std::pair<size_t, uintmax_t> cases[] = {{4096, 0}, {4097, 4096}, {8193, 8192}};
  for (const auto& [written, onDiskBeforeClose] : cases) {
    const std::string bytes = Pattern(written);
    auto stream = std::make_unique<TBufferFileStream>(Path("f"), fmCreate, 4096);
    for (char c : bytes) stream->Write(&c, 1);
    EXPECT_EQ(SizeOnDisk("f"), onDiskBeforeClose) << written;
    EXPECT_EQ(stream->Position(), static_cast<int64_t>(written));
    stream.reset();
    EXPECT_EQ(ReadFileBytes(Path("f")), bytes) << written;
  }
}

// Asking for 12000 bytes from a 10000-byte file returns 10000, and a read at the end returns 0;
// Seek(-3, End) lands on 9997, so asking for 10 returns 3.
TEST_F(BufferFileStreamTest, ReadsAcrossBuffersAndGivesNothingAtTheEnd) {
  const std::string bytes = Pattern(10000);
  WriteFileBytes(Path("f"), bytes);
  TBufferFileStream stream(Path("f"), fmOpenRead, 4096);
  EXPECT_EQ(stream.Size(), 10000);
  std::string read(12000, '\0');
  EXPECT_EQ(stream.Read(read.data(), 12000), 10000);
  read.resize(10000);
  EXPECT_EQ(read, bytes);
  char c;
  EXPECT_EQ(stream.Read(&c, 1), 0);
  stream.Seek(-3, TSeekOrigin::End);
  EXPECT_EQ(stream.Read(read.data(), 10), 3);
  EXPECT_EQ(read.substr(0, 3), bytes.substr(9997));
  EXPECT_EQ(stream.Read(&c, 1), 0);
}

// The first write replaces two bytes inside the data; the second starts at 9996, overwrites the
// last 4 bytes and grows the file by 5 to 10005. CloseFile flushes the buffer before the file is
// read back.
TEST_F(BufferFileStreamTest, OverwritingInsideAnExistingFileKeepsTheRest) {
  const std::string bytes = Pattern(10000);
  WriteFileBytes(Path("f"), bytes);
  {
    TBufferFileStream stream(Path("f"), fmOpenReadWrite, 4096);
    EXPECT_EQ(stream.Seek(5000, TSeekOrigin::Beginning), 5000);
    stream.WriteText("XY");
    EXPECT_EQ(stream.Seek(-4, TSeekOrigin::End), 9996);
    stream.WriteText("end+grown");
    stream.CloseFile();
  }
  std::string expected = bytes;
  expected.replace(5000, 2, "XY");
  expected.replace(9996, 4, "end+grown");
  EXPECT_EQ(ReadFileBytes(Path("f")), expected);
}

// Seek clamps its result to 0..size: 9000 from the beginning of a 5000-byte file gives 5000, and
// -6000 from there gives 0. An origin outside the enum raises StreamError.
TEST_F(BufferFileStreamTest, SeekStaysInsideTheFile) {
  WriteFileBytes(Path("f"), Pattern(5000));
  TBufferFileStream stream(Path("f"), fmOpenRead, 4096);
  EXPECT_EQ(stream.Seek(9000, TSeekOrigin::Beginning), 5000);
  EXPECT_EQ(stream.Seek(-6000, TSeekOrigin::Current), 0);
  EXPECT_EQ(stream.Seek(10, TSeekOrigin::Current), 10);
  EXPECT_EQ(stream.Seek(0, TSeekOrigin::Current), 10);
  try {
    stream.Seek(1, static_cast<TSeekOrigin>(3));
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_STREQ(e.what(), "Bad origin specified");
  }
}

// Shrinking to 100 pulls the position back to 100; growing to 9000 keeps the position at 100 and
// fills the new bytes with zeros.
TEST_F(BufferFileStreamTest, SetSizeCutsAndExtendsTheFile) {
  TBufferFileStream stream(Path("f"), fmCreate, 4096);
  stream.WriteText(Pattern(6000));
  stream.SetSize(100);
  EXPECT_EQ(stream.Position(), 100);
  EXPECT_EQ(SizeOnDisk("f"), 100u);
  stream.SetSize(9000);
  EXPECT_EQ(stream.Position(), 100);
  EXPECT_EQ(stream.Size(), 9000);
  stream.CloseFile();
  EXPECT_EQ(ReadFileBytes(Path("f")), Pattern(100) + std::string(8900, '\0'));
}

// WriteFormattedLine appends "\r\n", so formatting an empty string writes only the line break.
TEST_F(BufferFileStreamTest, FormattedWritesGiveTheirBytes) {
  {
    TBufferFileStream stream(Path("f"), fmCreate, 4096);
    stream.WriteText("<p>");
    stream.WriteFormatted("%s %d", "slide_", 7);
    stream.WriteFormattedLine("</p>");
    stream.WriteFormattedLine("%s", "");
  }
  EXPECT_EQ(ReadFileBytes(Path("f")), "<p>slide_ 7</p>\r\n\r\n");
}

// The working directory is switched to the temporary folder so the relative names resolve there,
// and it is restored at the end; the messages must carry the full path, with "./" removed.
TEST_F(BufferFileStreamTest, MissingFileOrFolderRaisesWithTheFullPath) {
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(Path(""));
  struct Case {
    const char* name;
    uint16_t mode;
    std::string text;
  } cases[] = {
      {"missing/index1.html", fmCreate, "Can't create file " + Path("missing/index1.html")},
      {"./none.html", fmOpenRead, "Can't open file " + Path("none.html")},
  };
  for (const Case& c : cases) {
    try {
      TBufferFileStream stream(c.name, c.mode, 4096);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const StreamError& e) {
      EXPECT_EQ(std::string(e.what()),
                c.text + "\rWindows error code: 2)\r(No such file or directory)");
    }
  }
  std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace kivra
