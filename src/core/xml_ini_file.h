// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INI-style settings kept in an XML document: one element per section, one
// child element per key with the attribute "value".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace kivra {

class TXmlIniFile {
 public:
  // encoding is the name written in the declaration: "UTF-16" (little-endian
  // with byte-order mark), "UTF-16BE", "UTF-8" or "ISO-8859-1"; another name
  // throws std::invalid_argument. A file the parser rejects (empty, truncated,
  // garbage) is deleted and the store starts empty; other load failures (a
  // folder or an unreadable file at the path) throw std::runtime_error.
  TXmlIniFile(std::string fileName, std::string encoding);
  // UpdateFile; a failure that no earlier UpdateFile call threw is shown
  // with ShowError, so a lost setting never goes unmentioned.
  ~TXmlIniFile();
  TXmlIniFile(const TXmlIniFile&) = delete;
  TXmlIniFile& operator=(const TXmlIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Section and key must be XML names (std::invalid_argument otherwise).
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  void WriteInteger(const std::string& section, const std::string& key, int value);
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  void WriteBool(const std::string& section, const std::string& key, bool value);
  double ReadFloat(const std::string& section, const std::string& key, double def) const;
  void WriteFloat(const std::string& section, const std::string& key, double value);

  // Appends the decoded bytes to stream; returns their number.
  std::size_t ReadBinaryStream(const std::string& section, const std::string& key,
                               std::vector<std::uint8_t>& stream) const;
  void WriteBinaryStream(const std::string& section, const std::string& key,
                         const std::vector<std::uint8_t>& stream, std::size_t position = 0);
  // Copies into buffer only when exactly size bytes are stored; returns the number read.
  std::size_t ReadRecord(const std::string& section, const std::string& key, std::size_t size,
                         void* buffer) const;
  void WriteRecord(const std::string& section, const std::string& key, std::size_t size,
                   const void* buffer);

  // Key names, last key first.
  void ReadSection(const std::string& section, std::vector<std::string>& list) const;
  void ReadSections(std::vector<std::string>& list) const;
  // "name=value" lines in ReadSection order.
  void ReadSectionValues(const std::string& section, std::vector<std::string>& list) const;
  // Both mark the store modified when they removed something.
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);

  // Saves when modified: a temporary file in the same folder renamed over the
  // old one, so a failed save keeps the old file. Throws std::runtime_error
  // naming the path and the reason (also for a read-only file, even as root);
  // the changes stay and a later call tries again.
  void UpdateFile();

 private:
  void RefreshDeclaration();
  pugi::xml_node SectionNode(const std::string& section) const;
  pugi::xml_node KeyNode(const std::string& section, const std::string& key) const;

  std::string fileName_;
  std::string encoding_;
  bool modified_ = false;
  bool failureThrown_ = false;  // the caller has had the last save's error
  pugi::xml_document doc_;
};

// The value encodings of the typed operations, usable on their own.
// Decimal, or hexadecimal for a text of 3+ characters starting with 0x/0X
// (32 bits, taken as the integer's bit pattern); anything else gives def.
int ParseIniInteger(const std::string& text, int def);
// The C locale's number syntax whatever the user's locale; empty or unreadable gives def.
double ParseIniFloat(const std::string& text, double def);
// "%e" in the C locale, e.g. "1.500000e+00".
std::string FormatIniFloat(double value);

// The program's settings file, AppDataFolder()/<exe base name>.xml, in UTF-16.
std::unique_ptr<TXmlIniFile> OpenSettings();

}  // namespace kivra
