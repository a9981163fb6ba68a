// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli formats: the output formats a batch job can write and the formats it can read.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "core/image_formats.h"
#include "core/ui_text.h"

namespace kivra::cli {

namespace {

// "  <id>  <column>  <rest>": the id right-aligned in 4 columns.
void PrintRow(const std::string& id, const std::string& column, std::size_t width,
              const std::string& rest) {
  // The pad is 4 minus the id's display width, with the width capped at 4 first so that the
  // unsigned subtraction cannot wrap. For example, id "7" gets three spaces and "12" gets two; an
  // id of 4 or more columns gets none. The middle column is padded to width, and rest is printed
  // as it is.
  std::printf("  %s  %s  %s\n",
              (std::string(4 - std::min<std::size_t>(4, TextColumns(id)), ' ') + id).c_str(),
              PadRight(column, width).c_str(), rest.c_str());
}

void PrintFormats() {
  const std::string id = UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Id"));
  const std::string description = UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Description"));
  const std::string extension = UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Extension"));
  std::fputs(
      UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Output formats (written at 8 bits per pixel):\n"))
          .c_str(),
      stdout);
  // The extension column is 9 columns wide, or wider if the translated header needs it. The
  // extensions themselves are not measured, so a longer one only shifts the description of its own
  // row.
  const std::size_t extensionWidth = std::max<std::size_t>(9, TextColumns(extension));
  PrintRow(id, extension, extensionWidth, description);
  for (const auto& entry : ExportFormats())
    PrintRow(std::to_string(entry.id), entry.Extension(), extensionWidth, entry.Description());

  // Descriptions vary a lot in length; the extension lists go last so that
  // long ones (camera raw) do not push the table apart.
  const auto readable = ReadableFormats();
  // The column is as wide as the widest of the header and every readable description, so each
  // extension list starts in the same column.
  std::size_t descriptionWidth = TextColumns(description);
  for (const auto& format : readable)
    descriptionWidth = std::max(descriptionWidth, TextColumns(format.description));
  std::fputs(UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "\nReadable formats:\n")).c_str(), stdout);
  // For readable formats the padded column holds the description, and the extension list is the
  // free-running rest.
  PrintRow(id, description, descriptionWidth, UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Extensions")));
  for (const auto& format : readable)
    PrintRow(std::to_string(format.id), format.description, descriptionWidth, format.extensionList);
}

// Builds the same data as PrintFormats as two arrays. "output" holds id, extension and description
// objects. In "readable" the one text list of extensions is split into a JSON array of separate
// strings.
QJsonObject FormatsAsJson() {
  QJsonArray output;
  for (const auto& entry : ExportFormats())
    output.append(QJsonObject{{"id", entry.id},
                              {"extension", JsonText(entry.Extension())},
                              {"description", JsonText(entry.Description())}});
  QJsonArray readable;
  for (const auto& format : ReadableFormats()) {
    QJsonArray extensions;
    for (const std::string& extension : SplitExtensionList(format.extensionList))
      extensions.append(JsonText(extension));
    readable.append(QJsonObject{{"id", format.id},
                                {"description", JsonText(format.description)},
                                {"extensions", extensions}});
  }
  return QJsonObject{{"output", output}, {"readable", readable}};
}

int RunFormats(const Arguments& args) {
  // Any positional argument is a usage error, and only the first one is quoted in the message.
  if (!args.Positional().empty())
    throw UsageError(FormatUiText(QT_TRANSLATE_NOOP("Kivra", "takes no arguments, got '%s'"),
                                  args.Positional().front().c_str()));
  if (args.Has("json"))
    PrintJson(FormatsAsJson());
  else
    PrintFormats();
  return ExitOk;
}

// The command is registered when the file's statics are initialized, with --json as its one option
// and RunFormats as its handler.
const CommandRegistrar registrar({
    "formats",
    QT_TRANSLATE_NOOP("Kivra", "list the output formats and the readable formats"),
    QT_TRANSLATE_NOOP("Kivra",
                      "Usage: kivra-cli formats [--json]\n\n"
                      "Lists the output formats (id, extension, description) that the batch and\n"
                      "thumb page commands can write, then every format the program can read.\n"),
    {JsonOption()},
    {},
    RunFormats,
});

}  // namespace

}  // namespace kivra::cli
