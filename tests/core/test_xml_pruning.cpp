// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/xml_pruning.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kivra {
namespace {

std::string Text(const pugi::xml_document& document) {
  std::ostringstream out;
  // Raw, with no declaration, so the expected text is one compact line.
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST(XmlPruningTest, KeepsTheGivenLevelsAndTheirAttributes) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<r><s a=\"1\"><k v=\"2\"><x><y/></x>text</k><k2/></s><!-- c --><t/></r>"));
  // Only the root's children and grandchildren are kept, with their attributes; x, y and the text
  // inside k go. The comment is not parsed by default, so it never appears. The call returns true
  // when something was removed; the second call finds nothing to remove.
  EXPECT_TRUE(PruneBelow(document.document_element(), 2));
  EXPECT_EQ(Text(document), "<r><s a=\"1\"><k v=\"2\"/><k2/></s><t/></r>");
  EXPECT_FALSE(PruneBelow(document.document_element(), 2));
}

TEST(XmlPruningTest, NestingDeeperThanTheStackCouldFreeRecursively) {
  // The library parses this without recursion; freeing it as one subtree
  // would recurse once per level.
  constexpr int Depth = 500000;
  std::string text = "<r><s><k>";
  for (int i = 0; i < Depth; ++i) text += "<n>";
  for (int i = 0; i < Depth; ++i) text += "</n>";
  text += "</k></s></r>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  // The whole 500000-level subtree under k is pruned, leaving it empty.
  EXPECT_TRUE(PruneBelow(document.document_element(), 2));
  EXPECT_EQ(Text(document), "<r><s><k/></s></r>");
}

}  // namespace
}  // namespace kivra
