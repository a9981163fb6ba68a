// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli profiles: the profiles the other commands can use, the active one first.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "core/resample_filters.h"
#include "core/ui_text.h"
#include "jobs/escaped_text.h"
#include "profiles/profile_object.h"
#include "web/web_profiles.h"

namespace kivra::cli {

namespace {

// One kind of profile: how it is named on the command line and how it is listed.
struct ProfileKind {
  // Both the KIND word accepted on the command line and the key of this kind in the JSON output.
  const char* name;
  // Writes the text listing of this kind to stdout.
  void (*print)();
  // Builds the JSON listing of this kind.
  QJsonObject (*json)();
};

// The rows of a listing: the first marked with '*', the names lined up.
void PrintProfileRows(const std::vector<std::pair<std::string, std::string>>& namesAndDetails) {
  // Widths are measured on the escaped names, since those are what get printed, so the details
  // line up even when a name holds control characters.
  std::size_t width = 0;
  for (const auto& [name, details] : namesAndDetails)
    width = std::max(width, TextColumns(EscapeControlCharacters(name)));
  bool first = true;
  for (const auto& [name, details] : namesAndDetails) {
    // Only the first row gets '*', so the marking relies on the caller passing the active or
    // default profile first.
    std::printf("%s %s  %s\n", first ? "*" : " ",
                PadRight(EscapeControlCharacters(name), width).c_str(), details.c_str());
    first = false;
  }
}

void PrintThumbPageProfiles() {
  const std::vector<TProfileObject> profiles = LoadAllProfiles();
  std::fputs(FormatUiText(QT_TRANSLATE_NOOP("Kivra", "Thumb page profiles (%s):\n"),
                          EscapeControlCharacters(ProfilesFilePath()).c_str())
                 .c_str(),
             stdout);
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TProfileObject& p : profiles) {
    // The resample filter's name is looked up by the numeric value of OutputResample in
    // ResampleFilterNames.
    std::string details = FormatUiText(
        QT_TRANSLATE_NOOP("Kivra", "%d x %d, %d rows x %d columns, space %d, quality %d, %s"),
        p.Width, p.Height, p.Rows, p.Cols, p.Space, p.OutputQuality,
        UiTextUtf8(ResampleFilterNames[static_cast<size_t>(p.OutputResample)]).c_str());
    // Each flag adds its word only when set, so an unflagged profile ends with the filter name.
    if (p.Flags & ProfileBordered) details += UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", ", bordered"));
    if (p.Flags & ProfileTiled) details += UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", ", tiled"));
    rows.emplace_back(p.Name, details);
  }
  PrintProfileRows(rows);
  std::fputs(
      UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "(* active: used when no profile is named)\n")).c_str(),
      stdout);
}

QJsonObject ThumbPageProfilesAsJson() {
  QJsonArray list;
  const std::vector<TProfileObject> profiles = LoadAllProfiles();
  // Index 0 is reported as active, matching the '*' that PrintProfileRows gives the first row.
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
  // The file path goes through JsonText just as the names do.
  return QJsonObject{{"file", JsonText(ProfilesFilePath())}, {"profiles", list}};
}

// What the listing says of a web profile.
struct WebProfileFacts {
  // Raw profile name; escaping happens when it is printed.
  std::string name;
  // Untranslated kind word from the kinds table; it is translated when shown and emitted as is in
  // JSON.
  const char* kind;
  bool slideshow;
  bool zip;
  // Otherwise points into the static formats table, so it never dangles.
  const char* convertedTo;  // nullptr: the copies keep their format
  int percent = 0;          // scaled to a percentage, else 0
  int longestSide = 0;      // scaled to a longest side, else 0
};

