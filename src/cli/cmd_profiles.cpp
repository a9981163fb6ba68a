// kivra-cli profiles: the profiles the other commands can use, the active one first.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/resample_filters.h"
#include "jobs/escaped_text.h"
#include "profiles/profile_object.h"
#include "web/web_profiles.h"

namespace kivra::cli {

namespace {

// One kind of profile: how it is named on the command line and how it is listed.
struct ProfileKind {
  const char* name;
  void (*print)();
};

void PrintThumbPageProfiles() {
  const std::vector<TProfileObject> profiles = LoadAllProfiles();
  std::printf("Thumb page profiles (%s):\n", EscapeControlCharacters(ProfilesFilePath()).c_str());
  int width = 0;
  for (const auto& p : profiles)
    width = std::max(width, static_cast<int>(EscapeControlCharacters(p.Name).size()));
  for (size_t i = 0; i < profiles.size(); ++i) {
    const TProfileObject& p = profiles[i];
    std::printf("%s %-*s  %d x %d, %d rows x %d columns, space %d, quality %d, %s%s%s\n",
                i == 0 ? "*" : " ", width, EscapeControlCharacters(p.Name).c_str(), p.Width,
                p.Height, p.Rows, p.Cols, p.Space, p.OutputQuality,
                ResampleFilterNames[static_cast<size_t>(p.OutputResample)],
                p.Flags & ProfileBordered ? ", bordered" : "",
                p.Flags & ProfileTiled ? ", tiled" : "");
  }
  std::printf("(* active: used when no profile is named)\n");
}

// Reading a view fills in what the file lacks; the file itself is not written here.
void PrintWebProfiles() {
  const TXMLWebProfilesType profiles = OpenWebProfiles();
  std::printf("Web profiles (%s):\n", EscapeControlCharacters(WebProfilesFileName()).c_str());
  int width = 0;
  for (int i = 0; i < profiles.Count(); ++i)
    width = std::max(width,
                     static_cast<int>(EscapeControlCharacters(profiles.Profile(i).Name()).size()));
  static const char* const formats[] = {"JPG", "PNG", "GIF"};
  for (int i = 0; i < profiles.Count(); ++i) {
    const TXMLWebProfileType p = profiles.Profile(i);
    const TXMLGeneralOptionsType general = p.GeneralOptions();
    const TXMLImageOptionsType image = p.ImageOptions();
    static const char* const kinds[] = {"simple", "album", "modern"};
    std::string details = kinds[static_cast<int>(general.GalleryKind().Kind())];
    if (general.CreateSlideShow().Value()) details += ", slideshow";
    if (general.CreateZip().Value()) details += ", ZIP";
    const int format = image.ConvertFormat().Value();
    if (image.Convert().Value() && format >= 0 && format <= 2)
      details += std::string(", converted to ") + formats[format];
    if (image.Reshrink().Value())
      details += image.ReshrinkMethod().Value() == 0
                     ? ", scaled to " + std::to_string(image.Percentage().Value()) + "%"
                     : ", longest side " + std::to_string(image.WidthXY().Value()) + " px";
    std::printf("%s %-*s  %s\n", i == 0 ? "*" : " ", width,
                EscapeControlCharacters(p.Name()).c_str(), details.c_str());
  }
  std::printf("(* used when no web profile is named)\n");
}

const ProfileKind Kinds[] = {
    {"thumbs", PrintThumbPageProfiles},
    {"gallery", PrintWebProfiles},
};

int RunProfiles(const std::vector<std::string>& args) {
  ArgParser parser;
  parser.Parse(args);
  if (parser.Positional().size() > 1) throw UsageError("takes at most one KIND");
  const std::string wanted = parser.Positional().empty() ? "" : parser.Positional().front();
  bool listed = false;
  for (const ProfileKind& kind : Kinds) {
    if (!wanted.empty() && wanted != kind.name) continue;
    if (listed) std::printf("\n");
    kind.print();
    listed = true;
  }
  if (!listed) {
    std::string names;
    for (const ProfileKind& kind : Kinds)
      names += (names.empty() ? "" : ", ") + std::string(kind.name);
    throw UsageError("unknown kind '" + wanted + "'; kinds: " + names);
  }
  return ExitOk;
}

const CommandRegistrar registrar(Command{
    "profiles", "list the profiles, the active one first and marked",
    "Usage: kivra-cli profiles [KIND]\n\n"
    "Lists the profiles of every kind (thumbs: thumb page profiles, gallery: web\n"
    "profiles), or of one KIND, the active one first and marked with '*'.\n",
    RunProfiles});

}  // namespace

}  // namespace kivra::cli
