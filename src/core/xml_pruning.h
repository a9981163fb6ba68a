// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a hand-edited XML file to the depth of our own layout. The indented
// writer puts a line per element and an indent per level, so a few hundred
// kilobytes of nested elements would come back as gigabytes on the next save.

#include <pugixml.hpp>

namespace kivra {

// Keeps `levels` (1 or more) levels of nodes below top (its children are level 1) and
// drops whatever lies inside a node of the last level kept. Returns whether
// anything went. Works without recursion, however deep the nesting.
bool PruneBelow(pugi::xml_node top, int levels);

}  // namespace kivra
