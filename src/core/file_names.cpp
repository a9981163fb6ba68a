// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_names.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kivra {

namespace {

// The longest start of text of at most limit bytes that does not end inside
// a UTF-8 sequence.
std::string CutAtCharacter(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string FittedFileName(const std::string& prefix, const std::string& stem,
                           const std::string& extension, std::size_t reserve) {
  const std::string suffix = extension.empty() ? std::string() : "." + extension;
  const std::size_t room = reserve < MaxFileNameBytes ? MaxFileNameBytes - reserve : 0;
  const std::size_t fixed = prefix.size() + suffix.size();
  if (fixed <= room) return prefix + CutAtCharacter(stem, room - fixed) + suffix;
  // Only an absurd extension gets here: the name keeps as much as fits.
  return CutAtCharacter(prefix + suffix, room);
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string LowerCaseName(const std::string& name) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(QByteArray::fromRawData(name.data(), qsizetype(name.size())));
  if (!decoder.hasError()) return text.toLower().toStdString();
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c < 0x80 ? char(std::tolower(c)) : char(c); });
  return lower;
}

bool NameTaken(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace kivra
