// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --json: what a listing command prints for programs instead of people.

#include <QJsonObject>
#include <QString>
#include <string>

#include "cli/command_line.h"

namespace kivra::cli {

Option JsonOption();

// A UTF-8 text as a JSON string (bytes that are no UTF-8 become U+FFFD).
QString JsonText(const std::string& text);

// The object as indented JSON on stdout.
void PrintJson(const QJsonObject& object);

}  // namespace kivra::cli
