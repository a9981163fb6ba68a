// kivra-cli thumbs: numbered thumb pages (contact sheets) of files and folders.

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "cli/cli.h"
#include "cli/console_sink.h"
#include "cli/input_files.h"
#include "core/messages.h"
#include "core/resample_filters.h"
#include "profiles/profile_object.h"
#include "profiles/profiles_errors.h"
#include "texts/profiles_texts.h"
#include "thumbpages/thumb_page_thread.h"

namespace kivra::cli {

namespace {

const char* const ThumbsUsage =
    "Usage: kivra-cli thumbs -o OUTPUT_BASE [-f FORMAT] [-p PROFILE] FILES AND FOLDERS...\n\n"
    "Makes thumb pages: the pictures as thumbnails with their names, in rows and columns\n"
    "on numbered pages, laid out by a thumb page profile.\n\n"
    "  -o, --output OUTPUT_BASE  folder and base name of the pages: out/sheet gives\n"
    "                            out/sheet-01.jpg, out/sheet-02.jpg, ... (required); the\n"
    "                            folder is created with its parents when missing\n"
    "  -f, --format EXT          bmp, gif, jpg, png, tga or tif, or their other names\n"
    "                            (jpeg, tiff, targa ...) (default jpg)\n"
    "  -p, --profile PROFILE     thumb page profile by name (default: the active one;\n"
    "                            'kivra-cli profiles' lists them)\n"
    "Folders contribute their readable pictures, sorted by name (not recursive).\n";

int FormatIndexOf(const std::optional<std::string>& format) {
  if (!format) return ThumbPageFormatIndex("jpg");
  for (int index = 0; index < ThumbPageFormatCount; ++index)
    if (NamesImageFormat(*format, ThumbPageFormats[static_cast<size_t>(index)].id)) return index;
  throw UsageError("unknown page format '" + *format + "'; valid: bmp, gif, jpg, png, tga, tif");
}

TXMLProfileType FindProfile(const TXMLProfilesType& profiles,
                            const std::optional<std::string>& name) {
  if (!name) {
    if (profiles.Count() == 0)
      throw EProfilesReadError(FormatText(texts::ProfilesNoProfile, ProfilesFilePath().c_str()));
    return profiles.Item(0);
  }
  std::string names;
  for (int i = 0; i < profiles.Count(); ++i) {
    TXMLProfileType profile = profiles.Item(i);
    if (profile.Name() == *name) return profile;
    names += (i ? ", '" : "'") + profile.Name() + "'";
  }
  throw UsageError("no thumb page profile named '" + *name + "'; profiles: " + names);
}

int RunThumbs(const std::vector<std::string>& args) {
  ArgParser parser;
  parser.AddOption('o', "output", true);
  parser.AddOption('f', "format", true);
  parser.AddOption('p', "profile", true);
  parser.Parse(args);
  const auto output = parser.Value("output");
  if (!output || output->empty())
    throw UsageError("an output folder and base name are needed (-o OUTPUT_BASE)");
  const int formatIndex = FormatIndexOf(parser.Value("format"));
  if (parser.Positional().empty()) throw UsageError("no files or folders given");
  const InputFiles inputs = CollectInputFiles(parser.Positional());
  if (inputs.files.empty() && inputs.refused.empty())
    throw UsageError("no pictures found in the files and folders given");

  const TXMLProfilesType profiles = OpenProfiles();
  const TXMLProfileType profile = FindProfile(profiles, parser.Value("profile"));
  TProfileObject record;
  LoadProfile(record, profile);

  return RunOverInputs(inputs, [&] {
    // "out/" names only a folder: the pages get the default base name.
    const std::filesystem::path base(*output);
    std::string folder = base.parent_path().string();
    if (folder.empty()) folder = ".";
    CreateOutputFolder(folder, "output folder");

    TThumbPageThread job;
    job.SetFiles(inputs.files);
    job.SetProfile(profile);
    job.SetOutputFolder(folder);
    job.SetResampleFilter(ResampleFilterForIndex(record.OutputResample));
    job.SetFormatIndex(formatIndex);
    job.SetBaseName(base.filename().string());
    ConsoleSink sink;
    return RunJob(job, sink);
  });
}

const CommandRegistrar registrar(Command{
    "thumbs", "make thumb pages (contact sheets) with a thumb page profile", ThumbsUsage,
    RunThumbs});

}  // namespace

}  // namespace kivra::cli
