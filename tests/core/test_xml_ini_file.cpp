// SPDX-License-Identifier: GPL-3.0-or-later
// The XML settings store.

#include "core/xml_ini_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

#include "core/atomic_file.h"
#include "core/file_helpers.h"
#include "scripted_message_ui.h"
#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

// The file's text, decoded from UTF-16 little-endian after the byte-order mark.
std::string Utf16FileText(const std::string& path) {
  // The two-byte mark is checked before decoding, so a file saved without it fails the comparison
  // with a readable marker instead of showing shifted text.
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return "<no BOM>";
  // The byte count less the mark, halved, gives the number of 16-bit units, so an odd last byte is
  // dropped. The units are read in host byte order, so this matches little-endian text on a
  // little-endian host.
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                          static_cast<qsizetype>((bytes.size() - 2) / 2));
  // The result is UTF-8, so it compares directly with the UTF-8 literals in the tests.
  return text.toStdString();
}

// Directory iteration order is unspecified, so the names are sorted before being compared with an
// expected list.
std::vector<std::string> DirectoryEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets its own settings.xml in the fixture's temporary folder. The folder listings below
// also expect the fixture's config entry beside it.
class XmlIniFileTest : public test::TempDirTest {
 protected:
  std::string File() const { return Path("settings.xml"); }
};

// --- value encodings -------------------------------------------------------

struct IntegerCase {
  const char* text;
  int expected;  // with default -99
};

class ReadIntegerTable : public ::testing::TestWithParam<IntegerCase> {};

// The text is streamed on failure so the failing table row is named.
TEST_P(ReadIntegerTable, DecimalOrHexWithZeroXElseTheDefault) {
  EXPECT_EQ(ParseIniInteger(GetParam().text, -99), GetParam().expected) << GetParam().text;
}

// Hex takes any 32-bit pattern, so "0xFFFFFFFF" wraps to -1, while "0x100000000" needs 33 bits and
// gives the default. Decimal does not wrap: "2147483648" gives the default. Spaces, trailing junk,
// a sign after "0x" or a bare sign all give the default. The minimum is written as -2147483647 - 1
// because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntegerTable,
    ::testing::Values(IntegerCase{"0x1F", 31}, IntegerCase{"0X1f", 31}, IntegerCase{"abc", -99},
                      IntegerCase{"", -99}, IntegerCase{"-12", -12}, IntegerCase{"+5", 5},
                      IntegerCase{"0", 0}, IntegerCase{"007", 7}, IntegerCase{"0x", -99},
                      IntegerCase{"0x0", 0}, IntegerCase{"0x7FFFFFFF", 2147483647},
                      IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"0x100000000", -99},
                      IntegerCase{"0x-1", -99}, IntegerCase{"0xG", -99},
                      IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483648", -99},
                      IntegerCase{"12a", -99}, IntegerCase{" 12", -99}, IntegerCase{"1.5", -99},
                      IntegerCase{"+-1", -99}, IntegerCase{"-", -99}));

// Written like printf's %e: six fraction digits and a signed exponent of at least two digits. The
// reader takes surrounding spaces (" 42 ") and a plus sign, but rejects trailing junk ("1.5x").
TEST(FloatEncoding, WrittenWithPercentEAndReadBack) {
  EXPECT_EQ(FormatIniFloat(1.5), "1.500000e+00");
  EXPECT_EQ(FormatIniFloat(-0.00125), "-1.250000e-03");
  EXPECT_EQ(FormatIniFloat(0), "0.000000e+00");
  EXPECT_DOUBLE_EQ(ParseIniFloat("1.500000e+00", 0), 1.5);
  EXPECT_DOUBLE_EQ(ParseIniFloat("2.5", 0), 2.5);
  EXPECT_DOUBLE_EQ(ParseIniFloat(" 42 ", 0), 42);
  EXPECT_DOUBLE_EQ(ParseIniFloat("+3e2", 0), 300);
  EXPECT_DOUBLE_EQ(ParseIniFloat("", 7.5), 7.5);
  EXPECT_DOUBLE_EQ(ParseIniFloat("abc", 7.5), 7.5);
  EXPECT_DOUBLE_EQ(ParseIniFloat("1.5x", 7.5), 7.5);
}

