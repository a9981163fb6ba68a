// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/xml_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace kivra {
namespace {

// Comments are parsed so they can be kept. The declaration is always left out, so each expected
// string starts at the root. Levels sets how many element levels are indented, and each level is
// one space.
std::string Indented(const char* text, int levels, unsigned flags = pugi::format_indent,
                     pugi::xml_encoding encoding = pugi::encoding_utf8) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text, pugi::parse_default | pugi::parse_comments));
  return SaveLayoutIndented(document, levels, " ", flags | pugi::format_no_declaration, encoding);
}

TEST(XmlLayoutTest, IndentsTheLayoutAndKeepsWhatLiesDeeperAsItCame) {
  // With two levels, the root's children and grandchildren each go on their own line. The content
  // inside k (nested elements, escaped text and a comment) is written exactly as one run. The
  // top-level comment and t are indented like sections.
  EXPECT_EQ(Indented("<r><s a=\"1\"><k v=\"2\"><x><y/></x>te&amp;xt<!-- c --></k><k2/></s>"
                     "<!-- top --><t>loose</t></r>",
                     2),
            "<r>\n"
            " <s a=\"1\">\n"
            "  <k v=\"2\"><x><y/></x>te&amp;xt<!-- c --></k>\n"
            "  <k2 />\n"
            " </s>\n"
            " <!-- top -->\n"
            " <t>loose</t>\n"
            "</r>\n");
  // Nothing deeper than the layout: as the library writes it.
  pugi::xml_document plain;
  ASSERT_TRUE(plain.load_string("<r><s><k v=\"1\"/></s></r>"));
  std::string library;
  // Collects pugixml's own indented output, which the layout must match when nothing lies deeper
  // than the levels.
  struct : pugi::xml_writer {
    std::string* out;
    void write(const void* data, size_t size) override {
      out->append(static_cast<const char*>(data), size);
    }
  } writer;
  writer.out = &library;
  plain.save(writer, " ", pugi::format_indent | pugi::format_no_declaration);
  EXPECT_EQ(Indented("<r><s><k v=\"1\"/></s></r>", 2), library);
}

TEST(XmlLayoutTest, KeptContentIsWrittenInTheDocumentsEncoding) {
  // Written as UTF-16LE with a mark. The kept content inside k is converted along with the
  // indented lines, so every character, including the non-ASCII one, is a low byte followed by a
  // zero.
  const std::string text =
      Indented("<r><s><k>\xc3\xa9<n/></k></s></r>", 2, pugi::format_indent | pugi::format_write_bom,
               pugi::encoding_utf16_le);
  std::string expected = "\xff\xfe";
  for (char c : std::string("<r>\n <s>\n  <k>\xe9<n/></k>\n </s>\n</r>\n")) {
    expected += c;
    expected += '\0';
  }
  EXPECT_EQ(text, expected);
}

// Deep nesting: parsed without recursion by the library, and neither saving
// nor removing it may recurse once per level or indent every level.
TEST(XmlLayoutTest, NestingDeeperThanTheStackCouldTakeIsKeptAndRemoved) {
  // Deep enough that a save or removal recursing once per level would exhaust the stack.
  constexpr int Depth = 500000;
  std::string nested;
  for (int i = 0; i < Depth; ++i) nested += "<n>";
  for (int i = 0; i < Depth; ++i) nested += "</n>";
  const std::string text = "<r><s><k>" + nested + "</k></s></r>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  EXPECT_EQ(
      SaveLayoutIndented(document, 2, "  ", pugi::format_indent | pugi::format_no_declaration,
                         pugi::encoding_utf8),
      "<r>\n  <s>\n    <k>" + nested.replace(3 * (Depth - 1), 7, "<n/>") + "</k>\n  </s>\n</r>\n");
  // Removes k together with all its nesting, leaving s empty.
  RemoveNode(document.document_element().first_child().first_child());
  EXPECT_FALSE(document.document_element().first_child().first_child());
}

}  // namespace
}  // namespace kivra
