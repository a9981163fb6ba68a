// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli gallery: a web gallery of files and folders, made with a web profile.

#include <stdexcept>

#include "cli/cli.h"
#include "cli/input_files.h"
#include "core/ui_text.h"
#include "web/gallery_request.h"
#include "web/web_profiles.h"

namespace kivra::cli {

namespace {

const char* const GalleryUsage = QT_TRANSLATE_NOOP(
    "Kivra",
    "Usage: kivra-cli gallery -o FOLDER [-p WEBPROFILE] [OPTIONS] FILES AND\n"
    "                         FOLDERS...\n\n"
    "Makes a web gallery: a copy and a thumbnail of every picture in FOLDER/images,\n"
    "index pages (index1.html, ...), slideshow pages, buttons, style sheet and a ZIP\n"
    "archive, as the web profile asks. The profile's gallery kind (simple, album or\n"
    "modern: HTML5 pages for phones and desktops) is shown by\n"
    "'kivra-cli profiles gallery'.\n\n"
    "The published pictures leave out the camera location (GPS) unless the web\n"
    "profile keeps it or --keep-location is given, and always the serial numbers\n"
    "of camera and lens and the owner's name; thumbnails carry no metadata.\n");

// With no name, the first profile of the file is used; an empty file is a runtime error rather
// than a usage error, since no argument can cure it. With a name, FindByName decides the match. On
// a miss, the usage error lists every profile name quoted and comma-separated.
TXMLWebProfileType FindWebProfile(const TXMLWebProfilesType& profiles,
                                  const std::optional<std::string>& name) {
  if (!name) {
    if (profiles.Count() == 0)
      throw std::runtime_error(
          UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "web_profiles.xml holds no web profile")));
    return profiles.Profile(0);
  }
  TXMLWebProfileType profile = profiles.FindByName(*name);
  if (!profile.IsNull()) return profile;
  std::string names;
  for (int i = 0; i < profiles.Count(); ++i)
    names += (i ? ", '" : "'") + profiles.Profile(i).Name() + "'";
  throw UsageError(
      FormatUiText(QT_TRANSLATE_NOOP("Kivra", "no web profile named '%s'; web profiles: %s"),
                   name->c_str(), names.c_str()));
}

int RunGallery(const Arguments& args) {
  // An -o given as an empty string counts as missing.
  const auto folder = args.Value("output");
  if (!folder || folder->empty())
    throw UsageError(
        UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "a gallery folder is needed (-o FOLDER)")));
  // The core count and the input files are read before the profile file is opened, so errors in
  // them are reported first.
  const unsigned cores = JobCores(args);
  const InputFiles inputs = CollectNamedInputs(args);

  const TXMLWebProfilesType profiles = OpenWebProfiles();
  const TXMLWebProfileType profile = FindWebProfile(profiles, args.Value("profile"));

  TGalleryRequest request = MakeGalleryRequest(inputs.files, profile, *folder);
  // These fields are set after MakeGalleryRequest returns, so they replace whatever it put there.
  // Leaving out --keep-location stores false.
  request.keepLocation = args.Has("keep-location");
  request.cores = cores;
  // The lambda captures request by reference and builds the job only when RunJobOverInputs calls
  // it. The message template is used if the folder cannot be created.
  return RunJobOverInputs(inputs, args, *folder,
                          QT_TRANSLATE_NOOP("Kivra", "cannot create the gallery folder '%s': %s"),
                          [&] { return MakeGalleryJob(request); });
}

// WithJobOptions joins the shared job options to the three gallery options. A short name of 0
// gives --keep-location a long form only.
const CommandRegistrar registrar(Command{
    "gallery",
    QT_TRANSLATE_NOOP("Kivra", "make a web gallery with a web profile"),
    GalleryUsage,
    WithJobOptions({
        {'o', "output", QT_TRANSLATE_NOOP("Kivra", "FOLDER"),
         QT_TRANSLATE_NOOP("Kivra",
                           "gallery folder, created with its parents when missing (required)")},
        {'p', "profile", QT_TRANSLATE_NOOP("Kivra", "WEBPROFILE"),
         QT_TRANSLATE_NOOP("Kivra",
                           "web profile by name (default: the first of web_profiles.xml; "
                           "'kivra-cli profiles' lists them)")},
        {0, "keep-location", "",
         QT_TRANSLATE_NOOP("Kivra",
                           "keep the camera location (GPS) in the published pictures, "
                           "whatever the web profile says")},
    }),
    {},
    RunGallery,
});

}  // namespace

}  // namespace kivra::cli