// --- typed reads and writes -----------------------------------------------

TEST_F(XmlIniFileTest, MissingFileGivesDefaultsAndCreatesNothingUntilWritten) {
  {
    // Reads of absent keys do not set Modified, so the destructor saves nothing and the file is
    // never created.
    TXmlIniFile ini(File(), "UTF-16");
    EXPECT_EQ(ini.ReadString("frmKivraMain", "OpenDialog", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("frmKivraMain", "LookAndFeelController", 1), 1);
    EXPECT_TRUE(ini.ReadBool("frmKivraMain", "ActionViewStatusBar", true));
    EXPECT_FALSE(ini.Modified());
  }
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(XmlIniFileTest, TypedValuesRoundTripThroughTheFile) {
  {
    // The block's end runs the destructor, which saves because writes set Modified. The string
    // holds &, <, > and quotes, so the round trip also covers escaping in the value attribute.
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteString("frmKivraMain", "OpenDialog", "/home/user/Bilder/\xc3\x84rger & <Co> \"x\"");
    ini.WriteInteger("frmKivraMain", "OpenDialog.Index", -12);
    ini.WriteBool("frmKivraMain", "ActionViewStatusBar", false);
    ini.WriteFloat("frmPreview", "Zoom", 0.25);
    EXPECT_TRUE(ini.Modified());
  }
  TXmlIniFile ini(File(), "UTF-16");
  EXPECT_EQ(ini.ReadString("frmKivraMain", "OpenDialog", ""),
            "/home/user/Bilder/\xc3\x84rger & <Co> \"x\"");
  EXPECT_EQ(ini.ReadInteger("frmKivraMain", "OpenDialog.Index", 0), -12);
  // Each typed write is stored as text: integers in decimal, bools as "0" or "1", floats in the
  // FormatIniFloat form.
  EXPECT_EQ(ini.ReadString("frmKivraMain", "OpenDialog.Index", ""), "-12");
  EXPECT_FALSE(ini.ReadBool("frmKivraMain", "ActionViewStatusBar", true));
  EXPECT_EQ(ini.ReadString("frmKivraMain", "ActionViewStatusBar", ""), "0");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("frmPreview", "Zoom", 1), 0.25);
  EXPECT_EQ(ini.ReadString("frmPreview", "Zoom", ""), "2.500000e-01");
  // Reading a freshly loaded file leaves the flag clear.
  EXPECT_FALSE(ini.Modified());
}

// ReadBool reads the value as an integer. Any non-zero number is true, and "junk" does not parse,
// so the caller's default comes back whichever it is.
TEST_F(XmlIniFileTest, BoolsReadAnyNonZeroIntegerAsTrue) {
  TXmlIniFile ini(File(), "UTF-16");
  ini.WriteBool("s", "yes", true);
  EXPECT_TRUE(ini.ReadBool("s", "yes", false));
  EXPECT_EQ(ini.ReadString("s", "yes", ""), "1");
  ini.WriteInteger("s", "five", 5);
  EXPECT_TRUE(ini.ReadBool("s", "five", false));
  ini.WriteString("s", "junk", "junk");
  EXPECT_TRUE(ini.ReadBool("s", "junk", true));
  EXPECT_FALSE(ini.ReadBool("s", "junk", false));
}

TEST_F(XmlIniFileTest, UnreadableNumbersGiveTheDefault) {
  TXmlIniFile ini(File(), "UTF-16");
  // A value written as a string is still read as hex by ReadInteger, because both go through the
  // same parsing.
  ini.WriteString("s", "hex", "0x1F");
  ini.WriteString("s", "text", "abc");
  ini.WriteString("s", "empty", "");
  EXPECT_EQ(ini.ReadInteger("s", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("s", "text", 4), 4);
  EXPECT_EQ(ini.ReadInteger("s", "empty", 4), 4);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "text", 1.5), 1.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "empty", 1.5), 1.5);
  // an empty value is a value: the string read does not fall back to the default
  EXPECT_EQ(ini.ReadString("s", "empty", "default"), "");
}

