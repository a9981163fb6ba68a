// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_output.h"

#include <QJsonDocument>
#include <QtGlobal>
#include <cstdio>

namespace kivra::cli {

Option JsonOption() {
  return {0, "json", "",
          QT_TRANSLATE_NOOP("Kivra",
                            "print the list as one JSON object, for programs (keys stay stable)")};
}

// fromStdString decodes the bytes as UTF-8.
QString JsonText(const std::string& text) { return QString::fromStdString(text); }

void PrintJson(const QJsonObject& object) {
  const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
  // The JSON is written as raw bytes and flushed, so it leaves before any later stderr text.
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

}  // namespace kivra::cli
