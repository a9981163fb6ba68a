// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli thumbs: numbered thumb pages (contact sheets) of files and folders.

#include <QString>
#include <optional>
#include <stdexcept>

#include "cli/cli.h"
#include "cli/input_files.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "profiles/profile_object.h"
#include "profiles/profiles_errors.h"
#include "texts/profiles_texts.h"
#include "thumbpages/thumb_pages_request.h"

namespace kivra::cli {

namespace {

const char* const ThumbsUsage = QT_TRANSLATE_NOOP(
    "Kivra",
    "Usage: kivra-cli thumbs -o OUTPUT_BASE [-f EXT] [--paper PAPER] [-p PROFILE]\n"
    "                        [OPTIONS] FILES AND FOLDERS...\n\n"
    "Makes thumb pages: the pictures as thumbnails with their names, in rows and\n"
    "columns on numbered pages, laid out by a thumb page profile.\n");

const char* const ThumbsNotes = QT_TRANSLATE_NOOP(
    "Kivra",
    "Folders contribute their readable pictures in natural name order (img2 before\n"
    "img10).\n");

// Case-insensitive comparison through QString, so "PDF" and "A4" match "pdf" and "a4".
bool SameWord(const std::string& word, const char* expected) {
  return QString::fromStdString(word).compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

int FormatIndexOf(const std::optional<std::string>& format) {
  // No -f means jpg.
  if (!format) return ThumbPageFormatIndex("jpg");
  for (int index = 0; index < ThumbPageFormatCount; ++index) {
    const ThumbPageFormat& row = ThumbPageFormats[static_cast<size_t>(index)];
    // The PDF row is matched only by its extension text, while image rows are matched by
    // NamesImageFormat against their format id. The first row that matches wins.
    const bool named = row.id == PdfDocumentFormat ? SameWord(*format, row.extension)
                                                   : NamesImageFormat(*format, row.id);
    if (named) return index;
  }
  // The valid names in this message are fixed text and are not built from ThumbPageFormats.
  throw UsageError(FormatUiText(
      QT_TRANSLATE_NOOP("Kivra",
                        "unknown page format '%s'; valid: bmp, gif, jpg, png, tga, tif, pdf"),
      format->c_str()));
}

PdfPaper PaperOf(const std::optional<std::string>& paper, int formatIndex) {
  // No --paper always means the page's own pixel size, whatever the format.
  if (!paper) return PdfPaper::PagePixels;
  // A --paper with a format other than pdf is rejected even if the paper name is valid, so this
  // check comes before the paper is read.
  if (ThumbPageFormats[static_cast<size_t>(formatIndex)].id != PdfDocumentFormat)
    throw UsageError(
        UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "--paper applies to pdf pages only (-f pdf)")));
  if (SameWord(*paper, "a4")) return PdfPaper::A4;
  if (SameWord(*paper, "letter")) return PdfPaper::Letter;
  throw UsageError(FormatUiText(QT_TRANSLATE_NOOP("Kivra", "unknown paper '%s'; valid: a4, letter"),
                                paper->c_str()));
}

TXMLProfileType FindProfile(const TXMLProfilesType& profiles,
                            const std::optional<std::string>& name) {
  // No name picks the first profile, which the listing calls active. An empty file is reported as
  // a profiles read error that names the file's path.
  if (!name) {
    if (profiles.Count() == 0)
      throw EProfilesReadError(FormatUiText(texts::ProfilesNoProfile, ProfilesFilePath().c_str()));
    return profiles.Item(0);
  }
  std::string names;
  // One pass both looks for the name and collects the names read so far. The list is complete only
  // when nothing matched, which is the only case where it is used. Matching is exact and
  // case-sensitive.
  for (int i = 0; i < profiles.Count(); ++i) {
    TXMLProfileType profile = profiles.Item(i);
    if (profile.Name() == *name) return profile;
    names += (i ? ", '" : "'") + profile.Name() + "'";
  }
  throw UsageError(
      FormatUiText(QT_TRANSLATE_NOOP("Kivra", "no thumb page profile named '%s'; profiles: %s"),
                   name->c_str(), names.c_str()));
}

int RunThumbs(const Arguments& args) {
  const auto output = args.Value("output");
  if (!output || output->empty())
    throw UsageError(UiTextUtf8(
        QT_TRANSLATE_NOOP("Kivra", "an output folder and base name are needed (-o OUTPUT_BASE)")));
  // The format is resolved before the paper because PaperOf needs the format index to reject
  // --paper on image formats.
  const int formatIndex = FormatIndexOf(args.Value("format"));
  const PdfPaper paper = PaperOf(args.Value("paper"), formatIndex);
  const unsigned cores = JobCores(args);
  const InputFiles inputs = CollectNamedInputs(args);

  const TXMLProfilesType profiles = OpenProfiles();
  TThumbPagesRequest request = MakeThumbPagesRequest(
      inputs.files, FindProfile(profiles, args.Value("profile")), *output, formatIndex, paper);
  request.cores = cores;
  // The folder handed on is request.outputFolder, which MakeThumbPagesRequest derived from
  // OUTPUT_BASE, rather than the raw -o value.
  return RunJobOverInputs(inputs, args, request.outputFolder, OutputFolderFailure,
                          [&] { return MakeThumbPagesJob(request); });
}

const CommandRegistrar registrar(Command{
    "thumbs",
    QT_TRANSLATE_NOOP("Kivra", "make thumb pages (contact sheets) with a thumb page profile"),
    ThumbsUsage,
    WithJobOptions({
        {'o', "output", QT_TRANSLATE_NOOP("Kivra", "OUTPUT_BASE"),
         QT_TRANSLATE_NOOP("Kivra",
                           "folder and base name of the pages: out/sheet gives out/sheet-01.jpg, "
                           "out/sheet-02.jpg, ... (required); the folder is created with its "
                           "parents when missing")},
        {'f', "format", QT_TRANSLATE_NOOP("Kivra", "EXT"),
         QT_TRANSLATE_NOOP("Kivra",
                           "bmp, gif, jpg, png, tga, tif or pdf, or their other names (jpeg, "
                           "tiff, targa ...) (default jpg); pdf makes one document "
                           "OUTPUT_BASE.pdf with a page per thumb page")},
        {0, "paper", QT_TRANSLATE_NOOP("Kivra", "PAPER"),
         QT_TRANSLATE_NOOP("Kivra",
                           "pdf only: a4 or letter fits each page on that paper with 10 mm "
                           "margins (default: the page's pixel size at 96 dpi)")},
        {'p', "profile", QT_TRANSLATE_NOOP("Kivra", "PROFILE"),
         QT_TRANSLATE_NOOP("Kivra",
                           "thumb page profile by name (default: the active one; 'kivra-cli "
                           "profiles' lists them)")},
    }),
    TranslatedNotes(ThumbsNotes),
    RunThumbs,
});

}  // namespace

}  // namespace kivra::cli
