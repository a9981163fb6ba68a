// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_formats.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QImage>
#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>

#include "core/fi_bitmap.h"
#include "core/image_drawing.h"
#include "image_fixtures.h"
#include "test_support.h"

namespace kivra {
namespace {

class ImageFormatsTest : public test::TempDirTest {
 protected:
  // Bytes of a 64 x 64 noisy picture in the format, so that the encoded data
  // is large enough to cut in the middle.
  std::string EncodedPicture(FREE_IMAGE_FORMAT fif) {
    // Random bytes barely compress, so the encoded file is large; the fixed seed makes every run
    // produce the same bytes.
    FiBitmap dib(FreeImage_Allocate(64, 64, 24));
    std::mt19937 random(7);
    for (unsigned y = 0; y < 64; ++y) {
      BYTE* row = FreeImage_GetScanLine(dib.get(), y);
      // 64 pixels of 3 bytes each: the pixel bytes of one 24-bit row.
      for (unsigned i = 0; i < 64 * 3; ++i) row[i] = static_cast<BYTE>(random());
    }
    std::string path = Path("encoded");
    EXPECT_TRUE(test::SaveBitmap(dib, fif, path));
    return test::ReadFileBytes(path);
  }
};

TEST_F(ImageFormatsTest, ContentWinsOverName) {
  // PNG bytes under a .jpg name: the format comes from the content, and loading as PNG succeeds.
  std::string path = Path("photo.jpg");
  ASSERT_TRUE(test::SaveBitmap(test::MakePatternBitmap(24), FIF_PNG, path));
  EXPECT_EQ(ReadableImageFormat(path), FormatPNG);
  EXPECT_TRUE(IsReadableImage(path));
  FiBitmap loaded(FreeImage_Load(FIF_PNG, path.c_str(), 0));
  EXPECT_TRUE(loaded);
}

TEST_F(ImageFormatsTest, NameDecidesWhenTheContentIsUnknown) {
  // The .bmp name alone makes the file count as readable, though the bytes are not a picture and
  // the load then fails.
  test::WriteFileBytes(Path("x.bmp"), "not a picture at all");
  EXPECT_EQ(ReadableImageFormat(Path("x.bmp")), FormatBMP);
  EXPECT_TRUE(IsReadableImage(Path("x.bmp")));
  FiBitmap loaded(FreeImage_Load(FIF_BMP, Path("x.bmp").c_str(), 0));
  EXPECT_FALSE(loaded);

  test::WriteFileBytes(Path("notes.txt"), "not a picture at all");
  EXPECT_EQ(ReadableImageFormat(Path("notes.txt")), FormatUnknown);
  EXPECT_FALSE(IsReadableImage(Path("notes.txt")));

  // A missing file passes by its name alone; the load fails later.
  EXPECT_EQ(ReadableImageFormat(Path("missing.gif")), FormatGIF);
  // A missing file with an unknown extension has nothing to decide by.
  EXPECT_EQ(ReadableImageFormat(Path("missing.xyz")), FormatUnknown);
}

TEST_F(ImageFormatsTest, BadFilesFailWithoutCrashing) {
  std::string jpeg = EncodedPicture(FIF_JPEG);
  std::string png = EncodedPicture(FIF_PNG);
  // 4096 random bytes from a fixed seed, named .jpg below, so only the name can give a format.
  std::string noise(4096, '\0');
  std::mt19937 random(42);
  for (char& c : noise) c = static_cast<char>(random());

  // When folder is set a directory is made under the name instead of a file; tile is what
  // TileImage must report.
  struct BadFile {
    const char* name;
    std::string bytes;
    bool folder;
    int format;  // what the readable test says (by content, else by name)
    TileResult tile;
  };
  // Empty and cut files still count as readable by name or content; a folder named .png counts as
  // unknown; only the file that is never written gives Missing rather than NotLoadable.
  const BadFile cases[] = {
      {"empty.png", "", false, FormatPNG, TileResult::NotLoadable},
      {"truncated.jpg", jpeg.substr(0, 100), false, FormatJPEG, TileResult::NotLoadable},
      {"truncated.png", png.substr(0, png.size() / 2), false, FormatPNG, TileResult::NotLoadable},
      {"random.jpg", noise, false, FormatJPEG, TileResult::NotLoadable},
      {"x.png", "", true, FormatUnknown, TileResult::NotLoadable},
      {"gone.png", "", false, FormatPNG, TileResult::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Path(c.name);
    if (c.folder)
      std::filesystem::create_directory(path);
    else if (c.tile != TileResult::Missing)
      test::WriteFileBytes(path, c.bytes);

    EXPECT_EQ(ReadableImageFormat(path), c.format);
    EXPECT_EQ(IsReadableImage(path), c.format != FormatUnknown);
    // Loading with whatever format the readable test chose must fail in every case, the folder's
    // unknown format included.
    FiBitmap loaded(
        FreeImage_Load(static_cast<FREE_IMAGE_FORMAT>(ReadableImageFormat(path)), path.c_str(), 0));
    EXPECT_FALSE(loaded);

    QImage surface(50, 40, QImage::Format_RGB888);
    surface.fill(Qt::white);
    const QImage before = surface.copy();
    // Each bad file leaves the surface untouched; only the result code tells a missing file from
    // one that cannot be loaded.
    EXPECT_EQ(TileImage(surface, {0, 0, 50, 40}, path), c.tile);
    EXPECT_EQ(surface, before);
  }
}

// Each of these ids is in the table with its usual lower-case extension and the library's own
// description.
TEST(ExportFormatsTest, FindsTheUsualFormatsById) {
  const std::pair<int, const char*> cases[] = {
      {FormatBMP, "bmp"},  {FormatJPEG, "jpg"}, {FormatPNG, "png"},   {FormatTARGA, "tga"},
      {FormatTIFF, "tif"}, {FormatGIF, "gif"},  {FormatWEBP, "webp"},
  };
  for (const auto& [id, extension] : cases) {
    TExportFormat entry;
    ASSERT_TRUE(FindExportFormat(id, entry)) << id;
    EXPECT_EQ(entry.id, id);
    EXPECT_EQ(entry.Extension(), extension);
    EXPECT_EQ(entry.Description(), FreeImage_GetFIFDescription(FREE_IMAGE_FORMAT(id)));
  }
}

TEST(ExportFormatsTest, RefusesIdsTheLibraryCannotWriteAt8Bits) {
  // The first id the library cannot write at 8 bits; the test needs at least one to exist.
  int notWritable = -1;
  for (int id = 0; id < FreeImage_GetFIFCount() && notWritable < 0; ++id)
    if (!FreeImage_FIFSupportsExportBPP(FREE_IMAGE_FORMAT(id), 8)) notWritable = id;
  ASSERT_GE(notWritable, 0);
  TExportFormat entry;
  EXPECT_FALSE(FindExportFormat(notWritable, entry));
  // Ids below zero or at the library's format count are outside every table and refused.
  EXPECT_FALSE(FindExportFormat(-1, entry));
  EXPECT_FALSE(FindExportFormat(FreeImage_GetFIFCount(), entry));
}

// The library's JPEG-XR writer refuses every picture: it is not offered.
// WebP, written at 24 and 32 bits, is.
TEST(ExportFormatsTest, ListHoldsEveryFormatWritableAt8BitsThatWritesInIdOrder) {
  // Every format writable at 8 bits is found except JPEG-XR; entries rise strictly by id, so no id
  // appears twice; descriptions are cut to 32 characters and extensions are at most 5 lower-case
  // characters.
  const auto& table = ExportFormats();
  for (int id = 0; id < FreeImage_GetFIFCount(); ++id) {
    if (!FreeImage_FIFSupportsExportBPP(FREE_IMAGE_FORMAT(id), 8)) continue;
    TExportFormat entry;
    EXPECT_EQ(FindExportFormat(id, entry), id != FIF_JXR) << id;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& entry = table[i];
    SCOPED_TRACE(entry.id);
    EXPECT_TRUE(FreeImage_FIFSupportsExportBPP(FREE_IMAGE_FORMAT(entry.id), 8) ||
                entry.id == FIF_WEBP);
    if (i > 0) {
      EXPECT_LT(table[i - 1].id, entry.id);
    }
    std::string description = FreeImage_GetFIFDescription(FREE_IMAGE_FORMAT(entry.id));
    EXPECT_EQ(entry.Description(), description.substr(0, 32));
    EXPECT_LE(entry.Extension().size(), 5u);
    for (char c : entry.Extension()) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c)));
    TExportFormat found;
    ASSERT_TRUE(FindExportFormat(entry.id, found));
    EXPECT_EQ(found.id, entry.id);
  }
}

