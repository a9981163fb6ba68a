// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store's reader on any kivra.xml: every section and key read
// through every typed operation, then a change saved.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/xml_ini_file.h"
#include "fuzz_input_file.h"

namespace {

void ReadEveryKey(const kivra::TXmlIniFile& store, const std::string& section) {
  std::vector<std::string> keys;
  store.ReadSection(section, keys);
  std::vector<std::string> lines;
  store.ReadSectionValues(section, lines);
  for (const std::string& key : keys) {
    store.ReadString(section, key, "");
    store.ReadInteger(section, key, 0);
    store.ReadBool(section, key, false);
    store.ReadFloat(section, key, 0.0);
    std::vector<std::uint8_t> bytes;
    store.ReadBinaryStream(section, key, bytes);
    std::uint8_t record[16];
    store.ReadRecord(section, key, sizeof record, record);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kivra::fuzz::WriteInput(data, size, "kivra.xml");
  try {
    kivra::TXmlIniFile store(path, "UTF-16");
    std::vector<std::string> sections;
    store.ReadSections(sections);
    for (const std::string& section : sections) ReadEveryKey(store, section);
    store.WriteInteger("Fuzz", "Touched", 1);
    store.UpdateFile();
  } catch (const std::exception&) {
    // Refusing a file is an answer; only crashes and reports count.
  }
  return 0;
}
