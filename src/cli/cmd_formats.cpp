// kivra-cli formats: the output formats a batch job can write and the formats it can read.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/json_output.h"
#include "core/image_formats.h"

namespace kivra::cli {

namespace {

void PrintFormats() {
  std::printf("Output formats (written at 8 bits per pixel):\n");
  std::printf("  %4s  %-9s  %s\n", "Id", "Extension", "Description");
  for (const auto& entry : ExportFormats())
    std::printf("  %4d  %-9s  %s\n", entry.id, entry.Extension().c_str(),
                entry.Description().c_str());

  // Descriptions vary a lot in length; the extension lists go last so that
  // long ones (camera raw) do not push the table apart.
  const auto readable = ReadableFormats();
  int descriptionWidth = static_cast<int>(std::string("Description").size());
  for (const auto& format : readable)
    descriptionWidth = std::max(descriptionWidth, static_cast<int>(format.description.size()));
  std::printf("\nReadable formats:\n");
  std::printf("  %4s  %-*s  %s\n", "Id", descriptionWidth, "Description", "Extensions");
  for (const auto& format : readable)
    std::printf("  %4d  %-*s  %s\n", format.id, descriptionWidth, format.description.c_str(),
                format.extensionList.c_str());
}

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
  if (!args.Positional().empty())
    throw UsageError("takes no arguments, got '" + args.Positional().front() + "'");
  if (args.Has("json"))
    PrintJson(FormatsAsJson());
  else
    PrintFormats();
  return ExitOk;
}

const CommandRegistrar registrar({
    "formats",
    "list the output formats and the readable formats",
    "Usage: kivra-cli formats [--json]\n\n"
    "Lists the output formats (id, extension, description) that the batch and\n"
    "thumb page commands can write, then every format the program can read.\n",
    {JsonOption()},
    "",
    RunFormats,
});

}  // namespace

}  // namespace kivra::cli
