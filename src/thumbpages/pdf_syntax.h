// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain syntax of a PDF file as a writer lays it out: tokens,
// dictionaries and the cross-reference table at its end. Enough to find
// objects and write them again; not a general reader (no cross-reference
// streams, no updates appended to the file).

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace kivra::pdf {

struct Token {
  enum Kind { End, Bad, Name, Number, Keyword, String, DictOpen, DictClose, ArrayOpen, ArrayClose };
  Kind kind = End;
  std::string_view text;
};

class Lexer {
 public:
  Lexer(std::string_view document, std::size_t position)
      : document_(document), position_(position) {}
  // End at the end of the document, Bad at a character no token starts with.
  Token Next();
  std::size_t Position() const { return position_; }

 private:
  void SkipSpace();
  Token Take(Token::Kind kind, std::size_t length);
  Token LiteralString();
  Token HexString();
  Token Regular();

  std::string_view document_;
  std::size_t position_;
};

// A whole number that fits into long long, nothing else.
std::optional<long long> IntegerOf(std::string_view text);

// An entry of a dictionary: the key without its slash, the value as written
// ("12", "/DCTDecode", "5 0 R", "[ /A /B ]").
struct Entry {
  std::string_view key;
  std::string_view value;
};

struct Dictionary {
  std::vector<Entry> entries;
  std::string_view text;  // from "<<" to ">>"
  const Entry* Find(std::string_view key) const;
};

// The dictionary that starts at position (white space first is allowed);
// none when there is none or it is not well formed.
std::optional<Dictionary> ReadDictionary(std::string_view document, std::size_t position);

struct XrefEntry {
  long long offset = 0;  // of the object; for a free entry the next free number
  int generation = 65535;
  bool inUse = false;
};

struct CrossReference {
  std::vector<XrefEntry> entries;  // by object number, /Size of them
  std::size_t offset = 0;          // where "xref" stands
  Dictionary trailer;
};

// The one cross-reference table the document's startxref points at.
std::optional<CrossReference> ReadCrossReference(std::string_view document);

}  // namespace kivra::pdf
