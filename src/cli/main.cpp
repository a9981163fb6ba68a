// kivra-cli: every Kivra job, headless.

#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/terminal_text.h"
#include "cli/verbose_option.h"
#include "core/file_helpers.h"
#include "core/image_library.h"
#include "version.h"

namespace {

const char* const VerboseUsage =
    "  -v, --verbose  show the image libraries' own messages on stderr, each led by the\n"
    "                 library's name (they are never part of the report)\n";

void PrintHelp() {
  std::printf("Usage: kivra-cli COMMAND [OPTIONS] [FILES AND FOLDERS...]\n\n");
  std::printf("Makes thumb pages, web galleries and batch conversions without a window.\n\n");
  std::printf("Commands:\n");
  for (const auto& [name, command] : kivra::cli::Commands())
    std::printf("  %-10s %s\n", name.c_str(), command.summary.c_str());
  std::printf("\nOptions:\n  -h, --help     show this help (or 'kivra-cli COMMAND --help')\n");
  std::printf("  -V, --version  show the version\n%s\n", VerboseUsage);
  std::printf(
      "Exit status: 0 every named input produced its output, 1 a named file gave no picture,\n"
      "the job reported errors or was aborted, 2 usage error. Error rows go to stderr.\n");
}

// Qt's own notes (a missing runtime folder and the like) are not for script
// users; KIVRA_DEBUG shows them.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg || qEnvironmentVariableIsSet("KIVRA_DEBUG"))
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kivra::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (TakeVerboseOption(args)) PrintLibraryMessages();
  if (args.empty()) {
    std::fprintf(stderr, "kivra-cli: no command given; try 'kivra-cli --help'\n");
    return ExitUsage;
  }
  if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    PrintHelp();
    return ExitOk;
  }
  if (args[0] == "-V" || args[0] == "--version") {
    std::printf("kivra-cli (%s) %s\n", kivra::build::ProductName, kivra::build::Version);
    return ExitOk;
  }
  auto it = Commands().find(args[0]);
  if (it == Commands().end()) {
    PrintError("kivra-cli", "unknown command '" + args[0] + "'; try 'kivra-cli --help'");
    return ExitUsage;
  }
  const Command& command = it->second;
  std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const auto& a : rest) {
    if (a == "--") break;
    if (a == "-h" || a == "--help") {
      std::printf("%s\nEvery command takes:\n%s", command.usage.c_str(), VerboseUsage);
      return ExitOk;
    }
  }

  // Page rendering needs fonts, which need a GUI application object (offscreen is enough).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  kivra::SetExecutableBaseName("kivra");
  kivra::ImageLibraryScope library;
  try {
    return command.run(rest);
  } catch (const UsageError& e) {
    PrintError("kivra-cli " + command.name, e.what());
    return ExitUsage;
  } catch (const std::exception& e) {
    PrintError("kivra-cli " + command.name, e.what());
    return ExitJobFailed;
  }
}
