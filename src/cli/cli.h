#pragma once
// The command-line front end: subcommands register themselves here.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kivra::cli {

// Exit codes.
inline constexpr int ExitOk = 0;
// A named file gave no picture, or the job reported errors or was aborted.
inline constexpr int ExitJobFailed = 1;
inline constexpr int ExitUsage = 2;

// Thrown for a usage error; main prints "kivra-cli: <reason>" and exits with 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Command {
  std::string name;
  std::string summary;  // one line for --help
  std::string usage;    // full help text of the subcommand
  std::function<int(const std::vector<std::string>& args)> run;
};

// Called from a static object in each command's file.
void RegisterCommand(Command command);
const std::map<std::string, Command>& Commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command command) { RegisterCommand(std::move(command)); }
};

// GNU-style options: "-o VALUE", "-oVALUE", "--name VALUE", "--name=VALUE",
// flags, "--" ends the options; everything else is positional.
class ArgParser {
 public:
  // shortName may be 0; a flag takes no value.
  void AddOption(char shortName, const std::string& longName, bool takesValue);
  // Throws UsageError for unknown options or a missing value.
  void Parse(const std::vector<std::string>& args);

  bool Has(const std::string& longName) const;
  std::optional<std::string> Value(const std::string& longName) const;
  const std::vector<std::string>& Positional() const { return positional_; }

  // Whole-number value within [min, max], else UsageError naming the option.
  int IntValue(const std::string& longName, int def, int min, int max) const;
  double DoubleValue(const std::string& longName, double def, double min, double max) const;

 private:
  struct Spec {
    char shortName;
    std::string longName;
    bool takesValue;
  };
  const Spec* FindLong(const std::string& name) const;
  const Spec* FindShort(char name) const;

  std::vector<Spec> specs_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> positional_;
};

// Creates folder with its parents; throws std::runtime_error "cannot create
// the <what> '<folder>': <reason>" when that fails or a file is in the way.
void CreateOutputFolder(const std::string& folder, const std::string& what);

// True when word names the library format, in any case: one of its file
// extensions or its library name ("jpg", "jpeg", "tiff", "targa", "pgmraw").
bool NamesImageFormat(const std::string& word, int format);

}  // namespace kivra::cli

namespace kivra {
class TKvThread;
}

namespace kivra::cli {
class ConsoleSink;
// Runs the job to its end with the sink as its receiver; Ctrl+C stops it
// after the item in work. Returns ExitOk, or ExitJobFailed when the job
// reported errors, was stopped or failed.
int RunJob(TKvThread& job, ConsoleSink& sink);
}  // namespace kivra::cli