// The file is written by hand to make a key element with no value attribute; it counts as absent,
// like a missing key or section.
TEST_F(XmlIniFileTest, KeyWithoutValueAttributeReadsAsTheDefault) {
  WriteFileBytes(File(), "<Sections><s><bare/><k value=\"v\"/></s></Sections>");
  TXmlIniFile ini(File(), "UTF-16");
  EXPECT_EQ(ini.ReadString("s", "bare", "default"), "default");
  EXPECT_EQ(ini.ReadString("s", "k", "default"), "v");
  EXPECT_EQ(ini.ReadString("other", "k", "default"), "default");
}

TEST_F(XmlIniFileTest, NewSectionsAndKeysAreAppendedAtTheEnd) {
  // The file starts with section a holding key x, and an empty section b.
  WriteFileBytes(File(), "<Sections><a><x value=\"1\"/></a><b/></Sections>");
  {
    TXmlIniFile ini(File(), "UTF-8");
    ini.WriteString("c", "k", "new section");
    ini.WriteString("a", "y", "new key");
    // Replacing x keeps its place. The new key y goes after it, and the new section c goes after
    // b.
    ini.WriteString("a", "x", "replaced");
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    // ReadSections lists sections in reverse document order, so c, the last appended, comes first.
    EXPECT_EQ(sections, (std::vector<std::string>{"c", "b", "a"}));
  }
  // The save writes a UTF-8 declaration marked standalone, indents by two spaces and writes a
  // space before "/>".
  EXPECT_EQ(ReadFileBytes(File()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Sections>\n"
            "  <a>\n"
            "    <x value=\"replaced\" />\n"
            "    <y value=\"new key\" />\n"
            "  </a>\n"
            "  <b />\n"
            "  <c>\n"
            "    <k value=\"new section\" />\n"
            "  </c>\n"
            "</Sections>\n");
}

TEST_F(XmlIniFileTest, NamesThatAreNotXmlNamesAreRefused) {
  TXmlIniFile ini(File(), "UTF-16");
  // Empty names, spaces and a leading digit are not XML names. The write throws before changing
  // anything, so Modified stays false.
  EXPECT_THROW(ini.WriteString("", "k", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("s", "two words", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("1st", "k", "v"), std::invalid_argument);
  EXPECT_FALSE(ini.Modified());
  // A read with such a name gives the default instead of throwing.
  EXPECT_EQ(ini.ReadString("", "k", "d"), "d");
}

// --- binary values and records ----------------------------------------------

TEST_F(XmlIniFileTest, BinaryStreamsAreUpperCaseHexPairs) {
  TXmlIniFile ini(File(), "UTF-16");
  // The third argument of WriteBinaryStream is a start offset. 3 skips 00, 1F and AB, leaving
  // "FF10". 5 equals the size, so an empty value is stored.
  const std::vector<std::uint8_t> bytes{0x00, 0x1f, 0xab, 0xff, 0x10};
  ini.WriteBinaryStream("s", "all", bytes);
  ini.WriteBinaryStream("s", "tail", bytes, 3);
  ini.WriteBinaryStream("s", "none", bytes, 5);
  EXPECT_EQ(ini.ReadString("s", "all", ""), "001FABFF10");
  EXPECT_EQ(ini.ReadString("s", "tail", ""), "FF10");
  EXPECT_EQ(ini.ReadString("s", "none", "x"), "");

  // ReadBinaryStream appends to the vector and returns only the number of bytes added. Here 0x42
  // stays first and five bytes follow. A missing or empty value adds nothing and returns 0.
  std::vector<std::uint8_t> stream{0x42};
  EXPECT_EQ(ini.ReadBinaryStream("s", "all", stream), 5u);
  EXPECT_EQ(stream, (std::vector<std::uint8_t>{0x42, 0x00, 0x1f, 0xab, 0xff, 0x10}));
  EXPECT_EQ(ini.ReadBinaryStream("s", "missing", stream), 0u);
  EXPECT_EQ(ini.ReadBinaryStream("s", "none", stream), 0u);
  EXPECT_EQ(stream.size(), 6u);

  // Lower case is accepted on reading. "ABC" yields one byte; its lone last digit is dropped.
  // "12zz34" stops at the first bad pair, so it yields only 0x12.
  ini.WriteString("s", "lower", "ab0c");
  ini.WriteString("s", "odd", "ABC");
  ini.WriteString("s", "bad", "12zz34");
  std::vector<std::uint8_t> out;
  EXPECT_EQ(ini.ReadBinaryStream("s", "lower", out), 2u);
  EXPECT_EQ(ini.ReadBinaryStream("s", "odd", out), 1u);
  EXPECT_EQ(ini.ReadBinaryStream("s", "bad", out), 1u);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xab, 0x0c, 0xab, 0x12}));
}

