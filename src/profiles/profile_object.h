// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thumb page profile as a plain record, and the operations that move
// profiles between records and profiles.xml in the application-data folder.
// The first Profile of the file is the active one.

#include <cstdint>
#include <string>
#include <vector>

#include "profiles/profiles_xml.h"

namespace kivra {

// Bits of TProfileObject::Flags.
enum ProfileFlags : int {
  ProfileBordered = 1,  // thumbnails get a one-pixel outline
  ProfileTiled = 2,     // the page is tiled with the wallpaper
};

// Choices of TProfileObject::OutputSize.
enum class OutputSizeChoice : int {
  Size640x480 = 0,
  Size800x600 = 1,
  Size1024x768 = 2,
  Size1280x960 = 3,
  Size1280x1024 = 4,
  Custom = 5,
};

class TProfileObject {
 public:
  std::string Name;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint16_t Rows = 0;
  std::uint16_t Cols = 0;
  std::uint16_t Space = 0;
  std::int32_t BackColor = 0;  // 0x00BBGGRR, or a system colour index when negative
  std::int32_t Flags = 0;      // ProfileFlags
  std::int32_t OutputSize = 0;
  std::int32_t OutputQuality = 0;
  std::string TilePath;
  std::string TopLeft, TopCenter, TopRight;
  std::string BottomLeft, BottomCenter, BottomRight;
  std::int32_t OutputResample = 0;

  bool operator==(const TProfileObject&) const = default;
};

inline constexpr int MaxOutputSize = 5;
inline constexpr int MaxOutputQuality = 100;
inline constexpr int MaxOutputResample = 5;

// Above max gives max; 0 or less gives 0.
int ClampProfileValue(int value, int max);

// The built-in profile "Default" that a new profiles.xml holds.
TProfileObject DefaultProfile();

// Application-data folder + "profiles.xml".
std::string ProfilesFilePath();

// Writes the default file when profiles.xml is missing; a failed write is not
// reported (the next read tries again).
void EnsureProfilesFile();
// Ensures the file and binds it. Throws EProfilesReadError.
TXMLProfilesType OpenProfiles();

void LoadProfile(TProfileObject& record, const TXMLProfileType& node);
void StoreProfile(const TProfileObject& record, TXMLProfileType& node);
void CopyProfile(TProfileObject& destination, const TProfileObject& source);

// The first Profile of the file. Throws EProfilesReadError (also when there is none).
TXMLProfileType ActiveProfileNode();
TProfileObject LoadActiveProfile();
std::string ActiveProfileName();
// Every profile in file order.
std::vector<TProfileObject> LoadAllProfiles();
// Rewrites the file with the records in list order. Throws EProfilesDataFileError.
void SaveAllProfiles(const std::vector<TProfileObject>& profiles);

}  // namespace kivra
