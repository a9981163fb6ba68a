// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/pdf_syntax.h"

#include <charconv>
#include <utility>

namespace kivra::pdf {

namespace {

// Arrays and dictionaries in one another: far more than any writer uses,
// few enough for the stack.
constexpr int MaxNesting = 32;
// A cross-reference entry takes 20 bytes.
constexpr std::size_t XrefEntryBytes = 20;

// The PDF white-space characters, NUL among them.
bool IsWhite(char c) {
  return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// These end a regular token: "/A/B" is two names.
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}

// Only digits, signs and dots, with at least one digit: "-.5" is numeric, "+" alone is a keyword.
// IntegerOf decides later whether the text is a whole number.
bool IsNumeric(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '+' && c != '-' && c != '.')
      return false;
  }
  return digit;
}

// The text from first up to the end of last.
std::string_view Span(const Token& first, const Token& last) {
  // Both tokens must point into the same text, with last not before first.
  return {first.text.data(),
          static_cast<std::size_t>(last.text.data() + last.text.size() - first.text.data())};
}

std::optional<long long> IntegerToken(const Token& token) {
  // A real such as "1.5" is a Number token but fails IntegerOf.
  return token.kind == Token::Number ? IntegerOf(token.text) : std::nullopt;
}

std::optional<std::string_view> ReadValue(Lexer& lexer, int depth);

// The rest of an array or dictionary whose opening token was open.
std::optional<std::string_view> ReadContainer(Lexer& lexer, const Token& open, int depth) {
  // A closer of the other kind, as in "[ >>", reaches ReadValue as a DictClose and fails there.
  const Token::Kind close = open.kind == Token::DictOpen ? Token::DictClose : Token::ArrayClose;
  for (;;) {
    // Looks ahead with a copy and consumes only the closing token, so ReadValue starts at the
    // value itself. End also fails in ReadValue, so an unclosed container ends the loop.
    Lexer ahead = lexer;
    const Token token = ahead.Next();
    if (token.kind == close) {
      lexer = ahead;
      return Span(open, token);
    }
    // Keys of a dictionary read as values too: names.
    if (!ReadValue(lexer, depth + 1)) return std::nullopt;
  }
}

std::optional<std::string_view> ReadValue(Lexer& lexer, int depth) {
  // Each nested container adds one; deeper than 32 gives none, so recursion stays bounded.
  if (depth > MaxNesting) return std::nullopt;
  const Token token = lexer.Next();
  switch (token.kind) {
    case Token::Number: {
      // "12 0 R" refers to object 12.
      Lexer ahead = lexer;
      const Token generation = ahead.Next(), r = ahead.Next();
      if (generation.kind != Token::Number || r.kind != Token::Keyword || r.text != "R")
        return token.text;
      lexer = ahead;
      return Span(token, r);
    }
    case Token::Name:
    case Token::Keyword:
    // Keywords such as true, false and null are kept as written.
    case Token::String:
      return token.text;
    case Token::DictOpen:
    case Token::ArrayOpen:
      return ReadContainer(lexer, token, depth);
    // Bad, End and closers where a value should stand.
    default:
      return std::nullopt;
  }
}

// The entries of one subsection after "xref", into listed by number.
bool ReadSubsection(Lexer& lexer, long long first, long long count, std::size_t limit,
                    std::vector<std::pair<long long, XrefEntry>>& listed) {
  // first and count are bounded by limit, the number of 20-byte entries the document could hold,
  // before any entry is read.
  if (first < 0 || count < 0 || static_cast<std::size_t>(first) > limit ||
      static_cast<std::size_t>(count) > limit)
    return false;
  for (long long i = 0; i < count; ++i) {
    const auto offset = IntegerToken(lexer.Next());
    const auto generation = IntegerToken(lexer.Next());
    const Token use = lexer.Next();
    // Each entry needs an integer offset, a generation from 0 to 65535 and "n" or "f".
    if (!offset || !generation || *generation < 0 || *generation > 65535 ||
        use.kind != Token::Keyword || (use.text != "n" && use.text != "f"))
      return false;
    // Kept with its number; it is placed once the trailer's /Size is known.
    listed.push_back({first + i, {*offset, static_cast<int>(*generation), use.text == "n"}});
  }
  return true;
}

// Where the document's startxref points.
std::optional<std::size_t> XrefOffset(std::string_view document) {
  // The last "startxref" of the file.
  const std::size_t mark = document.rfind("startxref");
  if (mark == std::string_view::npos) return std::nullopt;
  // 9 skips the keyword "startxref".
  Lexer lexer(document, mark + 9);
  const auto offset = IntegerToken(lexer.Next());
  // The table must stand before the "startxref" that points at it.
  if (!offset || *offset < 0 || static_cast<std::size_t>(*offset) >= mark) return std::nullopt;
  return static_cast<std::size_t>(*offset);
}

}  // namespace

Token Lexer::Next() {
  SkipSpace();
  if (position_ >= document_.size()) return {};
  const char c = document_[position_];
  const char next = position_ + 1 < document_.size() ? document_[position_ + 1] : '\0';
  switch (c) {
    case '<':
      // "<<" opens a dictionary; a single "<" starts a hex string.
      return next == '<' ? Take(Token::DictOpen, 2) : HexString();
    case '>':
      // A single ">" is Bad.
      return Take(next == '>' ? Token::DictClose : Token::Bad, next == '>' ? 2 : 1);
    case '[':
      return Take(Token::ArrayOpen, 1);
    case ']':
      return Take(Token::ArrayClose, 1);
    case '(':
      return LiteralString();
    case ')':
    case '{':
    case '}':
      // These cannot start a token; Bad takes one byte, so the lexer still moves on.
      return Take(Token::Bad, 1);
    default:
      return Regular();
  }
}

