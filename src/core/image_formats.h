// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Format tests, the open-dialog filter and the export format list.

#include <functional>
#include <string>
#include <vector>

namespace kivra {

// Library format numbers the program names.
enum ImageFormat : int {
  FormatUnknown = -1,
  FormatBMP = 0,
  FormatICO = 1,
  FormatJPEG = 2,
  FormatPGM = 11,
  FormatPGMRAW = 12,
  FormatPNG = 13,
  FormatTARGA = 17,
  FormatTIFF = 18,
  FormatWBMP = 19,
  FormatXPM = 23,
  FormatGIF = 25,
  FormatWEBP = 35,
};

struct TExportFormat {
  int id = 0;
  char description[32] = {};  // zero-filled behind a shorter text, not terminated when full
  char extension[5] = {};     // lower case, same rule

  std::string Description() const;  // up to the first zero, at most 32 characters
  std::string Extension() const;    // up to the first zero, at most 5 characters

  bool operator==(const TExportFormat&) const = default;
};

// Format from content, else from the name; -1 unless the library can read it.
int ReadableImageFormat(const std::string& path);
bool IsReadableImage(const std::string& path);
// Format from the content's signature alone; -1 unless the library can read
// it. A byte copy that stands for a converted picture goes by this: a name
// says nothing of what the file holds.
int ContentImageFormat(const std::string& path);

// One format the library can load.
struct ReadableFormatInfo {
  int id = 0;
  std::string description;
  std::string extensionList;  // comma-separated, as the library gives it
};
// In the library's format order.
std::vector<ReadableFormatInfo> ReadableFormats();
// "jpg,jif,,jpeg" -> {"jpg", "jif", "jpeg"}; empty pieces are skipped.
std::vector<std::string> SplitExtensionList(const std::string& list);

struct OpenFilter {
  std::string text;  // "All image files|...|All files (*.*)|*.*|...|"
  int count = 0;     // number of readable formats
};
OpenFilter BuildOpenFilter();

// Asks the library which formats it writes at 8 bits per pixel, in id order,
// leaving out the one whose writer refuses every picture (JPEG-XR) and adding
// WebP, which it writes at 24 and 32 bits.
std::vector<TExportFormat> BuildExportFormatList();
// The export format list, built by StartImageLibrary.
const std::vector<TExportFormat>& ExportFormats();
bool FindExportFormat(int id, TExportFormat& entry);
// Binary search over a table in ascending id order.
bool FindExportFormat(const std::vector<TExportFormat>& table, int id, TExportFormat& entry);

// A list that receives export format items (the batch dialog's combo box, the cli).
class ExportFormatItemList {
 public:
  virtual ~ExportFormatItemList() = default;
  virtual void AddItem(const std::string& text, int id) = 0;
};

using ExportFormatCallback =
    std::function<void(const TExportFormat& entry, ExportFormatItemList* list, bool& stop)>;
// Calls back for each entry in table order; returns the number of entries visited.
int ForEachExportFormat(const ExportFormatCallback& callback, ExportFormatItemList* list);
// Adds "description (*.ext)" with the entry's id; never stops the walk.
void AddExportFormatItem(const TExportFormat& entry, ExportFormatItemList* list, bool& stop);

}  // namespace kivra
