// SPDX-License-Identifier: GPL-3.0-or-later
// Names with control characters, escaped for the report rows.

#include <gtest/gtest.h>

#include "jobs/escaped_text.h"

namespace kivra {
namespace {

TEST(EscapedText, ControlCharactersAreEscapedAsLsDoes) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain name.jpg", "plain name.jpg"},
      {"\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.png",
       "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.png"},
      {"a\nb\tc\rd\ae\bf\vg\fh", "a\\nb\\tc\\rd\\ae\\bf\\vg\\fh"},
      {"\033[31mred\x7f", "\\033[31mred\\177"},
      {"back\\slash", "back\\\\slash"},
      // C1 CSI, a right-to-left override, a byte that is no UTF-8, an overlong "/".
      {"\xc2\x9b"
       "2J",
       "\\302\\2332J"},
      {"gpj.\xe2\x80\xae"
       "exe",
       "gpj.\\342\\200\\256exe"},
      {"\xff.jpg", "\\377.jpg"},
      {"\xc0\xaf", "\\300\\257"},
      {"cut \xe6\x97", "cut \\346\\227"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace kivra
