// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading UTF-8 one sequence at a time, for texts whose bytes may be anything.

#include <cstddef>
#include <string_view>

namespace kivra {

// The length of the well-formed UTF-8 sequence at text[i] and its code point;
// 0 when the bytes there are not one (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint);

}  // namespace kivra
