// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli: every Kivra job, headless.

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/checked_stdout.h"
#include "cli/cli.h"
#include "cli/terminal_text.h"
#include "cli/verbose_option.h"
#include "core/file_helpers.h"
#include "core/image_library.h"
#include "core/library_stderr.h"
#include "core/ui_text.h"
#include "version.h"

namespace {

using namespace kivra::cli;
using kivra::FormatUiText;
using kivra::UiTextUtf8;

const std::vector<Option>& ProgramOptions() {
  static const std::vector<Option> options = {
      {'h', "help", "",
       QT_TRANSLATE_NOOP("Kivra", "show this help (or 'kivra-cli COMMAND --help')")},
      {'V', "version", "", QT_TRANSLATE_NOOP("Kivra", "show the version")},
      VerboseOption(),
  };
  return options;
}

void PrintText(const char* source) { std::fputs(UiTextUtf8(source).c_str(), stdout); }

void PrintHelp() {
  PrintText(QT_TRANSLATE_NOOP(
      "Kivra", "Usage: kivra-cli [OPTIONS] COMMAND [COMMAND OPTIONS] [FILES AND FOLDERS...]\n\n"));
  PrintText(QT_TRANSLATE_NOOP(
      "Kivra", "Makes thumb pages, web galleries and batch conversions without a window.\n\n"));
  PrintText(QT_TRANSLATE_NOOP("Kivra", "Commands:\n"));
  for (const auto& [name, command] : Commands())
    std::printf("  %-10s %s\n", name.c_str(), UiTextUtf8(command.summary.c_str()).c_str());
  std::printf("\n%s\n%s\n", OptionsHeading().c_str(), OptionList(ProgramOptions()).c_str());
  PrintText(QT_TRANSLATE_NOOP(
      "Kivra",
      "Exit status: 0 every named input produced its output, 1 a named file gave no picture,\n"
      "the job reported errors or was aborted, 2 usage error. Error rows go to stderr.\n"));
}

// Qt's own notes (a missing runtime folder and the like) are not for script
// users; KIVRA_DEBUG shows them.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg || qEnvironmentVariableIsSet("KIVRA_DEBUG"))
    std::fprintf(kivra::ProgramStderr(), "%s\n", qPrintable(text));
}

const Command* ReportUnknownCommand(const std::string& name) {
  PrintError("kivra-cli", FormatUiText(QT_TRANSLATE_NOOP(
                                           "Kivra", "unknown command '%s'; try 'kivra-cli --help'"),
                                       name.c_str()));
  return nullptr;
}

// Options before the command, then the command's own; nullptr after
// printing what was asked (help, version) or a usage error, with the exit
// code set.
const Command* ReadCommandLine(const std::vector<std::string>& args, Arguments& commandArgs,
                               int& exitCode) {
  exitCode = ExitUsage;
  const Arguments program = ParseArguments(ProgramOptions(), args, true);
  if (program.Has("verbose")) PrintLibraryMessages();
  const std::vector<std::string>& rest = program.Positional();
  if (!rest.empty() && rest.front() == "help" && rest.size() > 1) {
    // 'kivra-cli help COMMAND' is 'kivra-cli COMMAND --help'.
    const auto named = Commands().find(rest[1]);
    if (named == Commands().end()) return ReportUnknownCommand(rest[1]);
    std::fputs(HelpText(named->second).c_str(), stdout);
    exitCode = ExitOk;
    return nullptr;
  }
  if (program.Has("help") || (!rest.empty() && rest.front() == "help")) {
    PrintHelp();
    exitCode = ExitOk;
    return nullptr;
  }
  if (program.Has("version")) {
    std::printf("kivra-cli (%s) %s\n", kivra::build::ProductName, kivra::build::Version);
    exitCode = ExitOk;
    return nullptr;
  }
  if (rest.empty()) {
    PrintError("kivra-cli",
               UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "no command given; try 'kivra-cli --help'")));
    return nullptr;
  }
  auto it = Commands().find(rest.front());
  if (it == Commands().end()) return ReportUnknownCommand(rest.front());
  const Command& command = it->second;
  try {
    commandArgs = ParseArguments(AllOptionsOf(command), {rest.begin() + 1, rest.end()});
  } catch (const UsageError& e) {
    PrintError("kivra-cli " + command.name, e.what());
    return nullptr;
  }
  if (commandArgs.Has("help")) {
    std::fputs(HelpText(command).c_str(), stdout);
    exitCode = ExitOk;
    return nullptr;
  }
  if (commandArgs.Has("verbose") && !program.Has("verbose")) PrintLibraryMessages();
  return &command;
}

// The command line read and its command run: the exit code.
int RunProgram(int argc, char** argv) {
  Arguments args;
  int exitCode = ExitUsage;
  const Command* command = nullptr;
  try {
    command = ReadCommandLine({argv + 1, argv + argc}, args, exitCode);
  } catch (const UsageError& e) {
    PrintError("kivra-cli",
               FormatUiText(QT_TRANSLATE_NOOP("Kivra", "%s; try 'kivra-cli --help'"), e.what()));
  }
  if (!command) return exitCode;

  kivra::SetExecutableBaseName("kivra");
  kivra::ImageLibraryScope library;
  try {
    return command->run(args);
  } catch (const UsageError& e) {
    PrintError("kivra-cli " + command->name, e.what());
    return ExitUsage;
  } catch (const std::exception& e) {
    PrintError("kivra-cli " + command->name, e.what());
    return ExitJobFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckStdoutWrites();
  // The decoders' own notes are for --verbose only, like the other libraries'.
  kivra::CatchLibraryStderr();
  // Page rendering needs fonts, which need a GUI application object
  // (offscreen is enough); it comes first so that help and usage errors are
  // in the user's language too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  kivra::InstallTranslations();

  const int exitCode = RunProgram(argc, argv);
  // Help, a listing or a job's rows that never reached their file are a failure.
  if (const int error = FinishStdout()) {
    PrintError("kivra-cli",
               FormatUiText(QT_TRANSLATE_NOOP("Kivra", "write error: %s"), std::strerror(error)));
    return ExitJobFailed;
  }
  return exitCode;
}
