// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hand-editable XML files of ours: written indented to the depth of our own
// layout, and whatever the user keeps deeper (elements, text, comments)
// written back as it was read, on the line of the element that holds it.
// Indenting that too would cost a line and an indent per level, so a few
// hundred kilobytes of nested elements would come back as gigabytes.

#include <string>

#include <pugixml.hpp>

namespace kivra {

// The document as pugi::xml_document::save writes it with indent, flags
// (format_indent, format_write_bom, ...) and encoding, except that the
// content of each node `levels` levels below the document element (its
// children are level 1) is written raw: no line breaks or indents of its own.
std::string SaveLayoutIndented(const pugi::xml_document& document, int levels, const char* indent,
                               unsigned flags, pugi::xml_encoding encoding);

// Removes node with everything in it, deepest first: the library frees a
// removed subtree recursively, so a deep one would run the stack out.
void RemoveNode(pugi::xml_node node);

}  // namespace kivra
