#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/debug_log.h"
#include "version.h"

namespace kivra {

namespace {

QStringList RawArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      "Makes thumb pages (contact sheets), web galleries and batch conversions from a list of "
      "pictures.\n\nThe files named are added to the process list, and a folder adds its "
      "readable pictures in natural name order (not recursive). When Kivra is already running "
      "for this user, they are added to the list of its window instead, which comes to the "
      "front.\n\nkivra-cli runs every job without a window.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(
      QCommandLineOption(QString(DebugLogOption).mid(2),
                         "Also write the image libraries' own messages, timestamped, to "
                         "$XDG_STATE_HOME/kivra/kivra-debug.log (normally ~/.local/state/kivra)."));
  parser.addPositionalArgument("FILES", "Pictures and folders to add to the process list.",
                               "[FILES AND FOLDERS...]");
}

bool AsksForHelpOrVersion(int argc, char** argv) {
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  // The toolkit's own options (-platform, -style ...) are unknown here; they
  // do not hide a help or version option.
  parser.parse(RawArguments(argc, argv));
  return parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version");
}

int AnswerOnTerminal(int argc, char** argv) {
  // The usage line names the program, not the path it was started by.
  std::vector<char*> arguments(argv, argv + argc);
  char name[] = "kivra";
  if (argc > 0) arguments[0] = name;
  QCoreApplication app(argc, arguments.data());
  QCoreApplication::setApplicationName("kivra");
  QCoreApplication::setApplicationVersion(build::Version);
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(app);  // prints the text and leaves the program
  return 0;
}

QStringList AbsolutePaths(const QStringList& paths, const QString& workingFolder) {
  namespace fs = std::filesystem;
  const fs::path base = workingFolder.toStdString();
  QStringList absolute;
  for (const QString& path : paths) {
    const fs::path raw = base / path.toStdString();
    const fs::path clean = raw.lexically_normal();
    // "link/.." is not the folder itself when link leads elsewhere.
    std::error_code ec;
    const bool sameFile = !fs::exists(raw, ec) || fs::equivalent(raw, clean, ec);
    absolute << QString::fromStdString((sameFile ? clean : raw).string());
  }
  return absolute;
}

}  // namespace kivra