// Reading a view fills in what the file lacks; the file itself is not written here.
std::vector<WebProfileFacts> WebProfiles() {
  // Indexed by the numeric value of the gallery kind, so the order of this table must follow that
  // enum.
  static const char* const kinds[] = {QT_TRANSLATE_NOOP("Kivra", "simple"),
                                      QT_TRANSLATE_NOOP("Kivra", "album"),
                                      QT_TRANSLATE_NOOP("Kivra", "modern")};
  // Indexed by ConvertFormat; only 0 to 2 are looked up here.
  static const char* const formats[] = {"JPG", "PNG", "GIF"};
  const TXMLWebProfilesType profiles = OpenWebProfiles();
  std::vector<WebProfileFacts> list;
  for (int i = 0; i < profiles.Count(); ++i) {
    const TXMLWebProfileType p = profiles.Profile(i);
    const TXMLGeneralOptionsType general = p.GeneralOptions();
    const TXMLImageOptionsType image = p.ImageOptions();
    // Aggregate initialization leaves convertedTo null and percent and longestSide at their
    // default of 0 until the checks below fill them.
    WebProfileFacts facts{p.Name(), kinds[static_cast<int>(general.GalleryKind().Kind())],
                          general.CreateSlideShow().Value(), general.CreateZip().Value(), nullptr};
    const int format = image.ConvertFormat().Value();
    // Conversion is reported only when it is switched on and the format index falls within the
    // table; otherwise the copies count as unconverted.
    if (image.Convert().Value() && format >= 0 && format <= 2) facts.convertedTo = formats[format];
    // ReshrinkMethod 0 means a percentage, and any other value means a longest side taken from
    // WidthXY. Because 0 marks "not scaled", a stored value of 0 reads as no scaling.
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

std::string WebProfileDetails(const WebProfileFacts& p) {
  std::string details = UiTextUtf8(p.kind);
  if (p.slideshow) details += UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", ", slideshow"));
  // The word ZIP stays the same in every language.
  if (p.zip) details += ", ZIP";
  if (p.convertedTo)
    details += FormatUiText(QT_TRANSLATE_NOOP("Kivra", ", converted to %s"), p.convertedTo);
  // The %% prints a literal percent sign, so a percent of 50 gives ", scaled to 50%".
  if (p.percent) details += FormatUiText(QT_TRANSLATE_NOOP("Kivra", ", scaled to %d%%"), p.percent);
  if (p.longestSide)
    details += FormatUiText(QT_TRANSLATE_NOOP("Kivra", ", longest side %d px"), p.longestSide);
  return details;
}

void PrintWebProfiles() {
  std::fputs(FormatUiText(QT_TRANSLATE_NOOP("Kivra", "Web profiles (%s):\n"),
                          EscapeControlCharacters(WebProfilesFileName()).c_str())
                 .c_str(),
             stdout);
  std::vector<std::pair<std::string, std::string>> rows;
  // WebProfiles keeps the file's order, so the first profile, the one used by default, gets the
  // '*'.
  for (const WebProfileFacts& p : WebProfiles()) rows.emplace_back(p.name, WebProfileDetails(p));
  PrintProfileRows(rows);
  std::fputs(
      UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "(* used when no web profile is named)\n")).c_str(),
      stdout);
}

QJsonObject WebProfilesAsJson() {
  QJsonArray list;
  bool first = true;
  for (const WebProfileFacts& p : WebProfiles()) {
    // Settings that are absent become JSON null instead of the 0 or missing pointer used in the
    // facts. Only the first profile has "default" set to true.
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

// The order here sets the order of the listings when no KIND is given and the order of the names
// in FindKind's error.
const ProfileKind Kinds[] = {
    {"thumbs", PrintThumbPageProfiles, ThumbPageProfilesAsJson},
    {"gallery", PrintWebProfiles, WebProfilesAsJson},
};

// Matching is exact and case-sensitive. On a miss, every kind is named in the usage error, for
// example "thumbs, gallery".
const ProfileKind* FindKind(const std::string& wanted) {
  for (const ProfileKind& kind : Kinds)
    if (wanted == kind.name) return &kind;
  std::string names;
  for (const ProfileKind& kind : Kinds)
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  throw UsageError(FormatUiText(QT_TRANSLATE_NOOP("Kivra", "unknown kind '%s'; kinds: %s"),
                                wanted.c_str(), names.c_str()));
}

int RunProfiles(const Arguments& args) {
  // More than one KIND is rejected before any profile file is read.
  if (args.Positional().size() > 1)
    throw UsageError(UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "takes at most one KIND")));
  std::vector<const ProfileKind*> kinds;
  if (args.Positional().empty())
    for (const ProfileKind& kind : Kinds) kinds.push_back(&kind);
  else
    kinds.push_back(FindKind(args.Positional().front()));
  if (args.Has("json")) {
    QJsonObject all;
    // Each kind's object is stored under its name, giving {"thumbs": ..., "gallery": ...} with no
    // KIND, or one key with a KIND.
    for (const ProfileKind* kind : kinds) all[kind->name] = kind->json();
    PrintJson(all);
    return ExitOk;
  }
  for (const ProfileKind* kind : kinds) {
    // A blank line separates the listings, with none before the first one.
    if (kind != kinds.front()) std::printf("\n");
    kind->print();
  }
  return ExitOk;
}

const CommandRegistrar registrar(Command{
    "profiles",
    QT_TRANSLATE_NOOP("Kivra", "list the profiles, the active one first and marked"),
    QT_TRANSLATE_NOOP(
        "Kivra",
        "Usage: kivra-cli profiles [--json] [KIND]\n\n"
        "Lists the profiles of every kind (thumbs: thumb page profiles, gallery: web\n"
        "profiles), or of one KIND, the active one first and marked with '*'.\n"),
    {JsonOption()},
    {},
    RunProfiles,
});

}  // namespace

}  // namespace kivra::cli
