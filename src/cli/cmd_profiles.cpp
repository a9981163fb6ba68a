// kivra-cli profiles: the profiles the other commands can use, the active one first.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/json_output.h"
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
  QJsonObject (*json)();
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

QJsonObject ThumbPageProfilesAsJson() {
  QJsonArray list;
  const std::vector<TProfileObject> profiles = LoadAllProfiles();
  for (size_t i = 0; i < profiles.size(); ++i) {
    const TProfileObject& p = profiles[i];
    list.append(QJsonObject{
        {"name", JsonText(p.Name)},
        {"active", i == 0},
        {"width", p.Width},
        {"height", p.Height},
        {"rows", p.Rows},
        {"columns", p.Cols},
        {"space", p.Space},
        {"quality", p.OutputQuality},
        {"resample", ResampleFilterNames[static_cast<size_t>(p.OutputResample)]},
        {"bordered", (p.Flags & ProfileBordered) != 0},
        {"tiled", (p.Flags & ProfileTiled) != 0},
    });
  }
  return QJsonObject{{"file", JsonText(ProfilesFilePath())}, {"profiles", list}};
}

// What the listing says of a web profile.
struct WebProfileFacts {
  std::string name;
  const char* kind;
  bool slideshow;
  bool zip;
  const char* convertedTo;  // nullptr: the copies keep their format
  int percent = 0;          // scaled to a percentage, else 0
  int longestSide = 0;      // scaled to a longest side, else 0
};

// Reading a view fills in what the file lacks; the file itself is not written here.
std::vector<WebProfileFacts> WebProfiles() {
  static const char* const kinds[] = {"simple", "album", "modern"};
  static const char* const formats[] = {"JPG", "PNG", "GIF"};
  const TXMLWebProfilesType profiles = OpenWebProfiles();
  std::vector<WebProfileFacts> list;
  for (int i = 0; i < profiles.Count(); ++i) {
    const TXMLWebProfileType p = profiles.Profile(i);
    const TXMLGeneralOptionsType general = p.GeneralOptions();
    const TXMLImageOptionsType image = p.ImageOptions();
    WebProfileFacts facts{p.Name(), kinds[static_cast<int>(general.GalleryKind().Kind())],
                          general.CreateSlideShow().Value(), general.CreateZip().Value(), nullptr};
    const int format = image.ConvertFormat().Value();
    if (image.Convert().Value() && format >= 0 && format <= 2) facts.convertedTo = formats[format];
    if (image.Reshrink().Value()) {
      if (image.ReshrinkMethod().Value() == 0)
        facts.percent = image.Percentage().Value();
      else
        facts.longestSide = image.WidthXY().Value();
    }
    list.push_back(std::move(facts));
  }
  return list;
}

void PrintWebProfiles() {
  const std::vector<WebProfileFacts> profiles = WebProfiles();
  std::printf("Web profiles (%s):\n", EscapeControlCharacters(WebProfilesFileName()).c_str());
  int width = 0;
  for (const WebProfileFacts& p : profiles)
    width = std::max(width, static_cast<int>(EscapeControlCharacters(p.name).size()));
  for (size_t i = 0; i < profiles.size(); ++i) {
    const WebProfileFacts& p = profiles[i];
    std::string details = p.kind;
    if (p.slideshow) details += ", slideshow";
    if (p.zip) details += ", ZIP";
    if (p.convertedTo) details += std::string(", converted to ") + p.convertedTo;
    if (p.percent) details += ", scaled to " + std::to_string(p.percent) + "%";
    if (p.longestSide) details += ", longest side " + std::to_string(p.longestSide) + " px";
    std::printf("%s %-*s  %s\n", i == 0 ? "*" : " ", width, EscapeControlCharacters(p.name).c_str(),
                details.c_str());
  }
  std::printf("(* used when no web profile is named)\n");
}

QJsonObject WebProfilesAsJson() {
  QJsonArray list;
  bool first = true;
  for (const WebProfileFacts& p : WebProfiles()) {
    QJsonObject profile{
        {"name", JsonText(p.name)}, {"default", first}, {"kind", p.kind},
        {"slideshow", p.slideshow}, {"zip", p.zip},     {"convertedTo", QJsonValue::Null}};
    if (p.convertedTo) profile["convertedTo"] = p.convertedTo;
    profile["scalePercent"] = p.percent ? QJsonValue(p.percent) : QJsonValue::Null;
    profile["longestSide"] = p.longestSide ? QJsonValue(p.longestSide) : QJsonValue::Null;
    list.append(profile);
    first = false;
  }
  return QJsonObject{{"file", JsonText(WebProfilesFileName())}, {"profiles", list}};
}

const ProfileKind Kinds[] = {
    {"thumbs", PrintThumbPageProfiles, ThumbPageProfilesAsJson},
    {"gallery", PrintWebProfiles, WebProfilesAsJson},
};

const ProfileKind* FindKind(const std::string& wanted) {
  for (const ProfileKind& kind : Kinds)
    if (wanted == kind.name) return &kind;
  std::string names;
  for (const ProfileKind& kind : Kinds)
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  throw UsageError("unknown kind '" + wanted + "'; kinds: " + names);
}

int RunProfiles(const Arguments& args) {
  if (args.Positional().size() > 1) throw UsageError("takes at most one KIND");
  std::vector<const ProfileKind*> kinds;
  if (args.Positional().empty())
    for (const ProfileKind& kind : Kinds) kinds.push_back(&kind);
  else
    kinds.push_back(FindKind(args.Positional().front()));
  if (args.Has("json")) {
    QJsonObject all;
    for (const ProfileKind* kind : kinds) all[kind->name] = kind->json();
    PrintJson(all);
    return ExitOk;
  }
  for (const ProfileKind* kind : kinds) {
    if (kind != kinds.front()) std::printf("\n");
    kind->print();
  }
  return ExitOk;
}

const CommandRegistrar registrar(Command{
    "profiles",
    "list the profiles, the active one first and marked",
    "Usage: kivra-cli profiles [--json] [KIND]\n\n"
    "Lists the profiles of every kind (thumbs: thumb page profiles, gallery: web\n"
    "profiles), or of one KIND, the active one first and marked with '*'.\n",
    {JsonOption()},
    "",
    RunProfiles,
});

}  // namespace

}  // namespace kivra::cli