// A comment runs from "%" to the end of its line and is skipped like white space. A "%" inside a
// string is never reached here, since strings are read whole.
void Lexer::SkipSpace() {
  while (position_ < document_.size()) {
    const char c = document_[position_];
    if (c == '%') {
      while (position_ < document_.size() && document_[position_] != '\n' &&
             document_[position_] != '\r')
        ++position_;
    } else if (IsWhite(c)) {
      ++position_;
    } else {
      return;
    }
  }
}

Token Lexer::Take(Token::Kind kind, std::size_t length) {
  // substr cuts the length at the end of the document, and position_ moves by what was actually
  // taken.
  const Token token{kind, document_.substr(position_, length)};
  position_ += token.text.size();
  return token;
}

// The opening "(" makes depth 1: "(a(b)c)" is taken whole, and in "(a\)b)" the escaped ")" does
// not count. An unclosed string is Bad up to the end, so the next call gives End.
Token Lexer::LiteralString() {
  // Parentheses nest; a backslash escapes the next character.
  int depth = 0;
  for (std::size_t p = position_; p < document_.size(); ++p) {
    const char c = document_[p];
    if (c == '\\') {
      ++p;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return Take(Token::String, p + 1 - position_);
    }
  }
  return Take(Token::Bad, document_.size() - position_);
}

Token Lexer::HexString() {
  // A hex string holds no ">", so the first one ends it.
  const std::size_t end = document_.find('>', position_);
  if (end == std::string_view::npos) return Take(Token::Bad, document_.size() - position_);
  return Take(Token::String, end + 1 - position_);
}

// Reached only at a "/" or a regular character, since SkipSpace and the switch handle the rest, so
// text is never empty and text[0] can be read.
Token Lexer::Regular() {
  // A name is its slash and the regular characters after it.
  std::size_t p = position_ + (document_[position_] == '/' ? 1 : 0);
  while (p < document_.size() && !IsWhite(document_[p]) && !IsDelimiter(document_[p])) ++p;
  const std::string_view text = document_.substr(position_, p - position_);
  // "/Type" is a Name, "12" and "-3.5" are Numbers, and "obj", "R" and "true" are Keywords.
  const Token::Kind kind = text[0] == '/'    ? Token::Name
                           : IsNumeric(text) ? Token::Number
                                             : Token::Keyword;
  return Take(kind, text.size());
}

std::optional<long long> IntegerOf(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars refuses a leading "+" or a space, stop != end refuses "12abc" and "1.5", and a
  // value that overflows long long sets an error.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

const Entry* Dictionary::Find(std::string_view key) const {
  // The first entry with the key wins; later duplicates are never found.
  for (const Entry& entry : entries)
    if (entry.key == key) return &entry;
  return nullptr;
}

std::optional<Dictionary> ReadDictionary(std::string_view document, std::size_t position) {
  Lexer lexer(document, position);
  const Token open = lexer.Next();
  if (open.kind != Token::DictOpen) return std::nullopt;
  Dictionary dictionary;
  for (;;) {
    const Token key = lexer.Next();
    if (key.kind == Token::DictClose) {
      dictionary.text = Span(open, key);
      return dictionary;
    }
    // Every key must be a name followed by one value; it is stored without its slash.
    if (key.kind != Token::Name) return std::nullopt;
    const auto value = ReadValue(lexer, 0);
    if (!value) return std::nullopt;
    dictionary.entries.push_back({key.text.substr(1), *value});
  }
}

std::optional<CrossReference> ReadCrossReference(std::string_view document) {
  const auto offset = XrefOffset(document);
  if (!offset) return std::nullopt;
  Lexer lexer(document, *offset);
  const Token head = lexer.Next();
  if (head.kind != Token::Keyword || head.text != "xref") return std::nullopt;
  // Each entry takes 20 bytes, so a document of 1,000,000 bytes can list at most 50,000; this
  // bounds /Size before anything is allocated.
  const std::size_t limit = document.size() / XrefEntryBytes;
  std::vector<std::pair<long long, XrefEntry>> listed;
  for (;;) {
    const Token first = lexer.Next();
    // "trailer" ends the subsections; anything else must be a "first count" pair.
    if (first.kind == Token::Keyword && first.text == "trailer") break;
    const auto start = IntegerToken(first), count = IntegerToken(lexer.Next());
    if (!start || !count || !ReadSubsection(lexer, *start, *count, limit, listed))
      return std::nullopt;
  }
  CrossReference xref;
  xref.offset = *offset;
  auto trailer = ReadDictionary(document, lexer.Position());
  // Updates appended to the file bring tables of their own.
  if (!trailer || trailer->Find("Prev") || trailer->Find("XRefStm")) return std::nullopt;
  const Entry* size = trailer->Find("Size");
  const auto count = size ? IntegerOf(size->value) : std::nullopt;
  // /Size must lie between 1 and limit.
  if (!count || *count < 1 || static_cast<std::size_t>(*count) > limit) return std::nullopt;
  // Numbers the table does not list stay free, with generation 65535 and offset 0.
  xref.entries.assign(static_cast<std::size_t>(*count), XrefEntry{});
  for (const auto& [number, entry] : listed) {
    // An entry numbered beyond /Size rejects the table; a number listed twice keeps its last
    // entry.
    if (number >= *count) return std::nullopt;
    xref.entries[static_cast<std::size_t>(number)] = entry;
  }
  // The trailer's views point into document, which must outlive the result.
  xref.trailer = std::move(*trailer);
  return xref;
}

}  // namespace kivra::pdf