TEST_F(XmlIniFileTest, RecordsRoundTripThroughTheFile) {
  // Five 32-bit integers make 20 bytes, stored as 40 hex digits.
  const std::array<std::int32_t, 5> placement{10, 20, 640, 480, 2};
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteRecord("frmPreview", "Placement", sizeof placement, placement.data());
  }
  TXmlIniFile ini(File(), "UTF-16");
  EXPECT_EQ(ini.ReadString("frmPreview", "Placement", "").size(), 40u);
  std::array<std::int32_t, 5> read{};
  // ReadRecord returns the stored byte count and copies when that count equals the buffer size.
  EXPECT_EQ(ini.ReadRecord("frmPreview", "Placement", sizeof read, read.data()), 20u);
  EXPECT_EQ(read, placement);
}

TEST_F(XmlIniFileTest, RecordOfTheWrongLengthIsNotCopied) {
  TXmlIniFile ini(File(), "UTF-16");
  // 38 hex digits make 19 bytes, one short of the 20-byte buffer.
  ini.WriteString("frmPreview", "Placement", std::string(38, 'A'));  // 19 bytes, not 20
  std::array<std::uint8_t, 20> buffer;
  // The 0x55 fill shows any byte the read might write.
  buffer.fill(0x55);
  // On a length mismatch the count is still returned, but nothing is copied. A missing key returns
  // 0, also without copying.
  EXPECT_EQ(ini.ReadRecord("frmPreview", "Placement", buffer.size(), buffer.data()), 19u);
  for (std::uint8_t b : buffer) EXPECT_EQ(b, 0x55);
  EXPECT_EQ(ini.ReadRecord("frmPreview", "Missing", buffer.size(), buffer.data()), 0u);
  for (std::uint8_t b : buffer) EXPECT_EQ(b, 0x55);
}

// --- sections ----------------------------------------------------------------

TEST_F(XmlIniFileTest, ReadSectionGivesTheKeysLastOneFirst) {
  TXmlIniFile ini(File(), "UTF-16");
  // ReadSection lists keys in reverse order of writing, and it replaces the vector's contents, so
  // "stale" is gone.
  ini.WriteString("frmProfileManager", "PageControl", "1");
  ini.WriteString("frmProfileManager", "OpenDialog", "/pics/");
  std::vector<std::string> names{"stale"};
  ini.ReadSection("frmProfileManager", names);
  EXPECT_EQ(names, (std::vector<std::string>{"OpenDialog", "PageControl"}));
  std::vector<std::string> lines{"stale"};
  ini.ReadSectionValues("frmProfileManager", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"OpenDialog=/pics/", "PageControl=1"}));
  // An unknown section leaves the output empty, not unchanged.
  ini.ReadSection("nothing", names);
  EXPECT_TRUE(names.empty());
  ini.ReadSectionValues("nothing", lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(XmlIniFileTest, EraseSectionAndDeleteKeyRemoveAndAreSaved) {
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteString("frmPreview", "Placement", "00");
    ini.WriteString("frmKivraMain", "BarManager", "AA");
    ini.WriteString("frmKivraMain", "OpenDialog", "/x");
  }
  {
    TXmlIniFile ini(File(), "UTF-16");
    // Erasing a whole section and deleting a single key both set Modified, so the destructor saves
    // them.
    ini.EraseSection("frmPreview");
    ini.DeleteKey("frmKivraMain", "BarManager");
    EXPECT_TRUE(ini.Modified());
  }
  TXmlIniFile ini(File(), "UTF-16");
  std::vector<std::string> list;
  ini.ReadSections(list);
  EXPECT_EQ(list, (std::vector<std::string>{"frmKivraMain"}));
  ini.ReadSection("frmKivraMain", list);
  EXPECT_EQ(list, (std::vector<std::string>{"OpenDialog"}));
  // Removing what is already gone changes nothing and leaves Modified false.
  ini.EraseSection("frmPreview");
  ini.DeleteKey("frmKivraMain", "BarManager");
  ini.DeleteKey("nothing", "x");
  EXPECT_FALSE(ini.Modified());
}

