// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli convert | rotate | flip | resize: the batch jobs over files and folders.

#include <cctype>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

#include "batch/convert_thread.h"
#include "cli/batch_choices.h"
#include "cli/cli.h"
#include "cli/input_files.h"
#include "core/image_formats.h"
#include "core/resample_filters.h"
#include "core/ui_text.h"

namespace kivra::cli {

namespace {

// Shared by all four commands' help; the numbered prefixes describe how the convert job claims a
// free name when one is taken.
const char* const CommonNotes = QT_TRANSLATE_NOOP(
    "Kivra",
    "Every picture is written into the output folder under its lower-case name with\n"
    "the format's extension; a name that is taken gets a prefix (00000001-,\n"
    "00000002-, ...), also when another job writes into the same folder meanwhile.\n");

// The command's own options, then those every batch command takes.
std::vector<Option> BatchOptions(std::vector<Option> own) {
  // -o has no default here, since BatchChoicesOf refuses its absence; the -q default and range
  // match DefaultBatchQuality and MinJpegQuality..MaxJpegQuality read there.
  const std::vector<Option> common = {
      {'o', "output", QT_TRANSLATE_NOOP("Kivra", "FOLDER"),
       QT_TRANSLATE_NOOP("Kivra",
                         "output folder, created with its parents when missing (required)")},
      {'f', "format", QT_TRANSLATE_NOOP("Kivra", "EXT"),
       QT_TRANSLATE_NOOP("Kivra",
                         "output format by extension (jpg or jpeg, tif or tiff, ...), by name "
                         "(pgmraw) or by id, as 'kivra-cli formats' lists them (default jpg)")},
      {'q', "quality", "Q",
       QT_TRANSLATE_NOOP("Kivra",
                         "JPEG and WebP quality 0..100, 0 the writer's default, WebP lossless at "
                         "100 (default 80)")},
  };
  own.insert(own.end(), common.begin(), common.end());
  // WithJobOptions runs last, so whatever it adds follows the batch options.
  return WithJobOptions(std::move(own));
}

std::string Lower(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127, which are negative in a
  // signed char.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An extension, a library name or an id; formats that share an extension
// (pgm and its raw form) are told apart by name or id.
TExportFormat FindOutputFormat(const std::string& wanted) {
  // Lower-cased for matching extensions and ids; ids compare as decimal text, so "02" does not
  // match id 2.
  const std::string key = Lower(wanted);
  // First pass: extension or id; of two formats sharing an extension, the one earlier in
  // ExportFormats is picked.
  for (const TExportFormat& entry : ExportFormats())
    if (entry.Extension() == key || std::to_string(entry.id) == key) return entry;
  // Reached only when no extension or id matched: the original spelling goes to NamesImageFormat,
  // which ignores case itself, so names such as pgmraw or targa are found.
  for (const TExportFormat& entry : ExportFormats())
    if (NamesImageFormat(wanted, entry.id)) return entry;
  std::string valid;
  // The set lists each shared extension once in the error, in ExportFormats order.
  std::set<std::string> listed;
  for (const TExportFormat& entry : ExportFormats())
    if (listed.insert(entry.Extension()).second)
      valid += (valid.empty() ? "" : ", ") + entry.Extension();
  throw UsageError(
      FormatUiText(QT_TRANSLATE_NOOP("Kivra", "unknown output format '%s'; valid extensions: %s"),
                   wanted.c_str(), valid.c_str()));
}

// Tenths of a degree, as the dialog's angle positions give them.
double ReadAngle(const Arguments& args) {
  const auto text = args.Value("angle");
  if (!text)
    throw UsageError(
        UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "an angle is needed (--angle DEGREES)")));
  // Accepts forms such as 12, -7.5, 3. and .5, but not 1.25 or 1e2, so the value stays on the
  // dialog's tenth-degree steps.
  static const std::regex oneDecimal(R"([+-]?(\d+(\.\d?)?|\.\d))");
  if (!std::regex_match(*text, oneDecimal))
    throw UsageError(FormatUiText(
        QT_TRANSLATE_NOOP("Kivra",
                          "--angle must be a number from -360 to 360 with at most one decimal, "
                          "not '%s'"),
        text->c_str()));
  // The pattern checks the form only; DoubleValue then holds the range, so 400 passes the pattern
  // but is refused here.
  return args.DoubleValue("angle", 0, -MaxRotateAngle, MaxRotateAngle);
}

void ReadOperationOptions(const Arguments& args, TBatchChoices& choices) {
  switch (choices.operation) {
    case TBatchOperation::Rotate:
      choices.angle = ReadAngle(args);
      break;
    case TBatchOperation::Flip:
      // Both flags together are refused; neither gives horizontal, since vertical is then false.
      if (args.Has("vertical") && args.Has("horizontal"))
        throw UsageError(
            UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "choose one of --vertical and --horizontal")));
      choices.vertical = args.Has("vertical");
      break;
    case TBatchOperation::Resize:
      // Equal results mean both or neither was given: --percent 50 --longest 800 is refused, and
      // so is a resize with neither.
      if (args.Has("percent") == args.Has("longest"))
        throw UsageError(UiTextUtf8(
            QT_TRANSLATE_NOOP("Kivra", "give exactly one of --percent P and --longest L")));
      // The filter is read in either mode; its range is the filter table's, 0 to
      // ResampleFilterCount - 1.
      choices.filterIndex =
          args.IntValue("filter", DefaultResizeFilterIndex, 0, ResampleFilterCount - 1);
      choices.resizeMode = args.Has("percent") ? ResizeByPercentage : ResizeToLongestSide;
      // Only the chosen mode's value is read; the other field is left untouched.
      if (args.Has("percent"))
        choices.percentage =
            args.IntValue("percent", DefaultResizePercent, MinResizePercent, MaxResizePercent);
      else
        choices.longestSide =
            args.IntValue("longest", DefaultLongestSide, MinLongestSide, MaxLongestSide);
      break;
    case TBatchOperation::Convert:
      break;
  }
}

}  // namespace

