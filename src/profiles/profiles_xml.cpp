// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profiles_xml.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>

#include "core/atomic_file.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "profiles/profiles_errors.h"
#include "texts/profiles_texts.h"

namespace kivra {

namespace {

constexpr const char* ProfilesTag = "Profiles";
constexpr const char* ProfileTag = "Profile";
// Written verbatim ahead of the printed tree, already ending in CR LF.
constexpr const char* Declaration = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n";

// The four characters XML treats as whitespace; GetInteger trims only these.
bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// pugixml escapes line breaks inside attributes as character references, so
// every "\n" it writes ends a line and can become CR LF.
class CrLfWriter : public pugi::xml_writer {
 public:
  explicit CrLfWriter(std::string& text) : text_(text) {}
  void write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    for (size_t i = 0; i < size; ++i) {
      // Each LF is preceded by CR, so "  <Profile>\n" is stored as "  <Profile>\r\n"; output is
      // appended to the caller's string after the declaration.
      if (bytes[i] == '\n') text_ += '\r';
      text_ += bytes[i];
    }
  }

 private:
  std::string& text_;
};

}  // namespace

pugi::xml_node TXMLProfilesNode::Child(const char* name) const {
  pugi::xml_node child = node_.child(name);
  // pugi::xml_node is a handle: a copy reaches the same element.
  if (!child) child = pugi::xml_node(node_).append_child(name);
  return child;
}

int TXMLProfilesNode::GetInteger(const char* attribute) const {
  const std::string text = node_.attribute(attribute).value();
  size_t first = 0, last = text.size();
  while (first < last && IsXmlBlank(text[first])) ++first;
  while (last > first && IsXmlBlank(text[last - 1])) --last;
  const char* begin = text.data() + first;
  const char* end = text.data() + last;
  // std::from_chars rejects a leading '+', so one is skipped here; " +42 " gives 42, while "4x", a
  // missing attribute and "3000000000" all throw.
  if (begin != end && *begin == '+') ++begin;
  long long value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || stop != end || value < INT_MIN || value > INT_MAX)
    throw EProfilesReadError(
        FormatUiText(texts::InvalidIntegerValue, text.c_str(), node_.name(), attribute));
  return static_cast<int>(value);
}

void TXMLProfilesNode::SetInteger(const char* attribute, int value) {
  // Plain decimal, which GetInteger reads back unchanged.
  SetText(attribute, std::to_string(value));
}

std::string TXMLProfilesNode::GetText(const char* attribute) const {
  return node_.attribute(attribute).value();
}

void TXMLProfilesNode::SetText(const char* attribute, const std::string& value) {
  pugi::xml_attribute a = node_.attribute(attribute);
  // An existing attribute keeps its place; a new one goes last, which is why setter order fixes
  // attribute order in new files.
  if (!a) a = node_.append_attribute(attribute);
  a.set_value(value.c_str());
}

int TXMLProfilesType::Count() const {
  int count = 0;
  // Only Profile children count; other elements under the root are ignored here and by Item.
  for ([[maybe_unused]] pugi::xml_node n : node_.children(ProfileTag)) ++count;
  return count;
}

TXMLProfileType TXMLProfilesType::Item(int index) const {
  int i = 0;
  if (index >= 0)
    for (pugi::xml_node n : node_.children(ProfileTag))
      if (i++ == index) return {document_, n};
  // Reached for a negative index or one at or past Count.
  throw EProfilesReadError(FormatUiText(texts::ProfilesNoProfileAt, index));
}

TXMLProfileType TXMLProfilesType::Add() { return {document_, node_.append_child(ProfileTag)}; }

TXMLProfileType TXMLProfilesType::Insert(int index) {
  // An index past the end appends; index 0 puts the new Profile first, making it the active one.
  if (index >= Count()) return Add();
  return {document_, node_.insert_child_before(ProfileTag, Item(index).Node())};
}

TXMLProfilesType NewProfilesDocument() {
  auto document = std::make_shared<pugi::xml_document>();
  // This declaration node is never printed, since ProfilesXmlText prints from the root element and
  // writes its own declaration.
  pugi::xml_node declaration = document->append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  pugi::xml_node root = document->append_child(ProfilesTag);
  return {document, root};
}

TXMLProfilesType LoadProfilesDocument(const std::string& path) {
  auto document = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result = document->load_file(path.c_str());
  // Failures to read the file are reported apart from malformed content, which also carries the
  // byte offset of the error.
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error ||
      result.status == pugi::status_out_of_memory)
    throw EProfilesReadError(
        FormatText(texts::ProfilesOpenError, path.c_str(), result.description()));
  if (!result)
    throw EProfilesReadError(FormatUiText(texts::ProfilesParseError, path.c_str(),
                                          result.description(),
                                          static_cast<long long>(result.offset)));
  pugi::xml_node root = document->document_element();
  // A well-formed file whose root is not Profiles is rejected rather than read as empty.
  if (std::string(root.name()) != ProfilesTag)
    throw EProfilesReadError(FormatUiText(texts::ProfilesNoDocumentElement, path.c_str()));
  return {document, root};
}

std::string ProfilesXmlText(const TXMLProfilesType& profiles) {
  // The declaration is always written anew: version 1.0, standalone, no encoding.
  std::string text = Declaration;
  CrLfWriter writer(text);
  // Two-space indentation, UTF-8, no byte order mark.
  profiles.Node().print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return text;
}

void WriteProfilesXmlFile(const TXMLProfilesType& profiles, const std::string& path) {
  const std::string bytes = ProfilesXmlText(profiles);
  AtomicFile file;
  if (const int error = file.OpenUserFile(path))
    throw EProfilesDataFileError(FormatUiText(texts::CannotCreateFile, path.c_str(), error), error);
  int error = file.Write(bytes);
  // Commit is attempted only after a clean write; an open failure is reported as CannotCreateFile,
  // a write or commit failure as CannotWriteFile, both carrying the errno value.
  if (error == 0) error = file.Commit(ExistingFile::Replace);
  if (error != 0)
    throw EProfilesDataFileError(FormatUiText(texts::CannotWriteFile, path.c_str(), error), error);
}

}  // namespace kivra
