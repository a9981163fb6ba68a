#pragma once
// The thumb page job: spreads the files over as many pages as the profile's
// grid needs, draws each page and saves it as base name, "-", page number
// and extension in the output folder.

#include <array>
#include <memory>
#include <string>

#include "jobs/kv_thread.h"
#include "profiles/profiles_xml.h"
#include "thumbpages/page_renderer.h"

namespace kivra {

struct ThumbPageFormat {
  int id;                 // library format number
  const char* extension;  // without the dot
  const char* filter;     // the save dialog's display text
};
inline constexpr int ThumbPageFormatCount = 6;
// Indexed by FormatIndex: bmp, gif, jpg, png, tga, tif.
extern const std::array<ThumbPageFormat, ThumbPageFormatCount> ThumbPageFormats;
// The index of the row with that extension, or -1.
int ThumbPageFormatIndex(const std::string& extension);

class TThumbPageThread : public TKvThread {
 public:
  TThumbPageThread();
  ~TThumbPageThread() override;

  // Keeps the node and reads the grid (rows, columns, gap with their
  // fallbacks) and the drawing settings. Throws EProfilesReadError.
  void SetProfile(const TXMLProfileType& profile);
  // The folder gets its trailing "/".
  void SetOutputFolder(const std::string& folder);
  void SetBaseName(const std::string& name) { BaseName = name; }

  // Full path of page pageIndex (from 0) of a job over fileCount files.
  std::string MakePagePath(int pageIndex, long long fileCount) const;

  std::string OutputFolder;
  std::string BaseName;
  int RowCount = 0;
  int ColCount = 0;
  int Gap = 0;

 protected:
  void InitDefaults() override;
  void Run() override;
  // Writes the finished page to OutputFolder + name.
  void SavePage(int pageIndex, int pageCount, const std::string& name);

 private:
  TXMLProfileType Profile;
  bool hasProfile_ = false;
  ThumbPageSettings settings_;
  std::unique_ptr<TThumbPageRenderer> renderer_;
};

}  // namespace kivra
