// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/image_formats.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/ui_text.h"
#include "texts/image_texts.h"

namespace kivra {

namespace {

std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// Copies up to size bytes; the rest of the field stays zero.
void FillField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

std::string LibraryText(const char* text) { return text ? text : ""; }

// Appends "*.ext;" per extension and turns the final character into "|".
void AppendPatterns(std::string& text, const std::string& extensionList) {
  for (const auto& extension : SplitExtensionList(extensionList)) text += "*." + extension + ";";
  text.back() = '|';
}

// The library's JPEG-XR writer fails every picture ("Invalid instruction",
// whatever the depth and size), copying overlapping memory on the way, so it
// is neither offered nor asked.
bool AlwaysRefuses(int format) { return format == FIF_JXR; }

// WebP is written at 24 or 32 bits only, yet offered: pictures for the web
// are wanted in it.
bool OfferedInTrueColour(int format) { return format == FIF_WEBP; }

// A folder (or a pipe) is never a picture, whatever its name says; asking the
// library to sniff a pipe would block.
bool IsOtherThanAFile(const std::string& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

int IfReadable(FREE_IMAGE_FORMAT fif) {
  return fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif) ? int(fif) : int(FormatUnknown);
}

}  // namespace

std::string TExportFormat::Description() const {
  return FieldText(description, sizeof description);
}

std::string TExportFormat::Extension() const { return FieldText(extension, sizeof extension); }

int ReadableImageFormat(const std::string& path) {
  if (IsOtherThanAFile(path)) return FormatUnknown;
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
  if (fif == FIF_UNKNOWN) {
    // The library splits its extension lists with strtok, whose state is
    // shared by every thread: one caller at a time.
    static std::mutex extensionLists;
    std::lock_guard lock(extensionLists);
    fif = FreeImage_GetFIFFromFilename(path.c_str());
  }
  return IfReadable(fif);
}

int ContentImageFormat(const std::string& path) {
  if (IsOtherThanAFile(path)) return FormatUnknown;
  return IfReadable(FreeImage_GetFileType(path.c_str(), 0));
}

bool IsReadableImage(const std::string& path) { return ReadableImageFormat(path) != FormatUnknown; }

std::vector<std::string> SplitExtensionList(const std::string& list) {
  std::vector<std::string> extensions;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) extensions.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return extensions;
}

std::vector<ReadableFormatInfo> ReadableFormats() {
  std::vector<ReadableFormatInfo> formats;
  const int count = FreeImage_GetFIFCount();
  for (int id = 0; id < count; ++id) {
    auto fif = static_cast<FREE_IMAGE_FORMAT>(id);
    if (!FreeImage_FIFSupportsReading(fif)) continue;
    formats.push_back({id, LibraryText(FreeImage_GetFIFDescription(fif)),
                       LibraryText(FreeImage_GetFIFExtensionList(fif))});
  }
  return formats;
}

OpenFilter BuildOpenFilter() {
  const auto formats = ReadableFormats();
  OpenFilter filter;
  filter.text = UiTextUtf8(texts::AllImageFiles) + "|";
  std::string combined;
  for (const auto& format : formats) combined += format.extensionList + ",";
  AppendPatterns(filter.text, combined);
  filter.text += UiTextUtf8(texts::AllFilesFilter);
  for (const auto& format : formats) {
    filter.text += format.description + " (" + format.extensionList + ")|";
    AppendPatterns(filter.text, format.extensionList);
    ++filter.count;
  }
  return filter;
}

std::vector<TExportFormat> BuildExportFormatList() {
  std::vector<TExportFormat> table;
  const int count = FreeImage_GetFIFCount();
  table.reserve(count);
  for (int id = 0; id < count; ++id) {
    auto fif = static_cast<FREE_IMAGE_FORMAT>(id);
    const bool offered = FreeImage_FIFSupportsExportBPP(fif, 8) ||
                         (OfferedInTrueColour(id) && FreeImage_FIFSupportsExportBPP(fif, 24));
    if (!offered || AlwaysRefuses(id)) continue;
    TExportFormat entry;
    entry.id = id;
    FillField(entry.description, sizeof entry.description,
              LibraryText(FreeImage_GetFIFDescription(fif)));
    auto extensions = SplitExtensionList(LibraryText(FreeImage_GetFIFExtensionList(fif)));
    std::string first = extensions.empty() ? std::string() : extensions.front();
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    FillField(entry.extension, sizeof entry.extension, first);
    table.push_back(entry);
  }
  return table;
}

bool FindExportFormat(const std::vector<TExportFormat>& table, int id, TExportFormat& entry) {
  int low = 0;
  int high = static_cast<int>(table.size()) - 1;
  int match = -1;
  while (low <= high) {
    int middle = (low + high) / 2;
    if (table[middle].id < id) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (table[middle].id == id) match = middle;
    }
  }
  if (match < 0) return false;
  entry = table[match];
  return true;
}

bool FindExportFormat(int id, TExportFormat& entry) {
  return FindExportFormat(ExportFormats(), id, entry);
}

int ForEachExportFormat(const ExportFormatCallback& callback, ExportFormatItemList* list) {
  int visited = 0;
  bool stop = false;
  for (const auto& entry : ExportFormats()) {
    callback(entry, list, stop);
    ++visited;
    if (stop) break;
  }
  return visited;
}

void AddExportFormatItem(const TExportFormat& entry, ExportFormatItemList* list, bool& /*stop*/) {
  if (list) list->AddItem(entry.Description() + " (*." + entry.Extension() + ")", entry.id);
}

}  // namespace kivra
