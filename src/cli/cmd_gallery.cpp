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
    "Usage: kivra-cli gallery -o FOLDER [-p WEBPROFILE] [OPTIONS] FILES AND\n"
    "                         FOLDERS...\n\n"
    "Makes a web gallery: a copy and a thumbnail of every picture in FOLDER/images,\n"
    "index pages (index1.html, ...), slideshow pages, buttons, style sheet and a ZIP\n"
    "archive, as the web profile asks. The profile's gallery kind (simple, album or\n"
    "modern: HTML5 pages for phones and desktops) is shown by\n"
    "'kivra-cli profiles gallery'.\n";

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

int RunGallery(const Arguments& args) {
  const auto folder = args.Value("output");
  if (!folder || folder->empty()) throw UsageError("a gallery folder is needed (-o FOLDER)");
  const InputFiles inputs = CollectNamedInputs(args);
  if (inputs.files.empty() && inputs.refused.empty())
    throw UsageError("no pictures found in the files and folders given");

  const TXMLWebProfilesType profiles = OpenWebProfiles();
  const TXMLWebProfileType profile = FindWebProfile(profiles, args.Value("profile"));

  return RunOverInputs(inputs, [&] {
    CreateOutputFolder(*folder, "gallery folder");
    TWebGalleryThread job;
    job.SetGalleryFolder(*folder);
    job.SetProfile(profile);
    job.SetFiles(inputs.files);
    ConsoleSink sink(args.Has("quiet"));
    return RunJob(job, sink);
  });
}

const CommandRegistrar registrar(Command{
    "gallery",
    "make a web gallery with a web profile",
    GalleryUsage,
    WithJobOptions({
        {'o', "output", "FOLDER",
         "gallery folder, created with its parents when missing (required)"},
        {'p', "profile", "WEBPROFILE",
         "web profile by name (default: the first of web_profiles.xml; 'kivra-cli profiles' "
         "lists them)"},
    }),
    "",
    RunGallery,
});

}  // namespace

}  // namespace kivra::cli
