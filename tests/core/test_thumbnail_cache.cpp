// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/thumbnail_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <map>

#include "core/png_text_chunks.h"
#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

// The text chunks before the pixels, as the desktop's readers take them,
// and the kinds of every chunk in order.
struct PngChunks {
  // Only tEXt chunks before the first IDAT are kept; a repeated keyword keeps the later text.
  std::map<std::string, std::string> textBeforePixels;
  // Every chunk type in file order, IDAT and IEND included.
  std::vector<std::string> kinds;
};

// Skips the 8-byte PNG signature, then for each chunk reads a big-endian length, the 4-byte type
// and the data, and steps over 12 + length bytes (length, type, data, checksum). For example, IHDR
// at offset 8 with length 13 moves the walk to 33. It stops once fewer than 12 bytes remain, and
// checksums are not checked.
PngChunks ReadChunks(const std::string& png) {
  PngChunks chunks;
  bool pixelsSeen = false;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(png[at + i])); };
    const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    const std::string kind = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    chunks.kinds.push_back(kind);
    if (kind == "IDAT") pixelsSeen = true;
    if (kind == "tEXt" && !pixelsSeen) {
      // The keyword ends at the first zero byte and the text follows it.
      const auto zero = data.find('\0');
      chunks.textBeforePixels[data.substr(0, zero)] = data.substr(zero + 1);
    }
    at += 12 + length;
  }
  return chunks;
}

// RGBQUAD lists blue, green, red, alpha, so this fills blue 40, green 80, red 200, which later
// reads back as qRgb(200, 80, 40).
FiBitmap Solid(int width, int height, int bpp = 24) {
  FiBitmap dib(FreeImage_Allocate(width, height, bpp));
  RGBQUAD colour{40, 80, 200, 255};
  FreeImage_FillBackground(dib.get(), &colour);
  return dib;
}

class ThumbnailCacheTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Each test gets a cache inside its own temporary folder; the source path's space and '#' must
    // be escaped in its URI.
    cache_ = TThumbnailCache(Path("cache/thumbnails"));
    source_ = {Path("Holiday 2026/Beach #1.jpg"), 1765000000, 123456};
  }
  // Keeps only the permission bits; if stat fails, the zeroed struct gives 0.
  static mode_t Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
  }

  TThumbnailCache cache_{""};
  ThumbnailSource source_;
};

