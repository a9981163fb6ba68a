// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/xml_pruning.h"

namespace kivra {

namespace {

// Removes everything inside node, deepest first: the library frees a removed
// subtree recursively, so a deep one would run the stack out.
void RemoveContents(pugi::xml_node node) {
  pugi::xml_node current = node;
  for (;;) {
    if (pugi::xml_node child = current.last_child()) {
      current = child;
      continue;
    }
    if (current == node) return;
    pugi::xml_node parent = current.parent();
    parent.remove_child(current);
    current = parent;
  }
}

bool PruneLevel(pugi::xml_node parent, int levels) {
  bool pruned = false;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (!child.first_child()) continue;
    if (levels > 1) {
      pruned = PruneLevel(child, levels - 1) || pruned;
    } else {
      RemoveContents(child);
      pruned = true;
    }
  }
  return pruned;
}

}  // namespace

bool PruneBelow(pugi::xml_node top, int levels) { return PruneLevel(top, levels); }

}  // namespace kivra
