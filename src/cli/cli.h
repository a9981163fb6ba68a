// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line front end: subcommands register themselves here.

#include <QtGlobal>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"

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

// The summary and usage are source texts marked for translation (as are the
// options' descriptions), shown in the user's language.
struct Command {
  std::string name;
  std::string summary;          // one line for --help
  std::string usage;            // the usage lines and what the command does
  std::vector<Option> options;  // its own; every command also takes -v and -h
  // After the option list, in the user's language; may be empty.
  std::function<std::string()> notes;
  std::function<int(const Arguments& args)> run;
};

// Notes that are one text marked for translation.
std::function<std::string()> TranslatedNotes(const char* source);

// Called from a static object in each command's file.
void RegisterCommand(Command command);
const std::map<std::string, Command>& Commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command command) { RegisterCommand(std::move(command)); }
};

// -v, --verbose: every command's, and the program's before the command.
Option VerboseOption();
// The options every command takes, after its own.
const std::vector<Option>& EveryCommandsOptions();
// The command's options followed by every command's.
std::vector<Option> AllOptionsOf(const Command& command);
// Reads the arguments with the named command's options and runs it;
// UsageError when they cannot be read.
int RunCommand(const std::string& name, const std::vector<std::string>& args);
// What 'kivra-cli COMMAND --help' prints.
std::string HelpText(const Command& command);
// "Options:" in the user's language.
std::string OptionsHeading();

// Creates folder with its parents; throws std::runtime_error with failure
// (a text marked for translation, "%s" the folder and then the reason) when
// that fails or a file is in the way.
void CreateOutputFolder(const std::string& folder, const char* failure);
inline constexpr const char* OutputFolderFailure =
    QT_TRANSLATE_NOOP("Kivra", "cannot create the output folder '%s': %s");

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
