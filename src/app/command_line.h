#pragma once
// What kivra takes on its command line: files and folders for the process
// list, --debug-log, and --help and --version, which answer on the terminal
// without a window (and so without a display).

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace kivra {

// The options and the FILES argument, with the help and version options.
void DescribeCommandLine(QCommandLineParser& parser);

// True when the arguments ask for the help or the version text.
bool AsksForHelpOrVersion(int argc, char** argv);
// Prints the help or version text (or the usage error) and returns the exit
// status; needs no display.
int AnswerOnTerminal(int argc, char** argv);

// Relative paths made absolute against the folder given; "." and ".." are
// taken out where that names the same file.
QStringList AbsolutePaths(const QStringList& paths, const QString& workingFolder);

}  // namespace kivra