TEST_F(XmlIniFileTest, AnExistingDocumentElementIsUsedWhateverItsName) {
  // The root is named Settings, not Sections, and holds a comment. Both the name and the comment
  // are kept; the declaration is rewritten with the store's encoding.
  WriteFileBytes(File(),
                 "<?xml version=\"1.0\"?>\n<Settings><!-- kept --><a><k value=\"1\"/></a>"
                 "</Settings>");
  {
    TXmlIniFile ini(File(), "UTF-8");
    EXPECT_EQ(ini.ReadInteger("a", "k", 0), 1);
    ini.WriteInteger("a", "k", 2);
  }
  EXPECT_EQ(ReadFileBytes(File()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Settings>\n"
            "  <!-- kept -->\n"
            "  <a>\n"
            "    <k value=\"2\" />\n"
            "  </a>\n"
            "</Settings>\n");
}

// What the user keeps inside a key is part of the document: it survives a
// load and a save, and goes only with its key.
TEST_F(XmlIniFileTest, ContentNestedInAKeyIsKeptUntilItsKeyIsDeleted) {
  // Below key level the content is written back as it was loaded, unindented: Child inside Nested,
  // and the text and comment inside j. Deleting k removes its nested x and y with it.
  WriteFileBytes(File(),
                 "<Sections><a><Nested value=\"n\"><Child a=\"1\"/></Nested>"
                 "<k value=\"1\"><x><y/></x></k></a>"
                 "<b><j value=\"2\">text<!-- note --></j></b></Sections>");
  {
    TXmlIniFile ini(File(), "UTF-8");
    EXPECT_EQ(ini.ReadString("a", "Nested", ""), "n");
    // Loading content this deep does not count as a change.
    EXPECT_FALSE(ini.Modified());
    ini.WriteInteger("b", "j", 3);
    ini.DeleteKey("a", "k");
  }
  EXPECT_EQ(ReadFileBytes(File()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Sections>\n"
            "  <a>\n"
            "    <Nested value=\"n\"><Child a=\"1\"/></Nested>\n"
            "  </a>\n"
            "  <b>\n"
            "    <j value=\"3\">text<!-- note --></j>\n"
            "  </b>\n"
            "</Sections>\n");
  // And once more through the program's own UTF-16.
  {
    // The file was saved as UTF-8 and is reopened as UTF-16. The constructor's encoding governs
    // the save, and loading reads either form.
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("b", "j", 4);
  }
  TXmlIniFile ini(File(), "UTF-8");
  ini.WriteInteger("b", "j", 5);
  // Saved explicitly here, because ini is still alive when the file is checked.
  ini.UpdateFile();
  EXPECT_NE(ReadFileBytes(File()).find("    <Nested value=\"n\"><Child a=\"1\"/></Nested>\n"
                                       "  </a>\n  <b>\n    <j value=\"5\">text<!-- note --></j>"),
            std::string::npos);
}

// --- the file on disc --------------------------------------------------------

TEST_F(XmlIniFileTest, SavedAsIndentedUtf16LittleEndianWithByteOrderMark) {
  // 20 bytes become 40 upper-case hex digits, ending in "FF" for 0xFF.
  const std::array<std::uint8_t, 20> placement{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                               11, 12, 13, 14, 15, 16, 17, 18, 19, 0xFF};
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("frmProfileManager", "PageControl", 1);
    ini.WriteString("frmProfileManager", "OpenDialog", "/home/user/Wallpapers/");
    ini.WriteRecord("frmPreview", "Placement", placement.size(), placement.data());
  }
  const std::string bytes = ReadFileBytes(File());
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>";
  // The file must hold at least the mark and the whole declaration at two bytes per character.
  ASSERT_GE(bytes.size(), 2 + 2 * declaration.size());
  // The mark 0xFF 0xFE is followed by '<' as its low byte and a zero high byte, which makes the
  // text little-endian.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
  // Each ASCII character of the declaration is its own byte followed by a zero byte.
  for (std::size_t i = 0; i < declaration.size(); ++i) {
    EXPECT_EQ(bytes[2 + 2 * i], declaration[i]) << i;
    EXPECT_EQ(bytes[3 + 2 * i], '\0') << i;
  }
  EXPECT_EQ(Utf16FileText(File()),
            declaration +
                "\n"
                "<Sections>\n"
                "  <frmProfileManager>\n"
                "    <PageControl value=\"1\" />\n"
                "    <OpenDialog value=\"/home/user/Wallpapers/\" />\n"
                "  </frmProfileManager>\n"
                "  <frmPreview>\n"
                "    <Placement value=\"0102030405060708090A0B0C0D0E0F10111213FF\" />\n"
                "  </frmPreview>\n"
                "</Sections>\n");
}

TEST_F(XmlIniFileTest, NonAsciiTextSurvivesUtf16) {
  // The path holds multi-byte UTF-8 sequences of several lengths.
  const std::string text = "/home/j\xc3\xbcrgen/\xe5\x86\x99\xe7\x9c\x9f/\xf0\x9f\x93\xb7";
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteString("frmKivraMain", "SaveDialog", text);
  }
  // The text is checked in the raw file, decoded independently of the store, as well as read back
  // through the store.
  EXPECT_NE(Utf16FileText(File()).find(text), std::string::npos);
  TXmlIniFile ini(File(), "UTF-16");
  EXPECT_EQ(ini.ReadString("frmKivraMain", "SaveDialog", ""), text);
}

