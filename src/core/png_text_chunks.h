// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain tEXt chunks in an encoded PNG. The library's writer stores text as
// iTXt, which the desktop's thumbnail readers pass over: they look at tEXt
// chunks before the pixels only.

#include <string>
#include <utility>
#include <vector>

namespace kivra {

using PngTextEntries = std::vector<std::pair<std::string, std::string>>;

// The PNG with one tEXt chunk per entry right after its header chunk; empty
// when the bytes are no PNG, or a key is empty, longer than 79 bytes or holds
// a zero byte, or a text holds a zero byte.
std::string WithPngTextChunks(const std::string& png, const PngTextEntries& entries);

}  // namespace kivra
