// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/xml_ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "core/atomic_file.h"
#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/xml_layout.h"

namespace kivra {

namespace {

// The layout written by WriteString: each section is a child of this root, and each key is a child
// of its section holding the text in ValueAttribute, e.g. <Sections><View><Zoom
// value="2"/></View></Sections>.
constexpr const char* DocumentElementName = "Sections";
constexpr const char* ValueAttribute = "value";
constexpr const char* IndentText = "  ";
// Sections and their keys; a key holds its value in an attribute, and
// whatever the user put inside one is kept as it came.
constexpr int LayoutLevels = 2;
// The default parse drops the declaration, comments and processing instructions; these flags keep
// them, so a save writes back what the user put in the file.
constexpr unsigned LoadFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

struct OutputEncoding {
  pugi::xml_encoding encoding;
  bool byteOrderMark;
};

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Example: "utf-16" gives little-endian UTF-16 with a byte order mark, "" gives UTF-8 without one,
// and "cp1252" throws. Names compare without regard to ASCII case.
OutputEncoding EncodingFor(const std::string& name) {
  const std::string upper = Upper(name);
  if (upper == "UTF-16" || upper == "UTF-16LE" || upper == "UNICODE")
    return {pugi::encoding_utf16_le, true};
  if (upper == "UTF-16BE") return {pugi::encoding_utf16_be, true};
  if (upper.empty() || upper == "UTF-8" || upper == "UTF8") return {pugi::encoding_utf8, false};
  if (upper == "ISO-8859-1" || upper == "LATIN1" || upper == "LATIN-1")
    return {pugi::encoding_latin1, false};
  throw std::invalid_argument("Unsupported settings file encoding: " + name);
}

std::string ErrnoText(int error) { return std::system_category().message(error); }

[[noreturn]] void ThrowFileError(const char* what, const std::string& path, int error) {
  throw std::runtime_error(std::string(what) + " " + path + ": " + ErrnoText(error));
}

// Section and key names become element names; a name that is not an XML name
// would make a file that the next start deletes, so it is refused here.
bool IsXmlName(const std::string& name) {
  // Only ASCII is checked: bytes from 0x80 up pass as they are, so UTF-8 names are accepted.
  // "a-b.c" passes; "1st" and "a b" are refused.
  if (name.empty()) return false;
  auto startChar = [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
  };
  if (!startChar(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!startChar(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  return true;
}

void RequireXmlName(const std::string& name) {
  if (!IsXmlName(name)) throw std::invalid_argument("Invalid settings name \"" + name + "\"");
}

// Gives the first element of that name and skips text, comments and instructions. Any later
// element of the same name is never read or written.
pugi::xml_node FirstElementChild(pugi::xml_node parent, const std::string& name) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element && name == n.name()) return n;
  return {};
}

// Walks from the last child, so sections A, B, C are listed as C, B, A. It appends without
// clearing; its callers clear the list first.
void AddElementNamesReversed(pugi::xml_node parent, std::vector<std::string>& list) {
  for (pugi::xml_node n = parent.last_child(); n; n = n.previous_sibling())
    if (n.type() == pugi::node_element) list.emplace_back(n.name());
}

// True only for statuses that mean the bytes are not well-formed XML. Read, memory and internal
// failures give false, so the constructor throws instead of deleting the file.
bool ParserRejected(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_ok:
    case pugi::status_file_not_found:
    case pugi::status_io_error:
    case pugi::status_out_of_memory:
    case pugi::status_internal_error:
      return false;
    default:
      return true;
  }
}

// The whole file, or an exception naming the path and the reason.
std::string ReadWholeFile(const std::string& path) {
  // O_CLOEXEC keeps the descriptor out of any program started while the file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError("Cannot read settings file", path, errno);
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved before close, which may change it.
      const int error = errno;
      ::close(fd);
      ThrowFileError("Cannot read settings file", path, error);
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

// The standard error box, from a destructor: nothing may escape.
void ReportSaveFailure(const std::string& text) noexcept {
  // An exception leaving a destructor would end the program, so anything ShowError throws is
  // swallowed.
  try {
    ShowError(text);
  } catch (...) {
  }
}

}  // namespace

TXmlIniFile::TXmlIniFile(std::string fileName, std::string encoding)
    : fileName_(std::move(fileName)), encoding_(std::move(encoding)) {
  // Checked at opening, so an encoding that cannot be written fails here and not in the
  // destructor's save.
  EncodingFor(encoding_);  // refuse an encoding that could not be written, now

  bool loaded = false;
  // A missing file (ENOENT) or a missing folder (ENOTDIR) starts an empty document. Any other stat
  // failure throws, and so does a directory, with EISDIR.
  struct stat st {};
  if (::stat(fileName_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) ThrowFileError("Cannot read settings file", fileName_, EISDIR);
    const std::string bytes = ReadWholeFile(fileName_);
    const pugi::xml_parse_result result =
        doc_.load_buffer(bytes.data(), bytes.size(), LoadFlags, pugi::encoding_auto);
    if (result) {
      loaded = true;
    } else if (ParserRejected(result.status)) {
      // A damaged settings file is dropped without a word; defaults take over.
      // The file a link leads to goes, not the link: the next save writes
      // through it again.
      std::string damaged = fileName_;
      if (FollowLinks(damaged) == 0) ::unlink(damaged.c_str());
      // The reset drops whatever the parser built before it stopped, so the new root starts clean.
      doc_.reset();
    } else {
      throw std::runtime_error("Cannot read settings file " + fileName_ + ": " +
                               result.description());
    }
  } else if (errno != ENOENT && errno != ENOTDIR) {
    ThrowFileError("Cannot read settings file", fileName_, errno);
  }

  // A loaded file keeps its own first element as the root whatever its name. The constructor never
  // marks the document modified, so an untouched empty file is not written.
  if (!loaded) doc_.append_child(DocumentElementName);
  RefreshDeclaration();
}

TXmlIniFile::~TXmlIniFile() {
  // Taken before saving: when an explicit UpdateFile has already thrown to the caller, a second
  // failure here is not shown again. A save that succeeded clears the flag, so a later failure is
  // shown.
  const bool callerTold = failureThrown_;
  try {
    UpdateFile();
  } catch (const std::exception& error) {
    if (!callerTold) ReportSaveFailure(error.what());
  } catch (...) {
  }
}

// Finds a declaration anywhere among the top-level nodes, or puts a new one first. An empty
// encoding_ writes no encoding attribute. It runs at opening and before each save, so the declared
// encoding matches encoding_.
void TXmlIniFile::RefreshDeclaration() {
  pugi::xml_node declaration;
  for (pugi::xml_node n = doc_.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_declaration) {
      declaration = n;
      break;
    }
  if (!declaration) declaration = doc_.prepend_child(pugi::node_declaration);
  // Rebuilt each time so that the attributes always come in the order XML requires.
  declaration.remove_attributes();
  declaration.append_attribute("version") = "1.0";
  if (!encoding_.empty()) declaration.append_attribute("encoding") = encoding_.c_str();
  declaration.append_attribute("standalone") = "yes";
}

pugi::xml_node TXmlIniFile::SectionNode(const std::string& section) const {
  return FirstElementChild(doc_.document_element(), section);
}

pugi::xml_node TXmlIniFile::KeyNode(const std::string& section, const std::string& key) const {
  pugi::xml_node s = SectionNode(section);
  return s ? FirstElementChild(s, key) : pugi::xml_node();
}

std::string TXmlIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
  // A missing section, key or value attribute gives def; an empty value attribute gives "", not
  // def.
  pugi::xml_attribute value = KeyNode(section, key).attribute(ValueAttribute);
  return value ? std::string(value.value()) : def;
}

void TXmlIniFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  // Both names are checked before any node is made, so a refused name leaves the document
  // untouched. modified_ is set even when the value is unchanged.
  RequireXmlName(section);
  RequireXmlName(key);
  pugi::xml_node root = doc_.document_element();
  pugi::xml_node s = FirstElementChild(root, section);
  if (!s) s = root.append_child(section.c_str());
  pugi::xml_node k = FirstElementChild(s, key);
  if (!k) k = s.append_child(key.c_str());
  pugi::xml_attribute attribute = k.attribute(ValueAttribute);
  if (!attribute) attribute = k.append_attribute(ValueAttribute);
  attribute.set_value(value.c_str());
  modified_ = true;
}

int TXmlIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  // A missing key reads as "", which ParseIniInteger cannot parse, so def comes back.
  return ParseIniInteger(ReadString(section, key, std::string()), def);
}

void TXmlIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool TXmlIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // Any nonzero integer is true; text such as "yes" does not parse and gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TXmlIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

double TXmlIniFile::ReadFloat(const std::string& section, const std::string& key,
                              double def) const {
  return ParseIniFloat(ReadString(section, key, std::string()), def);
}

void TXmlIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, FormatIniFloat(value));
}

// Bytes are appended to stream without clearing it, and the count is the number added. Example:
// "0A1Fzz" adds 0x0A and 0x1F and returns 2.
std::size_t TXmlIniFile::ReadBinaryStream(const std::string& section, const std::string& key,
                                          std::vector<std::uint8_t>& stream) const {
  const std::string text = ReadString(section, key, std::string());
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::size_t count = 0;
  // Pairs are decoded up to the first one that is not hexadecimal; an odd
  // last digit is ignored.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) break;
    stream.push_back(static_cast<std::uint8_t>(high * 16 + low));
    ++count;
  }
  return count;
}

void TXmlIniFile::WriteBinaryStream(const std::string& section, const std::string& key,
                                    const std::vector<std::uint8_t>& stream, std::size_t position) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  // Bytes before position are skipped; a position at or past the end writes an empty value. Each
  // byte becomes two upper-case digits.
  if (position < stream.size()) {
    text.reserve((stream.size() - position) * 2);
    for (std::size_t i = position; i < stream.size(); ++i) {
      text += digits[stream[i] >> 4];
      text += digits[stream[i] & 15];
    }
  }
  WriteString(section, key, text);
}