TEST_F(XmlIniFileTest, UpdateFileSavesOnlyWhenModifiedAndClearsTheFlag) {
  TXmlIniFile ini(File(), "UTF-16");
  // Nothing is modified, so UpdateFile writes nothing and creates no file.
  ini.UpdateFile();
  EXPECT_FALSE(fs::exists(File()));
  ini.WriteInteger("s", "k", 1);
  // A save clears Modified, so a later UpdateFile with no new writes does nothing. The next lines
  // show this by the file keeping its outside change.
  ini.UpdateFile();
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_FALSE(ini.Modified());
  // Nothing new: the file is left alone even if someone else changed it.
  WriteFileBytes(File(), "changed by another copy of the program");
  ini.UpdateFile();
  EXPECT_EQ(ReadFileBytes(File()), "changed by another copy of the program");
}

TEST_F(XmlIniFileTest, EachStoreSeesWhatThePreviousOneSaved) {
  // Each store is destroyed, and so saved, before the next one loads: 0 to 1, 1 to 2, 2 to 3.
  for (int i = 0; i < 3; ++i) {
    TXmlIniFile ini(File(), "UTF-16");
    EXPECT_EQ(ini.ReadInteger("s", "count", 0), i);
    ini.WriteInteger("s", "count", i + 1);
  }
  TXmlIniFile ini(File(), "UTF-16");
  EXPECT_EQ(ini.ReadInteger("s", "count", 0), 3);
}

TEST_F(XmlIniFileTest, SaveKeepsTheFilesPermissions) {
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("s", "k", 1);
  }
  // Mode 0600 is set between saves. The next save must carry it over to the file that replaces
  // this one.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("s", "k", 2);
  }
  EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // No temporary file is left beside settings.xml after the save.
  EXPECT_EQ(DirectoryEntries(dir_.string()), (std::vector<std::string>{"config", "settings.xml"}));
}

// --- damaged and unusable files -----------------------------------------------

class RejectedFileTable : public test::TempDirTest,
                          public ::testing::WithParamInterface<const char*> {};

