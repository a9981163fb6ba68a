// kivra-cli convert | rotate | flip | resize: the batch jobs over files and folders.

#include <cctype>
#include <cmath>
#include <regex>
#include <set>
#include <stdexcept>

#include "batch/flip_thread.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "cli/cli.h"
#include "cli/console_sink.h"
#include "cli/input_files.h"
#include "core/image_formats.h"
#include "core/resample_filters.h"

namespace kivra::cli {

namespace {

constexpr int DefaultQuality = 80;
constexpr int DefaultFilterIndex = 2;

const char* const CommonUsage =
    "  -o, --output FOLDER   output folder, created with its parents when missing (required)\n"
    "  -f, --format EXT      output format by extension (jpg or jpeg, tif or tiff, ...), by\n"
    "                        name (pgmraw) or by id, as 'kivra-cli formats' lists them\n"
    "                        (default jpg)\n"
    "  -q, --quality Q       JPEG and WebP quality 0..100, 0 the writer's default, WebP lossless\n"
    "                        at 100 (default 80)\n\n"
    "Every picture is written into the output folder under its lower-case name with the\n"
    "format's extension; a name that is taken gets a prefix (00000001-, 00000002-, ...).\n"
    "Folders contribute their readable pictures (not recursive).\n";

void AddCommonOptions(ArgParser& parser) {
  parser.AddOption('o', "output", true);
  parser.AddOption('f', "format", true);
  parser.AddOption('q', "quality", true);
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An extension, a library name or an id; formats that share an extension
// (pgm and its raw form) are told apart by name or id.
TExportFormat FindOutputFormat(const std::string& wanted) {
  const std::string key = Lower(wanted);
  for (const TExportFormat& entry : ExportFormats())
    if (entry.Extension() == key || std::to_string(entry.id) == key) return entry;
  for (const TExportFormat& entry : ExportFormats())
    if (NamesImageFormat(wanted, entry.id)) return entry;
  std::string valid;
  std::set<std::string> listed;
  for (const TExportFormat& entry : ExportFormats())
    if (listed.insert(entry.Extension()).second)
      valid += (valid.empty() ? "" : ", ") + entry.Extension();
  throw UsageError("unknown output format '" + wanted + "'; valid extensions: " + valid);
}

struct BatchSetup {
  std::string folder;
  TExportFormat format;
  int quality = DefaultQuality;
  InputFiles inputs;
};

// Every usage error is found before the output folder is touched.
BatchSetup ReadCommonOptions(const ArgParser& parser) {
  BatchSetup setup;
  const auto folder = parser.Value("output");
  if (!folder || folder->empty()) throw UsageError("an output folder is needed (-o FOLDER)");
  setup.folder = *folder;
  if (const auto format = parser.Value("format")) {
    setup.format = FindOutputFormat(*format);
  } else if (!FindExportFormat(FormatJPEG, setup.format)) {
    throw std::runtime_error("the image library cannot write JPEG files");
  }
  setup.quality = parser.IntValue("quality", DefaultQuality, 0, 100);
  if (parser.Positional().empty()) throw UsageError("no files or folders given");
  setup.inputs = CollectInputFiles(parser.Positional());
  return setup;
}

int RunBatch(TConvertThread& job, const BatchSetup& setup) {
  return RunOverInputs(setup.inputs, [&] {
    CreateOutputFolder(setup.folder, "output folder");
    job.SetOutputFolder(setup.folder);
    job.SetJpegQuality(setup.quality);
    job.SetOutputFormat(setup.format.id);
    job.SetFiles(setup.inputs.files);
    job.SetFormatEntry(setup.format);
    ConsoleSink sink;
    return RunJob(job, sink);
  });
}

int RunConvert(const std::vector<std::string>& args) {
  ArgParser parser;
  AddCommonOptions(parser);
  parser.Parse(args);
  const BatchSetup setup = ReadCommonOptions(parser);
  TConvertThread job;
  return RunBatch(job, setup);
}

// Tenths of a degree, as the dialog's angle positions give them.
double ReadAngle(const ArgParser& parser) {
  const auto text = parser.Value("angle");
  if (!text) throw UsageError("an angle is needed (--angle DEGREES)");
  static const std::regex oneDecimal(R"([+-]?(\d+(\.\d?)?|\.\d))");
  if (!std::regex_match(*text, oneDecimal))
    throw UsageError("--angle must be a number from -360 to 360 with at most one decimal, not '" +
                     *text + "'");
  return std::round(parser.DoubleValue("angle", 0, -360, 360) * 10) / 10;
}

int RunRotate(const std::vector<std::string>& args) {
  ArgParser parser;
  AddCommonOptions(parser);
  parser.AddOption(0, "angle", true);
  parser.Parse(args);
  const double angle = ReadAngle(parser);
  const BatchSetup setup = ReadCommonOptions(parser);
  TRotateThread job;
  job.SetAngle(angle);
  return RunBatch(job, setup);
}

int RunFlip(const std::vector<std::string>& args) {
  ArgParser parser;
  AddCommonOptions(parser);
  parser.AddOption(0, "vertical", false);
  parser.AddOption(0, "horizontal", false);
  parser.Parse(args);
  if (parser.Has("vertical") && parser.Has("horizontal"))
    throw UsageError("choose one of --vertical and --horizontal");
  const BatchSetup setup = ReadCommonOptions(parser);
  TFlipThread job;
  job.SetVertical(parser.Has("vertical"));
  return RunBatch(job, setup);
}

int RunResize(const std::vector<std::string>& args) {
  ArgParser parser;
  AddCommonOptions(parser);
  parser.AddOption(0, "percent", true);
  parser.AddOption(0, "longest", true);
  parser.AddOption(0, "filter", true);
  parser.Parse(args);
  if (parser.Has("percent") == parser.Has("longest"))
    throw UsageError("give exactly one of --percent P and --longest L");
  const int filter = parser.IntValue("filter", DefaultFilterIndex, 0, ResampleFilterCount - 1);
  TResizeThread job;
  if (parser.Has("percent")) {
    job.SetResizeMode(ResizeByPercentage);
    job.SetPercentage(parser.IntValue("percent", 100, 5, 500));
  } else {
    job.SetResizeMode(ResizeToLongestSide);
    job.SetTargetSize(parser.IntValue("longest", 1024, 16, 16384));
  }
  const BatchSetup setup = ReadCommonOptions(parser);
  job.SetResampleFilter(ResampleFilterForIndex(filter));
  return RunBatch(job, setup);
}

std::string FilterList() {
  std::string list;
  for (int i = 0; i < ResampleFilterCount; ++i)
    list += "                        " + std::to_string(i) + " " + ResampleFilterNames[i] + "\n";
  return list;
}

const CommandRegistrar convertCommand({
    "convert",
    "write pictures in another format",
    std::string("Usage: kivra-cli convert -o FOLDER [-f EXT] [-q Q] FILES AND FOLDERS...\n\n"
                "Writes every picture in the output format. A picture already in that format\n"
                "is copied byte for byte; an icon gives one file per page, in one folder per\n"
                "page size.\n\n") +
        CommonUsage,
    RunConvert,
});

const CommandRegistrar rotateCommand({
    "rotate",
    "turn pictures by an angle",
    std::string("Usage: kivra-cli rotate --angle DEGREES -o FOLDER [-f EXT] [-q Q] FILES...\n\n"
                "  --angle DEGREES       -360..360 with at most one decimal, counter-clockwise;\n"
                "                        0 converts only\n") +
        CommonUsage,
    RunRotate,
});

const CommandRegistrar flipCommand({
    "flip",
    "mirror pictures",
    std::string("Usage: kivra-cli flip [--horizontal|--vertical] -o FOLDER [-f EXT] [-q Q] "
                "FILES...\n\n"
                "  --horizontal          left to right (default)\n"
                "  --vertical            top to bottom\n") +
        CommonUsage,
    RunFlip,
});

const CommandRegistrar resizeCommand({
    "resize",
    "scale pictures by a percentage or to a longest side",
    std::string("Usage: kivra-cli resize (--percent P | --longest L) [--filter N] -o FOLDER "
                "[-f EXT] [-q Q] FILES...\n\n"
                "  --percent P           scale both sides to P percent, 5..500\n"
                "  --longest L           make the longer side L pixels, 16..16384\n"
                "  --filter N            resample filter (default 2):\n") +
        FilterList() + CommonUsage,
    RunResize,
});

}  // namespace

}  // namespace kivra::cli
