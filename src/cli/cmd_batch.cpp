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

const char* const CommonNotes =
    "Every picture is written into the output folder under its lower-case name with\n"
    "the format's extension; a name that is taken gets a prefix (00000001-,\n"
    "00000002-, ...), also when another job writes into the same folder meanwhile.\n";

// The command's own options, then those every batch command takes.
std::vector<Option> BatchOptions(std::vector<Option> own) {
  const std::vector<Option> common = {
      {'o', "output", "FOLDER", "output folder, created with its parents when missing (required)"},
      {'f', "format", "EXT",
       "output format by extension (jpg or jpeg, tif or tiff, ...), by name (pgmraw) or by id, "
       "as 'kivra-cli formats' lists them (default jpg)"},
      {'q', "quality", "Q",
       "JPEG and WebP quality 0..100, 0 the writer's default, WebP lossless at 100 (default "
       "80)"},
  };
  own.insert(own.end(), common.begin(), common.end());
  return WithJobOptions(std::move(own));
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
  bool quiet = false;
};

// Every usage error is found before the output folder is touched.
BatchSetup ReadCommonOptions(const Arguments& args) {
  BatchSetup setup;
  const auto folder = args.Value("output");
  if (!folder || folder->empty()) throw UsageError("an output folder is needed (-o FOLDER)");
  setup.folder = *folder;
  if (const auto format = args.Value("format")) {
    setup.format = FindOutputFormat(*format);
  } else if (!FindExportFormat(FormatJPEG, setup.format)) {
    throw std::runtime_error("the image library cannot write JPEG files");
  }
  setup.quality = args.IntValue("quality", DefaultQuality, 0, 100);
  setup.inputs = CollectNamedInputs(args);
  setup.quiet = args.Has("quiet");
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
    ConsoleSink sink(setup.quiet);
    return RunJob(job, sink);
  });
}

int RunConvert(const Arguments& args) {
  const BatchSetup setup = ReadCommonOptions(args);
  TConvertThread job;
  return RunBatch(job, setup);
}

// Tenths of a degree, as the dialog's angle positions give them.
double ReadAngle(const Arguments& args) {
  const auto text = args.Value("angle");
  if (!text) throw UsageError("an angle is needed (--angle DEGREES)");
  static const std::regex oneDecimal(R"([+-]?(\d+(\.\d?)?|\.\d))");
  if (!std::regex_match(*text, oneDecimal))
    throw UsageError("--angle must be a number from -360 to 360 with at most one decimal, not '" +
                     *text + "'");
  return std::round(args.DoubleValue("angle", 0, -360, 360) * 10) / 10;
}

int RunRotate(const Arguments& args) {
  const double angle = ReadAngle(args);
  const BatchSetup setup = ReadCommonOptions(args);
  TRotateThread job;
  job.SetAngle(angle);
  return RunBatch(job, setup);
}

int RunFlip(const Arguments& args) {
  if (args.Has("vertical") && args.Has("horizontal"))
    throw UsageError("choose one of --vertical and --horizontal");
  const BatchSetup setup = ReadCommonOptions(args);
  TFlipThread job;
  job.SetVertical(args.Has("vertical"));
  return RunBatch(job, setup);
}

int RunResize(const Arguments& args) {
  if (args.Has("percent") == args.Has("longest"))
    throw UsageError("give exactly one of --percent P and --longest L");
  const int filter = args.IntValue("filter", DefaultFilterIndex, 0, ResampleFilterCount - 1);
  TResizeThread job;
  if (args.Has("percent")) {
    job.SetResizeMode(ResizeByPercentage);
    job.SetPercentage(args.IntValue("percent", 100, 5, 500));
  } else {
    job.SetResizeMode(ResizeToLongestSide);
    job.SetTargetSize(args.IntValue("longest", 1024, 16, 16384));
  }
  const BatchSetup setup = ReadCommonOptions(args);
  job.SetResampleFilter(ResampleFilterForIndex(filter));
  return RunBatch(job, setup);
}

std::string FilterList() {
  std::string list = "Resample filters (--filter N):\n";
  for (int i = 0; i < ResampleFilterCount; ++i)
    list += "  " + std::to_string(i) + " " + ResampleFilterNames[i] + "\n";
  return list;
}

const CommandRegistrar convertCommand({
    "convert",
    "write pictures in another format",
    "Usage: kivra-cli convert -o FOLDER [-f EXT] [-q Q] [OPTIONS] FILES AND\n"
    "                         FOLDERS...\n\n"
    "Writes every picture in the output format. A picture already in that format\n"
    "is copied byte for byte; an icon gives one file per page, in one folder per\n"
    "page size.\n",
    BatchOptions({}),
    CommonNotes,
    RunConvert,
});

const CommandRegistrar rotateCommand({
    "rotate",
    "turn pictures by an angle",
    "Usage: kivra-cli rotate --angle DEGREES -o FOLDER [-f EXT] [-q Q] [OPTIONS]\n"
    "                        FILES...\n\n"
    "Turns every picture by the angle and writes it in the output format.\n",
    BatchOptions({{0, "angle", "DEGREES",
                   "-360..360 with at most one decimal, counter-clockwise; 0 converts only"}}),
    CommonNotes,
    RunRotate,
});

const CommandRegistrar flipCommand({
    "flip",
    "mirror pictures",
    "Usage: kivra-cli flip [--horizontal|--vertical] -o FOLDER [-f EXT] [-q Q]\n"
    "                      [OPTIONS] FILES...\n\n"
    "Mirrors every picture and writes it in the output format.\n",
    BatchOptions({{0, "horizontal", "", "left to right (default)"},
                  {0, "vertical", "", "top to bottom"}}),
    CommonNotes,
    RunFlip,
});

const CommandRegistrar resizeCommand({
    "resize",
    "scale pictures by a percentage or to a longest side",
    "Usage: kivra-cli resize (--percent P | --longest L) [--filter N] -o FOLDER\n"
    "                        [-f EXT] [-q Q] [OPTIONS] FILES...\n\n"
    "Scales every picture and writes it in the output format.\n",
    BatchOptions({{0, "percent", "P", "scale both sides to P percent, 5..500"},
                  {0, "longest", "L", "make the longer side L pixels, 16..16384"},
                  {0, "filter", "N", "resample filter, as listed below (default 2)"}}),
    FilterList() + "\n" + CommonNotes,
    RunResize,
});

}  // namespace

}  // namespace kivra::cli
