// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/debug_log.h"
#include "version.h"

namespace kivra {

namespace {

QStringList RawArguments(int argc, char** argv) {
  QStringList arguments;
  // Keeps every argument, including the program name at index 0, decoded from the local 8-bit
  // encoding.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// The toolkit's own options, which QApplication and its platform plugin take
// out of the arguments; those of the first list take a value.
const QStringList& ToolkitOptionsWithValue() {
  static const QStringList options = {"platform",        "platformpluginpath",
                                      "platformtheme",   "plugin",
                                      "qwindowgeometry", "qwindowicon",
                                      "qwindowtitle",    "session",
                                      "display",         "geometry",
                                      "title",           "name",
                                      "visual",          "style",
                                      "stylesheet",      "qmljsdebugger"};
  return options;
}
const QStringList& ToolkitFlags() {
  static const QStringList flags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
  return flags;
}

// The arguments without the toolkit's options (and their values).
QStringList WithoutToolkitOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // A lone "--" ends the options: it and everything after it are kept unchanged.
    if (argument == "--") {
      kept << arguments.mid(i);
      break;
    }
    QString name = argument;
    // One or two leading dashes are stripped, so -style and --style match alike. An argument with
    // no dash is a file and is kept.
    if (name.startsWith("--"))
      name = name.mid(2);
    else if (name.startsWith('-'))
      name = name.mid(1);
    else {
      kept << argument;
      continue;
    }
    // The name up to any "=": "style=fusion" gives "style".
    const QString bare = name.section('=', 0, 0);
    // Flags are matched on the whole name, so "reverse=1" is not taken for a flag and is kept.
    if (ToolkitFlags().contains(name)) continue;
    if (ToolkitOptionsWithValue().contains(bare)) {
      // Without "=", the option's value is the next argument, which is skipped as well. For
      // example, "-style fusion a.jpg" keeps only "a.jpg".
      if (!name.contains('=')) ++i;
      continue;
    }
    kept << argument;
  }
  return kept;
}

}  // namespace

const QStringList& StartCommands() {
  static const QStringList commands = {"thumb-pages", "web-gallery", "batch-convert"};
  return commands;
}

QString StartCommandOf(const QCommandLineParser& parser) {
  // The first command in StartCommands' order wins. AnswerWithoutWindow refuses more than one
  // before this point.
  for (const QString& command : StartCommands())
    if (parser.isSet(command)) return command;
  return {};
}

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      "Makes thumb pages (contact sheets), web galleries and batch conversions from a list of "
      "pictures.\n\nThe files named are added to the process list, and a folder adds its "
      "readable pictures in natural name order (not recursive). When Kivra is already running "
      "for this user, they are added to the list of its window instead, which comes to the "
      "front.\n\nkivra-cli runs every job without a window.");
  parser.addHelpOption();
  parser.addVersionOption();
  // mid(2) drops the first two characters of DebugLogOption.
  parser.addOption(
      QCommandLineOption(QString(DebugLogOption).mid(2),
                         "Also write the image libraries' own messages, timestamped, to "
                         "$XDG_STATE_HOME/kivra/kivra-debug.log (normally ~/.local/state/kivra)."));
  // Indices 0 to 2 follow the order of StartCommands.
  parser.addOption(QCommandLineOption(StartCommands()[0],
                                      "Then make thumb pages of them, as Make thumb pages does."));
  parser.addOption(QCommandLineOption(
      StartCommands()[1], "Then make a web gallery of them, as Make Web gallery does."));
  parser.addOption(
      QCommandLineOption(StartCommands()[2], "Then convert them, as Batch Convert does."));
  parser.addPositionalArgument("FILES", "Pictures and folders to add to the process list.",
                               "[FILES AND FOLDERS...]");
}

namespace {

// Only a core application is built, which needs no display. It exists because process() needs an
// application for the name and version it prints.
int AnswerOnTerminal(int argc, char** argv, const QStringList& arguments) {
  // The usage line names the program, not the path it was started by.
  std::vector<char*> args(argv, argv + argc);
  char name[] = "kivra";
  // A copy of argv is used so that argv[0] can be replaced with "kivra".
  if (argc > 0) args[0] = name;
  QCoreApplication app(argc, args.data());
  QCoreApplication::setApplicationName("kivra");
  QCoreApplication::setApplicationVersion(build::Version);
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(arguments);  // prints the text and leaves the program
  // Reached only if process() returns.
  return 0;
}

}  // namespace

// Parses with the toolkit's options taken out, so that "-style fusion" is no unknown option. A
// failed parse, or two start commands given together, returns status 2.
std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  const QStringList arguments = WithoutToolkitOptions(RawArguments(argc, argv));
  if (!parser.parse(arguments)) {
    // Before the window's toolkit starts, which would need a display.
    std::fprintf(stderr, "kivra: %s\nTry 'kivra --help' for more information.\n",
                 qPrintable(parser.errorText()));
    return 2;
  }
  int commands = 0;
  for (const QString& command : StartCommands()) commands += parser.isSet(command) ? 1 : 0;
  if (commands > 1) {
    std::fprintf(stderr, "kivra: give one of --%s\n", qPrintable(StartCommands().join(", --")));
    return 2;
  }
  // Help and version go through AnswerOnTerminal. A nullopt from here means the window is to
  // start.
  if (parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version"))
    return AnswerOnTerminal(argc, argv, arguments);
  return std::nullopt;
}

QStringList AbsolutePaths(const QStringList& paths, const QString& workingFolder) {
  namespace fs = std::filesystem;
  const fs::path base = workingFolder.toStdString();
  QStringList absolute;
  for (const QString& path : paths) {
    // Each path is joined to workingFolder. With std::filesystem's operator/, an absolute path
    // replaces the base.
    const fs::path raw = base / path.toStdString();
    const fs::path clean = raw.lexically_normal();
    // "link/.." is not the folder itself when link leads elsewhere.
    std::error_code ec;
    // The normal form is used when raw does not exist, or when both forms name the same file.
    // Otherwise raw is kept. Suppose link leads to /x/y: then "link/.." is /x, not the working
    // folder, so raw stays. If equivalent fails, it reports false, so raw is kept.
    const bool sameFile = !fs::exists(raw, ec) || fs::equivalent(raw, clean, ec);
    absolute << QString::fromStdString((sameFile ? clean : raw).string());
  }
  return absolute;
}

}  // namespace kivra
