// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_object.h"

#include <filesystem>

#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "profiles/profiles_errors.h"
#include "texts/profiles_texts.h"

namespace kivra {

// The max test comes first, so ClampProfileValue(9, MaxOutputSize) gives 5 and
// ClampProfileValue(-2, MaxOutputQuality) gives 0; values in range pass unchanged.
int ClampProfileValue(int value, int max) {
  if (value > max) return max;
  if (value <= 0) return 0;
  return value;
}

TProfileObject DefaultProfile() {
  TProfileObject p;
  p.Name = texts::DefaultProfileName;
  // The size here matches the OutputSize choice Size1024x768 set below, and Flags 0 leaves both
  // the border and the tiling off.
  p.Width = 1024;
  p.Height = 768;
  p.Space = 7;
  p.Rows = 5;
  p.Cols = 7;
  p.BackColor = 0;
  p.Flags = 0;
  p.OutputSize = static_cast<int>(OutputSizeChoice::Size1024x768);
  p.OutputQuality = 70;
  p.OutputResample = 1;
  p.TopCenter = texts::DefaultTopCenterTitle;
  p.BottomCenter = texts::DefaultBottomCenterTitle;
  return p;
}

std::string ProfilesFilePath() {
  return AddTrailingBackslash(AppDataFolder()) + texts::ProfilesFileName;
}

namespace {

TXMLProfilesType DefaultProfilesDocument() {
  TXMLProfilesType profiles = NewProfilesDocument();
  TXMLProfileType node = profiles.Add();
  StoreProfile(DefaultProfile(), node);
  return profiles;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // A failed check (ec set) also counts as present, so EnsureProfilesFile leaves such a path alone
  // and the later load reports the real error.
  return std::filesystem::exists(path, ec) || ec;
}

}  // namespace

void EnsureProfilesFile() {
  const std::string path = ProfilesFilePath();
  if (Exists(path)) return;
  try {
    // A write failure does not reach the caller: its path and errno code go to
    // ReportBuiltInProfilesUsed, and while the file is still absent OpenProfiles falls back to the
    // built-in document.
    WriteProfilesXmlFile(DefaultProfilesDocument(), path);
  } catch (const EProfilesDataFileError& e) {
    ReportBuiltInProfilesUsed(path, e.Code());
  }
}

TXMLProfilesType OpenProfiles() {
  EnsureProfilesFile();
  // Not there even now: the folder cannot take it, and a job still runs.
  if (!Exists(ProfilesFilePath())) return DefaultProfilesDocument();
  // Open, parse and wrong-root errors surface here as EProfilesReadError.
  return LoadProfilesDocument(ProfilesFilePath());
}

void LoadProfile(TProfileObject& record, const TXMLProfileType& node) {
  record.Name = node.Name();
  const TXMLProfileDataType data = node.ProfileData();
  record.Width = data.Width();
  record.Height = data.Height();
  // Rows, columns and space keep the low 16 bits of what is stored.
  record.Rows = static_cast<std::uint16_t>(data.Rows());
  record.Cols = static_cast<std::uint16_t>(data.Cols());
  record.Space = static_cast<std::uint16_t>(data.Space());
  record.BackColor = data.BackColor();
  record.Flags = data.Flags();
  // Only the three choice fields are clamped; width, height, colour and flags are taken as stored.
  record.OutputSize = ClampProfileValue(data.OutputSize(), MaxOutputSize);
  record.OutputQuality = ClampProfileValue(data.OutputQuality(), MaxOutputQuality);
  record.TilePath = data.TilePath();
  record.OutputResample = ClampProfileValue(data.OutputResample(), MaxOutputResample);
  const TXMLProfileTitlesType titles = node.ProfileTitles();
  record.TopLeft = titles.TopLeft();
  record.TopCenter = titles.TopCenter();
  record.TopRight = titles.TopRight();
  record.BottomLeft = titles.BottomLeft();
  record.BottomCenter = titles.BottomCenter();
  record.BottomRight = titles.BottomRight();
}

void StoreProfile(const TProfileObject& record, TXMLProfileType& node) {
  node.SetName(record.Name);
  // The order of the calls is the order of the attributes in a new file.
  TXMLProfileDataType data = node.ProfileData();
  data.SetWidth(record.Width);
  data.SetHeight(record.Height);
  data.SetSpace(record.Space);
  data.SetRows(record.Rows);
  data.SetCols(record.Cols);
  data.SetBackColor(record.BackColor);
  data.SetFlags(record.Flags);
  // Clamping again on the way out keeps out-of-range choices set in memory out of the file.
  data.SetOutputSize(ClampProfileValue(record.OutputSize, MaxOutputSize));
  data.SetOutputQuality(ClampProfileValue(record.OutputQuality, MaxOutputQuality));
  data.SetTilePath(record.TilePath);
  data.SetOutputResample(ClampProfileValue(record.OutputResample, MaxOutputResample));
  TXMLProfileTitlesType titles = node.ProfileTitles();
  titles.SetTopLeft(record.TopLeft);
  titles.SetTopCenter(record.TopCenter);
  titles.SetTopRight(record.TopRight);
  titles.SetBottomLeft(record.BottomLeft);
  titles.SetBottomCenter(record.BottomCenter);
  titles.SetBottomRight(record.BottomRight);
}

void CopyProfile(TProfileObject& destination, const TProfileObject& source) {
  // The whole record is copied first, then the three choice fields are clamped as on load and
  // store.
  destination = source;
  destination.OutputSize = ClampProfileValue(source.OutputSize, MaxOutputSize);
  destination.OutputQuality = ClampProfileValue(source.OutputQuality, MaxOutputQuality);
  destination.OutputResample = ClampProfileValue(source.OutputResample, MaxOutputResample);
}

TXMLProfileType ActiveProfileNode() {
  // The file is reopened on every call, so LoadActiveProfile and ActiveProfileName each read it
  // afresh.
  TXMLProfilesType profiles = OpenProfiles();
  if (profiles.Count() == 0)
    throw EProfilesReadError(FormatUiText(texts::ProfilesNoProfile, ProfilesFilePath().c_str()));
  return profiles.Item(0);
}

TProfileObject LoadActiveProfile() {
  TProfileObject record;
  LoadProfile(record, ActiveProfileNode());
  return record;
}

std::string ActiveProfileName() { return ActiveProfileNode().Name(); }

std::vector<TProfileObject> LoadAllProfiles() {
  TXMLProfilesType profiles = OpenProfiles();
  // Unlike ActiveProfileNode, an empty Profiles element yields an empty vector rather than an
  // error. Item walks from the first Profile each time, so the loop is quadratic in the profile
  // count.
  std::vector<TProfileObject> records(static_cast<size_t>(profiles.Count()));
  for (int i = 0; i < profiles.Count(); ++i)
    LoadProfile(records[static_cast<size_t>(i)], profiles.Item(i));
  return records;
}

void SaveAllProfiles(const std::vector<TProfileObject>& profiles) {
  // A fresh document is built rather than editing the loaded one, so anything StoreProfile does
  // not set is dropped; an empty vector writes a Profiles element that ActiveProfileNode then
  // rejects.
  TXMLProfilesType document = NewProfilesDocument();
  for (const TProfileObject& record : profiles) {
    TXMLProfileType node = document.Add();
    StoreProfile(record, node);
  }
  WriteProfilesXmlFile(document, ProfilesFilePath());
}

}  // namespace kivra
