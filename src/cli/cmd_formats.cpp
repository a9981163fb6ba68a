// kivra-cli formats: the output formats a batch job can write and the formats it can read.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/image_formats.h"

namespace kivra::cli {

namespace {

int RunFormats(const std::vector<std::string>& args) {
  ArgParser parser;
  parser.Parse(args);
  if (!parser.Positional().empty())
    throw UsageError("takes no arguments, got '" + parser.Positional().front() + "'");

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
  return ExitOk;
}

const CommandRegistrar registrar({
    "formats",
    "list the output formats and the readable formats",
    "Usage: kivra-cli formats\n\n"
    "Lists the output formats (id, extension, description) that the batch and\n"
    "thumb page commands can write, then every format the program can read.\n",
    RunFormats,
});

}  // namespace

}  // namespace kivra::cli
