// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What kivra takes on its command line: files and folders for the process
// list, a command to start on them (the desktop entry's actions), --debug-log,
// and --help and --version, which answer on the terminal without a window
// (and so without a display), as does a usage error.

#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

namespace kivra {

// The options and the FILES argument, with the help and version options.
void DescribeCommandLine(QCommandLineParser& parser);

// The exit status when the arguments ask for the help or the version text or
// hold a usage error, which has then been answered on the terminal; nothing
// when the window is to start. The toolkit's own options (-style ...) are no
// usage error.
std::optional<int> AnswerWithoutWindow(int argc, char** argv);

// The commands the desktop entry's actions start on the files, by their
// option names ("thumb-pages" ...); empty for none.
const QStringList& StartCommands();
// The start command the parsed arguments name, or an empty text.
QString StartCommandOf(const QCommandLineParser& parser);

// Relative paths made absolute against the folder given; "." and ".." are
// taken out where that names the same file.
QStringList AbsolutePaths(const QStringList& paths, const QString& workingFolder);

}  // namespace kivra
