// kivra-cli gallery: a web gallery of files and folders, made with a web profile.

#include <stdexcept>

#include "cli/cli.h"
#include "cli/console_sink.h"
#include "cli/input_files.h"
#include "web/web_gallery_thread.h"
#include "web/web_profiles.h"

namespace kivra::cli {

namespace {

const char* const GalleryUsage =
    "Usage: kivra-cli gallery -o FOLDER [-p WEBPROFILE] FILES AND FOLDERS...\n\n"
    "Makes a web gallery: a copy and a thumbnail of every picture in FOLDER/images, index\n"
    "pages (index1.html, ...), slideshow pages, buttons, style sheet and a ZIP archive, as\n"
    "the web profile asks. The profile's gallery kind (simple, album or modern: HTML5 pages\n"
    "for phones and desktops) is shown by 'kivra-cli profiles gallery'.\n\n"
    "  -o, --output FOLDER       gallery folder, created with its parents when missing\n"
    "                            (required)\n"
    "  -p, --profile WEBPROFILE  web profile by name (default: the first of web_profiles.xml;\n"
    "                            'kivra-cli profiles' lists them)\n"
    "Folders contribute their readable pictures (not recursive).\n";

TXMLWebProfileType FindWebProfile(const TXMLWebProfilesType& profiles,
                                  const std::optional<std::string>& name) {
  if (!name) {
    if (profiles.Count() == 0) throw std::runtime_error("web_profiles.xml holds no web profile");
    return profiles.Profile(0);
  }
  TXMLWebProfileType profile = profiles.FindByName(*name);
  if (!profile.IsNull()) return profile;
  std::string names;
  for (int i = 0; i < profiles.Count(); ++i)
    names += (i ? ", '" : "'") + profiles.Profile(i).Name() + "'";
  throw UsageError("no web profile named '" + *name + "'; web profiles: " + names);
}

int RunGallery(const std::vector<std::string>& args) {
  ArgParser parser;
  parser.AddOption('o', "output", true);
  parser.AddOption('p', "profile", true);
  parser.Parse(args);
  const auto folder = parser.Value("output");
  if (!folder || folder->empty()) throw UsageError("a gallery folder is needed (-o FOLDER)");
  if (parser.Positional().empty()) throw UsageError("no files or folders given");
  const InputFiles inputs = CollectInputFiles(parser.Positional());
  if (inputs.files.empty() && inputs.refused.empty())
    throw UsageError("no pictures found in the files and folders given");

  const TXMLWebProfilesType profiles = OpenWebProfiles();
  const TXMLWebProfileType profile = FindWebProfile(profiles, parser.Value("profile"));

  return RunOverInputs(inputs, [&] {
    CreateOutputFolder(*folder, "gallery folder");
    TWebGalleryThread job;
    job.SetGalleryFolder(*folder);
    job.SetProfile(profile);
    job.SetFiles(inputs.files);
    ConsoleSink sink;
    return RunJob(job, sink);
  });
}

const CommandRegistrar registrar(Command{"gallery", "make a web gallery with a web profile",
                                         GalleryUsage, RunGallery});

}  // namespace

}  // namespace kivra::cli
