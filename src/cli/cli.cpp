#include "cli/cli.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "cli/console_sink.h"
#include "cli/terminal_text.h"
#include "jobs/kv_thread.h"

namespace kivra::cli {

namespace {
std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> commands;
  return commands;
}
}  // namespace

void RegisterCommand(Command command) {
  auto name = command.name;
  Registry()[name] = std::move(command);
}

const std::map<std::string, Command>& Commands() { return Registry(); }

void ArgParser::AddOption(char shortName, const std::string& longName, bool takesValue) {
  specs_.push_back({shortName, longName, takesValue});
}

const ArgParser::Spec* ArgParser::FindLong(const std::string& name) const {
  for (const auto& s : specs_)
    if (s.longName == name) return &s;
  return nullptr;
}

const ArgParser::Spec* ArgParser::FindShort(char name) const {
  for (const auto& s : specs_)
    if (s.shortName != 0 && s.shortName == name) return &s;
  return nullptr;
}

void ArgParser::Parse(const std::vector<std::string>& args) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      positional_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const Spec* spec = nullptr;
    std::optional<std::string> inlineValue;
    std::string shown = arg;
    if (arg.rfind("--", 0) == 0) {
      std::string name = arg.substr(2);
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
        shown = "--" + name;
      }
      spec = FindLong(name);
    } else {
      spec = FindShort(arg[1]);
      shown = arg.substr(0, 2);
      if (arg.size() > 2) inlineValue = arg.substr(2);
    }
    if (!spec) throw UsageError("unknown option '" + shown + "'");
    if (!spec->takesValue) {
      if (inlineValue) throw UsageError("option '" + shown + "' takes no value");
      values_[spec->longName] = "";
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) throw UsageError("option '" + shown + "' needs a value");
      inlineValue = args[++i];
    }
    values_[spec->longName] = *inlineValue;
  }
}

bool ArgParser::Has(const std::string& longName) const { return values_.count(longName) > 0; }

std::optional<std::string> ArgParser::Value(const std::string& longName) const {
  auto it = values_.find(longName);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int ArgParser::IntValue(const std::string& longName, int def, int min, int max) const {
  auto v = Value(longName);
  if (!v) return def;
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(v->c_str(), &end, 10);
  if (v->empty() || *end != '\0' || errno != 0 || n < min || n > max)
    throw UsageError("--" + longName + " must be a whole number from " + std::to_string(min) +
                     " to " + std::to_string(max) + ", not '" + *v + "'");
  return static_cast<int>(n);
}

double ArgParser::DoubleValue(const std::string& longName, double def, double min,
                              double max) const {
  auto v = Value(longName);
  if (!v) return def;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(v->c_str(), &end);
  if (v->empty() || *end != '\0' || errno != 0 || !std::isfinite(d) || d < min || d > max)
    throw UsageError("--" + longName + " must be a number from " + std::to_string(int(min)) +
                     " to " + std::to_string(int(max)) + ", not '" + *v + "'");
  return d;
}

void CreateOutputFolder(const std::string& folder, const std::string& what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    throw std::runtime_error("cannot create the " + what + " '" + folder + "': " + ec.message());
}

namespace {
std::atomic<TKvThread*> runningJob{nullptr};
extern "C" void StopRunningJob(int) {
  if (TKvThread* job = runningJob.load()) job->Stopped = true;
}
}  // namespace

int RunJob(TKvThread& job, ConsoleSink& sink) {
  job.SetProgressWindow(&sink);
  runningJob = &job;
  auto previous = std::signal(SIGINT, StopRunningJob);
  job.Resume();
  job.WaitFor();
  std::signal(SIGINT, previous);
  runningJob = nullptr;
  sink.FinishBar();
  if (const std::string fatal = job.FatalError(); !fatal.empty()) {
    PrintError("kivra-cli", fatal);
    return ExitJobFailed;
  }
  if (!sink.Done()) {
    PrintError("kivra-cli", "aborted");
    return ExitJobFailed;
  }
  return sink.ErrorCount() > 0 ? ExitJobFailed : ExitOk;
}

}  // namespace kivra::cli
