// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <atomic>
#include <csignal>
#include <filesystem>

#include <unistd.h>

#include "cli/console_sink.h"
#include "cli/terminal_text.h"
#include "core/decoder_wall.h"
#include "core/noted_temp_files.h"
#include "core/ui_text.h"
#include "jobs/kv_thread.h"

namespace kivra::cli {

namespace {
// A function-local static, so the map exists before any command's static registrar in another file
// calls RegisterCommand.
std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> commands;
  return commands;
}
}  // namespace

void RegisterCommand(Command command) {
  auto name = command.name;
  // A later registration under the same name replaces the earlier one.
  Registry()[name] = std::move(command);
}

const std::map<std::string, Command>& Commands() { return Registry(); }

Option VerboseOption() {
  return {'v', "verbose", "",
          QT_TRANSLATE_NOOP("Kivra",
                            "show the image libraries' own messages on stderr, each led by the "
                            "library's name (they are never part of the report); before or after "
                            "the command")};
}

const std::vector<Option>& EveryCommandsOptions() {
  static const std::vector<Option> options = {
      VerboseOption(), {'h', "help", "", QT_TRANSLATE_NOOP("Kivra", "show this help")}};
  return options;
}

std::vector<Option> AllOptionsOf(const Command& command) {
  std::vector<Option> options = command.options;
  // The -v and -h that every command takes go after the command's own options, so help lists them
  // last.
  options.insert(options.end(), EveryCommandsOptions().begin(), EveryCommandsOptions().end());
  return options;
}

int RunCommand(const std::string& name, const std::vector<std::string>& args) {
  // at throws std::out_of_range when no command has that name.
  const Command& command = Commands().at(name);
  return command.run(ParseArguments(AllOptionsOf(command), args));
}

std::string OptionsHeading() { return UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "Options:")); }

std::string HelpText(const Command& command) {
  std::string text = UiTextUtf8(command.usage.c_str()) + "\n" + OptionsHeading() + "\n" +
                     OptionList(AllOptionsOf(command));
  if (command.notes) text += "\n" + command.notes();
  return text;
}

std::function<std::string()> TranslatedNotes(const char* source) {
  return [source] { return UiTextUtf8(source); };
}

void CreateOutputFolder(const std::string& folder, const char* failure) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An existing file at the path can leave ec clear, so the result is also checked to be a
  // directory.
  if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) throw std::runtime_error(FormatUiText(failure, folder.c_str(), ec.message().c_str()));
}

namespace {
// Set only while RunJob waits, so that the handler can reach the job; atomic because a signal
// handler reads it.
std::atomic<TKvThread*> runningJob{nullptr};
// The first Ctrl+C stops the job after the file in work (a decode behind the
// wall is cut short); the second ends the program at once, without the
// temporary files of what it was writing.
extern "C" void StopRunningJob(int) {
  TKvThread* job = runningJob.load();
  if (job && !job->Stopped) {
    job->Stopped = true;
    return;
  }
  // Second Ctrl+C, or one with no running job: helpers are killed and noted temporary files
  // removed, then _exit ends without destructors or atexit handlers; 128 + SIGINT is the shell's
  // status for a death by SIGINT.
  KillWallHelpers();
  RemoveNotedTempFiles();
  _exit(128 + SIGINT);
}
}  // namespace

int RunJob(TKvThread& job, ConsoleSink& sink) {
  job.SetProgressWindow(&sink);
  runningJob = &job;
  // The previous handler is put back after the job, so a later Ctrl+C acts as it did before
  // RunJob.
  auto previous = std::signal(SIGINT, StopRunningJob);
  job.Resume();
  job.WaitFor();
  std::signal(SIGINT, previous);
  runningJob = nullptr;
  sink.FinishBar();
  // A fatal error is reported before an aborted run, and an aborted run before counted errors;
  // each of the three gives ExitJobFailed.
  if (const std::string fatal = job.FatalError(); !fatal.empty()) {
    PrintError("kivra-cli", fatal);
    return ExitJobFailed;
  }
  if (!sink.Done()) {
    PrintError("kivra-cli", UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "aborted")));
    return ExitJobFailed;
  }
  return sink.ErrorCount() > 0 ? ExitJobFailed : ExitOk;
}

}  // namespace kivra::cli
