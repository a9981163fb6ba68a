// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/xml_layout.h"

#include <cstdio>
#include <random>
#include <vector>

namespace kivra {

namespace {

class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    bytes.append(static_cast<const char*>(data), size);
  }
  std::string bytes;
};

// Each node whose content is written as read stands in the indented copy as
// a text of its own: one line, never escaped, found again by its token.
struct KeptContent {
  std::vector<pugi::xml_node> nodes;
  std::string token;

  std::string Placeholder(std::size_t index) const { return token + std::to_string(index) + "-"; }
};

std::string NewToken() {
  std::random_device random;
  char text[40];
  std::snprintf(text, sizeof text, "kivra-kept-%08x%08x-", random(), random());
  return text;
}

// Copies the children of from into to, levelsLeft levels deep; the content
// of the last level is left out and marked.
void CopyLayout(pugi::xml_node from, pugi::xml_node to, int levelsLeft, KeptContent& kept) {
  for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) {
      to.append_copy(child);  // a text, comment, declaration: nothing inside
      continue;
    }
    pugi::xml_node copy = to.append_child(child.name());
    for (pugi::xml_attribute attribute : child.attributes()) copy.append_copy(attribute);
    if (!child.first_child()) continue;
    if (levelsLeft > 1) {
      CopyLayout(child, copy, levelsLeft - 1, kept);
    } else {
      copy.append_child(pugi::node_pcdata).set_value(kept.Placeholder(kept.nodes.size()).c_str());
      kept.nodes.push_back(child);
    }
  }
}

std::string Raw(pugi::xml_node node, pugi::xml_encoding encoding) {
  StringWriter writer;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    child.print(writer, "", pugi::format_raw, encoding);
  return writer.bytes;
}

std::string Encoded(const std::string& text, pugi::xml_encoding encoding) {
  pugi::xml_document document;
  document.append_child(pugi::node_pcdata).set_value(text.c_str());
  StringWriter writer;
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, encoding);
  return writer.bytes;
}

std::size_t UnitSize(pugi::xml_encoding encoding) {
  switch (encoding) {
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be:
    case pugi::encoding_utf16:
      return 2;
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be:
    case pugi::encoding_utf32:
      return 4;
    default:
      return 1;
  }
}

// Where placeholder stands in text from position on, on a whole code unit.
std::size_t FindAligned(const std::string& text, const std::string& placeholder,
                        std::size_t position, std::size_t unit) {
  for (std::size_t at = text.find(placeholder, position); at != std::string::npos;
       at = text.find(placeholder, at + 1))
    if (at % unit == 0) return at;
  return std::string::npos;
}

}  // namespace

std::string SaveLayoutIndented(const pugi::xml_document& document, int levels, const char* indent,
                               unsigned flags, pugi::xml_encoding encoding) {
  KeptContent kept{{}, NewToken()};
  pugi::xml_document layout;
  CopyLayout(document, layout, levels + 1, kept);
  StringWriter writer;
  layout.save(writer, indent, flags, encoding);
  if (kept.nodes.empty()) return writer.bytes;

  // The placeholders come in document order, so each is looked for after
  // the one before; a random token keeps the user's own texts from matching.
  const std::size_t unit = UnitSize(encoding);
  const std::string& text = writer.bytes;
  std::string result;
  result.reserve(text.size());
  std::size_t position = 0;
  for (std::size_t i = 0; i < kept.nodes.size(); ++i) {
    const std::string placeholder = Encoded(kept.Placeholder(i), encoding);
    const std::size_t at = FindAligned(text, placeholder, position, unit);
    if (at == std::string::npos) break;
    result.append(text, position, at - position);
    result += Raw(kept.nodes[i], encoding);
    position = at + placeholder.size();
  }
  result.append(text, position, std::string::npos);
  return result;
}

void RemoveNode(pugi::xml_node node) {
  pugi::xml_node current = node;
  for (;;) {
    if (pugi::xml_node child = current.last_child()) {
      current = child;
      continue;
    }
    pugi::xml_node parent = current.parent();
    parent.remove_child(current);
    if (current == node) return;
    current = parent;
  }
}

}  // namespace kivra