std::size_t TXmlIniFile::ReadRecord(const std::string& section, const std::string& key,
                                    std::size_t size, void* buffer) const {
  std::vector<std::uint8_t> bytes;
  const std::size_t count = ReadBinaryStream(section, key, bytes);
  // The buffer is filled only when the stored length equals size exactly. Example: 6 bytes stored
  // and size 8 returns 6 and leaves the buffer as it was.
  if (count == size && buffer && size > 0) std::memcpy(buffer, bytes.data(), size);
  return count;
}

void TXmlIniFile::WriteRecord(const std::string& section, const std::string& key, std::size_t size,
                              const void* buffer) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::vector<std::uint8_t> stream;
  if (bytes && size > 0) stream.assign(bytes, bytes + size);
  WriteBinaryStream(section, key, stream);
}

void TXmlIniFile::ReadSection(const std::string& section, std::vector<std::string>& list) const {
  list.clear();
  if (pugi::xml_node s = SectionNode(section)) AddElementNamesReversed(s, list);
}

void TXmlIniFile::ReadSections(std::vector<std::string>& list) const {
  list.clear();
  if (pugi::xml_node root = doc_.document_element()) AddElementNamesReversed(root, list);
}

void TXmlIniFile::ReadSectionValues(const std::string& section,
                                    std::vector<std::string>& list) const {
  std::vector<std::string> names;
  ReadSection(section, names);
  list.clear();
  for (const std::string& name : names)
    list.push_back(name + "=" + ReadString(section, name, std::string()));
}

void TXmlIniFile::EraseSection(const std::string& section) {
  // Only the first section of that name is removed, and modified_ is set only when a section was
  // found.
  if (pugi::xml_node s = SectionNode(section)) {
    RemoveNode(s);
    modified_ = true;
  }
}

void TXmlIniFile::DeleteKey(const std::string& section, const std::string& key) {
  if (pugi::xml_node k = KeyNode(section, key)) {
    RemoveNode(k);
    modified_ = true;
  }
}

void TXmlIniFile::UpdateFile() {
  // Nothing is written unless something changed since the last successful save.
  if (!modified_) return;
  RefreshDeclaration();
  const OutputEncoding output = EncodingFor(encoding_);
  unsigned flags = pugi::format_indent;
  if (output.byteOrderMark) flags |= pugi::format_write_bom;
  const std::string bytes =
      SaveLayoutIndented(doc_, LayoutLevels, IndentText, flags, output.encoding);
  try {
    // Written through a link to where it leads; a read-only file stays as it is.
    if (const int code = WriteUserFile(fileName_, bytes))
      ThrowFileError("Cannot save settings file", fileName_, code);
  } catch (...) {
    // modified_ stays true on failure, so the destructor tries the save again.
    failureThrown_ = true;
    throw;
  }
  failureThrown_ = false;
  modified_ = false;
}

int ParseIniInteger(const std::string& text, int def) {
  // Example: "0x10" gives 16, "0xFFFFFFFF" gives the int with all bits set, and "0x100000000"
  // gives def. "0x" alone is too short and fails the decimal parse, so it also gives def.
  if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Hexadecimal: up to 32 bits, taken as the bit pattern of the integer.
    unsigned long long value = 0;
    const char* first = text.data() + 2;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, 16);
    if (error != std::errc() || end != last || value > 0xFFFFFFFFull) return def;
    return static_cast<int>(static_cast<std::uint32_t>(value));
  }
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a minus sign but no plus sign; "+-1" stays unreadable.
  if (first != last && *first == '+') {
    ++first;
    // Leading blanks are not skipped, so " 5" gives def, while "+5" gives 5.
    if (first != last && *first == '-') return def;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc() || end != last) return def;
  return value;
}

double ParseIniFloat(const std::string& text, double def) {
  // Unlike integers, floats have spaces and tabs trimmed at both ends: " 1.5e3\t" gives 1500.
  // Empty or all-blank text gives def.
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return def;
  const std::size_t end = text.find_last_not_of(" \t") + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  if (*first == '+') {
    ++first;
    if (first != last && *first == '-') return def;
  }
  double value = 0;
  const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error != std::errc() || stop != last) return def;
  return value;
}

std::string FormatIniFloat(double value) {
  // "%e" in the C locale whatever the user's locale, so files travel between users.
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  if (error != std::errc()) return "0.000000e+00";
  return std::string(buffer, end);
}

std::unique_ptr<TXmlIniFile> OpenSettings() {
  // The file sits in the application data folder, is named after the executable, and is written as
  // UTF-16 little-endian with a byte order mark.
  return std::make_unique<TXmlIniFile>(
      AddTrailingBackslash(AppDataFolder()) + ExecutableBaseName() + ".xml", "UTF-16");
}

}  // namespace kivra