// Every id from -1 to 12 is looked up, so misses below the first entry, between entries and past
// the last are all checked, besides each hit.
TEST(ExportFormatsTest, BinarySearchFindsExactlyTheTableIds) {
  std::vector<TExportFormat> table;
  // Only the ids matter here; the description and extension stay empty.
  for (int id : {1, 3, 5, 7, 9, 11}) table.push_back(TExportFormat{id, {}, {}});
  for (int id = -1; id <= 12; ++id) {
    TExportFormat entry;
    EXPECT_EQ(FindExportFormat(table, id, entry), id > 0 && id % 2 == 1) << id;
    if (id > 0 && id % 2 == 1) {
      EXPECT_EQ(entry.id, id);
    }
  }
  TExportFormat entry;
  EXPECT_FALSE(FindExportFormat({}, 1, entry));
}

// Keeps each AddItem call in order so the item text and id can be compared afterwards.
class RecordingList : public ExportFormatItemList {
 public:
  void AddItem(const std::string& text, int id) override { items.emplace_back(text, id); }
  std::vector<std::pair<std::string, int>> items;
};

// The description and extension are fixed-width character arrays; when filled to the end with no
// zero, they must still be read only up to their width.
TEST(ExportFormatsTest, FullFieldsAreReadUpToTheirWidth) {
  TExportFormat entry;
  entry.id = 99;
  std::fill(std::begin(entry.description), std::end(entry.description), 'D');
  std::copy_n("abcde", 5, entry.extension);  // no terminating zero
  EXPECT_EQ(entry.Description(), std::string(32, 'D'));
  EXPECT_EQ(entry.Extension(), "abcde");

  RecordingList list;
  bool stop = false;
  AddExportFormatItem(entry, &list, stop);
  EXPECT_FALSE(stop);
  ASSERT_EQ(list.items.size(), 1u);
  // An item's text is the description, then " (*.", the extension and ")".
  EXPECT_EQ(list.items[0].first, std::string(32, 'D') + " (*.abcde)");
  EXPECT_EQ(list.items[0].second, 99);
}