// Each parameter either is not well-formed XML or has no root element. The constructor deletes
// such a file and starts empty without reporting anything, and the next write creates a new, valid
// file.
TEST_P(RejectedFileTable, IsDeletedAndDefaultsAreUsedSilently) {
  const std::string file = Path("settings.xml");
  WriteFileBytes(file, GetParam());
  {
    TXmlIniFile ini(file, "UTF-16");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ini.ReadInteger("frmKivraMain", "LookAndFeelController", 1), 1);
    std::vector<std::string> sections{"stale"};
    ini.ReadSections(sections);
    EXPECT_TRUE(sections.empty());
    ini.WriteInteger("frmKivraMain", "LookAndFeelController", 3);
  }
  TXmlIniFile ini(file, "UTF-16");
  EXPECT_EQ(ini.ReadInteger("frmKivraMain", "LookAndFeelController", 1), 3);
}

// The cases are empty, binary junk, a declaration with no root, an element cut off inside an
// attribute, mismatched tags and bare angle brackets.
INSTANTIATE_TEST_SUITE_P(Cases, RejectedFileTable,
                         ::testing::Values("", "garbage \x01\x02 not xml",
                                           "<?xml version=\"1.0\"?>",
                                           "<Sections><frmKivraMain><Placement value=\"0102",
                                           "<Sections><a></b></Sections>", "<<<>>>"));

TEST_F(XmlIniFileTest, FileTruncatedInTheMiddleIsDeleted) {
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteString("frmKivraMain", "OpenDialog", "/home/user/Pictures/");
    ini.WriteString("frmKivraMain", "SaveDialog", "/home/user/Pages/");
  }
  const std::string bytes = ReadFileBytes(File());
  // Halving the UTF-16 bytes cuts the document in the middle of its elements.
  WriteFileBytes(File(), bytes.substr(0, bytes.size() / 2));
  TXmlIniFile ini(File(), "UTF-16");
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(ini.ReadString("frmKivraMain", "OpenDialog", "default"), "default");
}

TEST_F(XmlIniFileTest, FolderAtTheSettingsPathIsReportedToTheCaller) {
  // A folder is not deleted the way a damaged file is. The constructor throws a runtime_error that
  // names the path.
  fs::create_directory(File());
  try {
    TXmlIniFile ini(File(), "UTF-16");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(File()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(XmlIniFileTest, UnknownEncodingIsRefused) {
  // Only the "UTF-16" and "UTF-8" names are used in these tests; another name throws.
  EXPECT_THROW(TXmlIniFile(File(), "EBCDIC"), std::invalid_argument);
}

TEST_F(XmlIniFileTest, SaveOntoAFolderThrowsAndTheDestructorDoesNotReportItAgain) {
  // Created before the store, so a message from its destructor would be recorded.
  test::ScriptedMessageUi ui;
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("s", "k", 1);
    fs::create_directory(File());
    try {
      // The failed save throws to the caller and keeps Modified set.
      ini.UpdateFile();
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(File()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ini.Modified());
  }  // the destructor tries again; the caller already has the error
  // The destructor's retry also fails, but it shows nothing, because the caller already had the
  // error.
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(fs::is_directory(File()));
  // The failed save leaves no temporary file beside the folder.
  EXPECT_EQ(DirectoryEntries(dir_.string()), (std::vector<std::string>{"config", "settings.xml"}));
}

// Settings written by a command and saved only when the store goes: a file
// that cannot be replaced is reported once, with the path and the reason.
TEST_F(XmlIniFileTest, SaveFailingInTheDestructorIsReportedOnce) {
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("s", "k", 1);
  }
  // The file becomes read-only for its owner, so the destructor's save of the new write cannot
  // replace it.
  fs::permissions(File(), fs::perms::owner_read);
  test::ScriptedMessageUi ui;
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteString("s", "folder", "/photos/");
  }
  // Exactly one error is shown, and its text names the file.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, test::ScriptedMessageUi::Kind::Error);
  EXPECT_NE(ui.shown[0].text.find(File()), std::string::npos) << ui.shown[0].text;
  { TXmlIniFile unchanged(File(), "UTF-16"); }  // nothing written: no save, no message
  EXPECT_EQ(ui.shown.size(), 1u);
  // The file still holds the value saved before it was made read-only.
  EXPECT_EQ(TXmlIniFile(File(), "UTF-16").ReadInteger("s", "k", 0), 1);
}

TEST_F(XmlIniFileTest, ReadOnlySettingsFileIsNotReplacedEvenByRoot) {
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("s", "k", 1);
  }
  // Unlike the read-only folder test below, nothing is skipped for root, so the refusal is
  // expected whoever runs the test.
  fs::permissions(File(), fs::perms::owner_read);
  const std::string before = ReadFileBytes(File());
  TXmlIniFile ini(File(), "UTF-16");
  ini.WriteInteger("s", "k", 2);
  EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
  // The refused save leaves the bytes unchanged.
  EXPECT_EQ(ReadFileBytes(File()), before);
}