// Bytes outside the unreserved and listed sub-delimiter characters are percent-encoded, each UTF-8
// byte on its own (ü becomes %C3%BC), while '/' is kept.
TEST(ThumbnailNamesTest, UrisAndNamesAreTheDesktopsOwn) {
  const struct {
    const char* path;
    const char* uri;
  } cases[] = {
      {"/home/jens/photos/me.png", "file:///home/jens/photos/me.png"},
      {"/tmp/Photo One.jpg", "file:///tmp/Photo%20One.jpg"},
      {"/tmp/a#b%c;d?e.jpg", "file:///tmp/a%23b%25c%3Bd%3Fe.jpg"},
      {"/tmp/Grüße é.jpg", "file:///tmp/Gr%C3%BC%C3%9Fe%20%C3%A9.jpg"},
      {"/tmp/kept@&=+$,!~*'():_-.jpg", "file:///tmp/kept@&=+$,!~*'():_-.jpg"},
      {"/tmp/[x]{y}|^`<>\"\\.jpg", "file:///tmp/%5Bx%5D%7By%7D%7C%5E%60%3C%3E%22%5C.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(ThumbnailUri(c.path), c.uri) << c.path;
  // The standard's own example.
  EXPECT_EQ(ThumbnailFileName("file:///home/jens/photos/me.png"),
            "c6ee772d9e49320e97ec29a7eb5b1697.png");
}

TEST(ThumbnailNamesTest, FoldersBySizeAndTheCacheFromTheEnvironment) {
  // Sizes up to 128 go to the normal folder, and 129 and above to the large one.
  EXPECT_EQ(ThumbnailFolderFor(64), ThumbnailFolder::Normal);
  EXPECT_EQ(ThumbnailFolderFor(128), ThumbnailFolder::Normal);
  EXPECT_EQ(ThumbnailFolderFor(129), ThumbnailFolder::Large);
  const std::string saved = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  // An absolute XDG_CACHE_HOME gets "/thumbnails" appended; a relative one is ignored in favour of
  // HOME/.cache.
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  EXPECT_EQ(SharedThumbnailRoot(), "/somewhere/cache/thumbnails");
  setenv("XDG_CACHE_HOME", "relative/ignored", 1);
  EXPECT_EQ(SharedThumbnailRoot(), std::string(std::getenv("HOME")) + "/.cache/thumbnails");
  setenv("XDG_CACHE_HOME", saved.c_str(), 1);
}

TEST_F(ThumbnailCacheTest, WrittenThumbnailCarriesTheKeysAsPlainTextForEveryReader) {
  // The 4000 x 3000 pair is the original picture's size and goes into the width and height keys,
  // not the 128 x 96 of the thumbnail.
  ASSERT_TRUE(cache_.Write(source_, ThumbnailFolder::Normal, Solid(128, 96).get(), {4000, 3000}));
  const std::string file = cache_.FilePath(source_.path, ThumbnailFolder::Normal);
  EXPECT_EQ(fs::path(file).filename().string(), ThumbnailFileName(ThumbnailUri(source_.path)));
  // The thumbnail is readable by its owner alone, and both folders the write creates get 0700.
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(Mode(Path("cache/thumbnails")), 0700u);
  EXPECT_EQ(Mode(Path("cache/thumbnails/normal")), 0700u);

  const PngChunks chunks = ReadChunks(test::ReadFileBytes(file));
  const std::map<std::string, std::string> expected = {{"Thumb::URI", ThumbnailUri(source_.path)},
                                                       {"Thumb::MTime", "1765000000"},
                                                       {"Thumb::Size", "123456"},
                                                       {"Thumb::Image::Width", "4000"},
                                                       {"Thumb::Image::Height", "3000"},
                                                       {"Software", "Kivra for Linux"}};
  // An exact map match means no extra tEXt keys, and none placed after the pixels or stored
  // compressed.
  EXPECT_EQ(chunks.textBeforePixels, expected);
  ASSERT_FALSE(chunks.kinds.empty());
  // IHDR still comes first, so the text chunks were inserted after the header.
  EXPECT_EQ(chunks.kinds.front(), "IHDR");
  // A second reader finds the same, and intact pixels (the chunks' checksums hold).
  const QImage read(QString::fromStdString(file));
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.size(), QSize(128, 96));
  // Qt finds the key as well.
  EXPECT_EQ(read.text("Thumb::MTime"), "1765000000");
  // Red 200 and blue 40 here confirm that Solid's channel order came through.
  EXPECT_EQ(read.pixel(5, 5), qRgb(200, 80, 40));
}

TEST_F(ThumbnailCacheTest, OnlyACurrentThumbnailIsRead) {
  ASSERT_TRUE(cache_.Write(source_, ThumbnailFolder::Normal, Solid(100, 75).get(), {800, 600}));
  const FiBitmap current = cache_.Read(source_, ThumbnailFolder::Normal);
  ASSERT_TRUE(current);
  EXPECT_EQ(FreeImage_GetWidth(current.get()), 100u);

  ThumbnailSource touched = source_;
  touched.mtime += 1;
  // A change in either the modification time or the size makes the stored thumbnail stale, so Read
  // gives nothing.
  EXPECT_FALSE(cache_.Read(touched, ThumbnailFolder::Normal));
  ThumbnailSource grown = source_;
  grown.size += 1;
  EXPECT_FALSE(cache_.Read(grown, ThumbnailFolder::Normal));
  // Another picture's thumbnail under this one's name.
  ThumbnailSource other = source_;
  other.path = Path("other.jpg");
  ASSERT_TRUE(cache_.Write(other, ThumbnailFolder::Normal, Solid(10, 10).get(), {10, 10}));
  // The copied file's Thumb::URI names other.jpg, so Read refuses it even though the name, time
  // and size match.
  fs::copy_file(cache_.FilePath(other.path, ThumbnailFolder::Normal),
                cache_.FilePath(source_.path, ThumbnailFolder::Normal),
                fs::copy_options::overwrite_existing);
  EXPECT_FALSE(cache_.Read(source_, ThumbnailFolder::Normal));
}

// Qt's writer, which other desktops' thumbnailers use, stores a long URI
// compressed (zTXt) and keeps the alpha channel.
TEST_F(ThumbnailCacheTest, ReadsThumbnailsOfOtherWritersToo) {
  QImage made(120, 90, QImage::Format_ARGB32);
  // Half-transparent pixels make Qt write 32 bits, and Read must keep the alpha.
  made.fill(qRgba(10, 200, 30, 128));
  made.setText("Thumb::URI", QString::fromStdString(ThumbnailUri(source_.path)));
  made.setText("Thumb::MTime", QString::number(source_.mtime));
  const std::string file = cache_.FilePath(source_.path, ThumbnailFolder::Normal);
  fs::create_directories(fs::path(file).parent_path());
  ASSERT_TRUE(made.save(QString::fromStdString(file), "PNG"));
  const std::vector<std::string> kinds = ReadChunks(test::ReadFileBytes(file)).kinds;
  // Confirms Qt really compressed a key, so Read is tested on zTXt and not only on tEXt.
  ASSERT_NE(std::find(kinds.begin(), kinds.end(), "zTXt"), kinds.end());
  const FiBitmap read = cache_.Read(source_, ThumbnailFolder::Normal);
  ASSERT_TRUE(read);
  EXPECT_EQ(FreeImage_GetWidth(read.get()), 120u);
  EXPECT_EQ(FreeImage_GetBPP(read.get()), 32u);
}

TEST_F(ThumbnailCacheTest, ALargeThumbnailServesTheNormalSizeButNotTheOtherWay) {
  ASSERT_TRUE(cache_.Write(source_, ThumbnailFolder::Large, Solid(256, 192).get(), {800, 600}));
  // A normal-size request falls back to the large folder and returns the 256-wide picture as
  // stored.
  const FiBitmap found = cache_.Read(source_, ThumbnailFolder::Normal);
  ASSERT_TRUE(found);
  EXPECT_EQ(FreeImage_GetWidth(found.get()), 256u);

  ThumbnailSource small = source_;
  small.path = Path("small.jpg");
  ASSERT_TRUE(cache_.Write(small, ThumbnailFolder::Normal, Solid(128, 96).get(), {800, 600}));
  // A large-size request does not fall back to the normal folder.
  EXPECT_FALSE(cache_.Read(small, ThumbnailFolder::Large));
  // A normal thumbnail larger than the standard allows is no thumbnail.
  ASSERT_TRUE(cache_.Write(small, ThumbnailFolder::Normal, Solid(200, 150).get(), {800, 600}));
  // 200 pixels exceeds the 128 allowed for a normal thumbnail, so the file is refused even though
  // its keys match.
  EXPECT_FALSE(cache_.Read(small, ThumbnailFolder::Normal));
}

TEST_F(ThumbnailCacheTest, AFailedWriteIsHarmless) {
  // A plain file where the cache root's parent folder must be makes creating the folders fail.
  test::WriteFileBytes(Path("not-a-folder"), "x");
  const TThumbnailCache blocked(Path("not-a-folder/thumbnails"));
  EXPECT_FALSE(blocked.Write(source_, ThumbnailFolder::Normal, Solid(8, 8).get(), {8, 8}));
  EXPECT_FALSE(blocked.Read(source_, ThumbnailFolder::Normal));
  EXPECT_FALSE(cache_.Write(source_, ThumbnailFolder::Normal, nullptr, {8, 8}));
  // A null bitmap leaves no file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(cache_.FilePath(source_.path, ThumbnailFolder::Normal)));
}

TEST_F(ThumbnailCacheTest, KnowsWhatLiesInsideIt) {
  fs::create_directories(Path("cache/thumbnails/normal"));
  // A path reached through the link still counts as inside the cache.
  fs::create_directory_symlink(Path("cache/thumbnails"), Path("link"));
  EXPECT_TRUE(cache_.Holds(Path("cache/thumbnails/normal/x.png")));
  EXPECT_TRUE(cache_.Holds(Path("link/normal/x.png")));
  // The test compares whole path components: "thumbnails-old" begins with the same characters but
  // is not inside "thumbnails".
  EXPECT_FALSE(cache_.Holds(Path("cache/thumbnails-old/x.png")));
  EXPECT_FALSE(cache_.Holds(Path("pictures/x.png")));
}

// WithPngTextChunks returns an empty string for a wrong signature, an empty keyword, a keyword
// over 79 bytes or a zero byte in the text; 79 bytes and empty text are still accepted.
TEST(PngTextChunksTest, RefusesWhatIsNoPngAndKeysThePngCannotHold) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImage(2, 2, QImage::Format_RGB32).save(&buffer, "PNG");
  const std::string png = bytes.toStdString();
  // Only the first six bytes of the signature are replaced, so the chunks themselves stay intact.
  EXPECT_TRUE(WithPngTextChunks("GIF89a" + png.substr(6), {{"a", "b"}}).empty());
  EXPECT_TRUE(WithPngTextChunks(png, {{"", "b"}}).empty());
  EXPECT_TRUE(WithPngTextChunks(png, {{std::string(80, 'k'), "b"}}).empty());
  EXPECT_TRUE(WithPngTextChunks(png, {{"a", std::string("b\0c", 3)}}).empty());
  const std::string kept = WithPngTextChunks(png, {{std::string(79, 'k'), ""}});
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(ReadChunks(kept).textBeforePixels.count(std::string(79, 'k')), 1u);
}

}  // namespace
}  // namespace kivra