TEST(ExportFormatsTest, ForEachVisitsInTableOrderUntilStopped) {
  RecordingList list;
  // ForEachExportFormat returns how many entries it visited; without a stop that is the whole
  // table, in table order.
  EXPECT_EQ(ForEachExportFormat(AddExportFormatItem, &list),
            static_cast<int>(ExportFormats().size()));
  ASSERT_EQ(list.items.size(), ExportFormats().size());
  for (std::size_t i = 0; i < list.items.size(); ++i)
    EXPECT_EQ(list.items[i].second, ExportFormats()[i].id);
  TExportFormat jpeg;
  ASSERT_TRUE(FindExportFormat(FormatJPEG, jpeg));
  EXPECT_NE(std::find(list.items.begin(), list.items.end(),
                      std::make_pair(jpeg.Description() + " (*.jpg)", int(FormatJPEG))),
            list.items.end());

  int calls = 0;
  // The callback ends the walk by setting stop; it ignores the list, so a null list is enough
  // here.
  auto stopAtThird = [&](const TExportFormat&, ExportFormatItemList*, bool& stop) {
    stop = ++calls == 3;
  };
  EXPECT_EQ(ForEachExportFormat(stopAtThird, nullptr), 3);
}

TEST(OpenFilterTest, PairsOfTextAndPatternForEveryReadableFormat) {
  // The filter text is a run of text and pattern pairs, each piece ending in '|': first all image
  // files with every pattern, then all files, then one pair per readable format.
  OpenFilter filter = BuildOpenFilter();
  int readable = 0;
  std::string allPattern;
  for (int id = 0; id < FreeImage_GetFIFCount(); ++id) {
    if (!FreeImage_FIFSupportsReading(FREE_IMAGE_FORMAT(id))) continue;
    ++readable;
    for (const auto& extension :
         SplitExtensionList(FreeImage_GetFIFExtensionList(FREE_IMAGE_FORMAT(id))))
      allPattern += "*." + extension + ";";
  }
  // Drops the ';' after the last pattern.
  allPattern.pop_back();
  EXPECT_EQ(filter.count, readable);
  ASSERT_EQ(filter.text.rfind("All image files|", 0), 0u);
  ASSERT_EQ(filter.text.back(), '|');

  std::vector<std::string> parts;
  std::stringstream in(filter.text);
  // The final '|' ends the last piece, so getline yields no empty piece at the end and the count
  // is exactly two per pair.
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  ASSERT_EQ(parts.size(), 2u * (2 + readable));
  EXPECT_EQ(parts[1], allPattern);
  EXPECT_EQ(parts[2], "All files (*.*)");
  EXPECT_EQ(parts[3], "*.*");
  const std::string jpegText = std::string(FreeImage_GetFIFDescription(FIF_JPEG)) + " (" +
                               FreeImage_GetFIFExtensionList(FIF_JPEG) + ")";
  auto jpeg = std::find(parts.begin(), parts.end(), jpegText);
  ASSERT_NE(jpeg, parts.end());
  // The format's comma list "jpg,jif,jpeg,jpe" becomes one "*." pattern per extension, joined by
  // ';'.
  EXPECT_EQ(*(jpeg + 1), "*.jpg;*.jif;*.jpeg;*.jpe");
}

TEST(OpenFilterTest, SplitsExtensionLists) {
  // Empty pieces from leading, doubled or trailing commas are dropped, and an empty list gives no
  // extensions.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"jpg,jif,jpeg,jpe", {"jpg", "jif", "jpeg", "jpe"}},
      {"bmp", {"bmp"}},
      {",bmp", {"bmp"}},
      {"a,,b,", {"a", "b"}},
      {"", {}},
  };
  for (const auto& [list, expected] : cases) EXPECT_EQ(SplitExtensionList(list), expected) << list;
}

}  // namespace
}  // namespace kivra