// A save that fails half-way (here: the file size limit is reached while
// writing) leaves the previous file whole. Works for root too.
TEST_F(XmlIniFileTest, SaveFailingHalfWayKeepsThePreviousFile) {
  // What a save killed in an earlier run left goes too.
  WriteFileBytes(Path(std::string(TempFilePrefix) + "killed"), "half a save");
  {
    TXmlIniFile ini(File(), "UTF-16");
    ini.WriteInteger("s", "k", 1);
  }
  const std::string before = ReadFileBytes(File());
  TXmlIniFile ini(File(), "UTF-16");
  // 4096 characters, doubled in UTF-16, go well past the 1024-byte limit set below.
  ini.WriteString("s", "big", std::string(4096, 'x'));

  // Writing past the RLIMIT_FSIZE soft limit raises SIGXFSZ, which ends the process by default.
  // The signal is ignored, so the write fails instead and the store can report it.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 1024;
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  try {
    ini.UpdateFile();
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_NE(error.find(File()), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(File()), before);
  // Neither the failed save's temporary file nor the one left by an earlier run with
  // TempFilePrefix remains.
  EXPECT_EQ(DirectoryEntries(dir_.string()), (std::vector<std::string>{"config", "settings.xml"}));
  // A failed save keeps Modified, so the change is not lost and can be saved again.
  EXPECT_TRUE(ini.Modified());
  ini.UpdateFile();  // with the limit lifted the save goes through
  EXPECT_NE(ReadFileBytes(File()), before);
}

TEST_F(XmlIniFileTest, SaveIntoAReadOnlyFolderKeepsThePreviousFile) {
  // Root can create files in a folder without write permission, so the save would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::create_directory(Path("ro"));
  const std::string file = Path("ro/settings.xml");
  {
    TXmlIniFile ini(file, "UTF-16");
    ini.WriteInteger("s", "k", 1);
  }
  const std::string before = ReadFileBytes(file);
  // The file itself is left as it was, but no new entry can be made in its folder. The save still
  // throws, and the old contents survive.
  fs::permissions(Path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  TXmlIniFile ini(file, "UTF-16");
  ini.WriteInteger("s", "k", 2);
  EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
  EXPECT_EQ(ReadFileBytes(file), before);
  // Full permissions are restored so the temporary folder can be removed afterwards.
  fs::permissions(Path("ro"), fs::perms::owner_all);
}

TEST_F(XmlIniFileTest, OpenSettingsUsesTheProgramsFileInItsFolder) {
  {
    std::unique_ptr<TXmlIniFile> settings = OpenSettings();
    // Under this fixture the program's settings live in the temporary folder's config directory,
    // in a folder and file named after the test program.
    EXPECT_EQ(settings->FileName(), Path("config/tests_core/tests_core.xml"));
    settings->WriteInteger("frmKivraMain", "LookAndFeelController", 2);
  }
  // OpenSettings saves in UTF-16, as the mark shows.
  EXPECT_EQ(ReadFileBytes(Path("config/tests_core/tests_core.xml")).substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(OpenSettings()->ReadInteger("frmKivraMain", "LookAndFeelController", 1), 2);
}

}  // namespace
}  // namespace kivra