// Operation options come first, so their usage errors are reported before a missing -o.
TBatchChoices BatchChoicesOf(TBatchOperation operation, const Arguments& args) {
  TBatchChoices choices;
  choices.operation = operation;
  ReadOperationOptions(args, choices);
  const auto folder = args.Value("output");
  // An empty value, as in -o "", counts as missing.
  if (!folder || folder->empty())
    throw UsageError(
        UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "an output folder is needed (-o FOLDER)")));
  choices.outputFolder = *folder;
  TExportFormat format;
  if (const auto named = args.Value("format")) {
    format = FindOutputFormat(*named);
  } else if (!FindExportFormat(FormatJPEG, format)) {
    throw std::runtime_error(
        UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "the image library cannot write JPEG files")));
  }
  choices.formatId = format.id;
  choices.quality = args.IntValue("quality", DefaultBatchQuality, MinJpegQuality, MaxJpegQuality);
  choices.cores = JobCores(args);
  return choices;
}

namespace {

// Every usage error is found before the output folder is touched.
int RunBatch(TBatchOperation operation, const Arguments& args) {
  // The request and job are made only inside the lambda that RunJobOverInputs calls; inputs,
  // captured by reference, lives until RunBatch returns.
  const TBatchChoices choices = BatchChoicesOf(operation, args);
  const InputFiles inputs = CollectNamedInputs(args);
  return RunJobOverInputs(inputs, args, choices.outputFolder, OutputFolderFailure, [&] {
    const std::optional<TBatchRequest> request = MakeBatchRequest(inputs.files, choices);
    // BatchChoicesOf already accepted the format, so an empty request is not expected from any
    // user input, hence logic_error rather than UsageError.
    if (!request) throw std::logic_error("the output format was found but cannot be written");
    return MakeBatchJob(*request);
  });
}

// One entry point per command, each fixing the operation that RunBatch passes on.
int RunConvert(const Arguments& args) { return RunBatch(TBatchOperation::Convert, args); }
int RunRotate(const Arguments& args) { return RunBatch(TBatchOperation::Rotate, args); }
int RunFlip(const Arguments& args) { return RunBatch(TBatchOperation::Flip, args); }
int RunResize(const Arguments& args) { return RunBatch(TBatchOperation::Resize, args); }

std::string ResizeNotes() {
  std::string list = UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Resample filters (--filter N):\n"));
  // The number given to --filter is the index into ResampleFilterNames, listed from 0.
  for (int i = 0; i < ResampleFilterCount; ++i)
    list += "  " + std::to_string(i) + " " + UiTextUtf8(ResampleFilterNames[i]) + "\n";
  // The filter list comes before the common notes, separated by a blank line.
  return list + "\n" + UiTextUtf8(CommonNotes);
}

// Each registrar is a namespace-scope object, so its command registers itself during static
// initialization, before main runs.
const CommandRegistrar convertCommand({
    "convert",
    QT_TRANSLATE_NOOP("Kivra", "write pictures in another format"),
    QT_TRANSLATE_NOOP("Kivra",
                      "Usage: kivra-cli convert -o FOLDER [-f EXT] [-q Q] [OPTIONS] FILES AND\n"
                      "                         FOLDERS...\n\n"
                      "Writes every picture in the output format. A picture already in that "
                      "format\n"
                      "is copied byte for byte; an icon gives one file per page, in one folder "
                      "per\n"
                      "page size.\n"),
    BatchOptions({}),
    TranslatedNotes(CommonNotes),
    RunConvert,
});

// --angle 0 is accepted; TRotateThread then runs a plain conversion.
const CommandRegistrar rotateCommand({
    "rotate",
    QT_TRANSLATE_NOOP("Kivra", "turn pictures by an angle"),
    QT_TRANSLATE_NOOP("Kivra",
                      "Usage: kivra-cli rotate --angle DEGREES -o FOLDER [-f EXT] [-q Q] "
                      "[OPTIONS]\n"
                      "                        FILES...\n\n"
                      "Turns every picture by the angle and writes it in the output format.\n"),
    BatchOptions({{0, "angle", QT_TRANSLATE_NOOP("Kivra", "DEGREES"),
                   QT_TRANSLATE_NOOP("Kivra",
                                     "-360..360 with at most one decimal, counter-clockwise; 0 "
                                     "converts only")}}),
    TranslatedNotes(CommonNotes),
    RunRotate,
});

// Neither flag is needed; ReadOperationOptions refuses both together.
const CommandRegistrar flipCommand({
    "flip",
    QT_TRANSLATE_NOOP("Kivra", "mirror pictures"),
    QT_TRANSLATE_NOOP("Kivra",
                      "Usage: kivra-cli flip [--horizontal|--vertical] -o FOLDER [-f EXT] [-q Q]\n"
                      "                      [OPTIONS] FILES...\n\n"
                      "Mirrors every picture and writes it in the output format.\n"),
    BatchOptions({{0, "horizontal", "", QT_TRANSLATE_NOOP("Kivra", "left to right (default)")},
                  {0, "vertical", "", QT_TRANSLATE_NOOP("Kivra", "top to bottom")}}),
    TranslatedNotes(CommonNotes),
    RunFlip,
});

// The 5..500 and 16..16384 in the help texts are literal text, not taken from the limit constants;
// ResizeNotes gives the filter list followed by the common notes.
const CommandRegistrar resizeCommand({
    "resize",
    QT_TRANSLATE_NOOP("Kivra", "scale pictures by a percentage or to a longest side"),
    QT_TRANSLATE_NOOP("Kivra",
                      "Usage: kivra-cli resize (--percent P | --longest L) [--filter N] -o "
                      "FOLDER\n"
                      "                        [-f EXT] [-q Q] [OPTIONS] FILES...\n\n"
                      "Scales every picture and writes it in the output format.\n"),
    BatchOptions({{0, "percent", "P",
                   QT_TRANSLATE_NOOP("Kivra", "scale both sides to P percent, 5..500")},
                  {0, "longest", "L",
                   QT_TRANSLATE_NOOP("Kivra", "make the longer side L pixels, 16..16384")},
                  {0, "filter", "N",
                   QT_TRANSLATE_NOOP("Kivra", "resample filter, as listed below (default 2)")}}),
    ResizeNotes,
    RunResize,
});

}  // namespace

}  // namespace kivra::cli
