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
  // with byte-order mark) or "UTF-8". A file the parser rejects is deleted.
  // Throws std::runtime_error for other load failures.
  TXmlIniFile(std::string fileName, std::string encoding);
  ~TXmlIniFile();  // UpdateFile; errors are swallowed here, call UpdateFile to see them
  TXmlIniFile(const TXmlIniFile&) = delete;
  TXmlIniFile& operator=(const TXmlIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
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
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& key);

  // Saves when modified (temporary file + rename). Throws std::runtime_error.
  void UpdateFile();

 private:
  std::string fileName_;
  std::string encoding_;
  bool modified_ = false;
  pugi::xml_document doc_;
};

// The program's settings file, AppDataFolder()/<exe base name>.xml, in UTF-16.
std::unique_ptr<TXmlIniFile> OpenSettings();

}  // namespace kivra
