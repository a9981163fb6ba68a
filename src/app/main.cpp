// SPDX-License-Identifier: GPL-3.0-or-later
// Kivra's desktop program: answers --help, --version and usage errors on the
// terminal, hands its files (and the command to start on them) to a window
// already running for this user, or else starts
// the image library (and with --debug-log the debug log), makes sure the
// profile files exist, and runs the main window until it closes.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/command_line_files.h"
#include "app/debug_log.h"
#include "app/main_window.h"
#include "app/running_instance.h"
#include "core/image_library.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "profiles/profile_object.h"
#include "ui/help_system.h"
#include "ui/looks.h"
#include "ui/message_boxes.h"
#include "version.h"
#include "web/web_profiles.h"

int main(int argc, char** argv) {
  if (const std::optional<int> answered = kivra::AnswerWithoutWindow(argc, argv)) return *answered;
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(kivra::build::Version);
  // The desktop matches the window to its entry by this one id: the window
  // class on X11 is the application name, Wayland takes the desktop file name.
  QApplication::setApplicationName(kivra::build::AppId);
  QGuiApplication::setDesktopFileName(kivra::build::AppId);
  kivra::InstallTranslations();
  QCommandLineParser parser;
  kivra::DescribeCommandLine(parser);
  parser.process(app);
  const QStringList paths = kivra::AbsolutePaths(parser.positionalArguments(), QDir::currentPath());
  const QString command = kivra::StartCommandOf(parser);

  // Told here, in the terminal of this start, whichever window takes the files.
  kivra::ImageLibraryScope library;
  for (const QString& path : paths)
    if (const std::string refusal = kivra::RefusalOf(path); !refusal.empty())
      std::fprintf(stderr, "kivra: %s\n", refusal.c_str());

  const QString socketPath = kivra::InstanceSocketPath();
  if (!paths.isEmpty()) {
    const kivra::THandOver handOver = kivra::HandOverFiles(socketPath, paths, command);
    if (handOver == kivra::THandOver::Taken) return 0;
    if (handOver == kivra::THandOver::NoAnswer) {
      std::fprintf(stderr, "kivra: the Kivra window already running did not take the files\n");
      return 1;
    }
  }

  std::optional<kivra::DebugLog> debugLog;
  if (parser.isSet(QString(kivra::DebugLogOption).mid(2))) debugLog.emplace(kivra::DebugLogPath());

  kivra::QtMessageUi messages;
  kivra::SetMessageUi(&messages);
  kivra::THelperClass helper;

  kivra::EnsureProfilesFile();
  kivra::CreateDefaultWebProfiles();

  kivra::RememberNativeLook();
  int result = 0;
  {
    kivra::TfrmKivraMain window;
    // A window already running keeps serving; this one then takes no files.
    kivra::TInstanceServer server;
    QObject::connect(&server, &kivra::TInstanceServer::FilesReceived, &window,
                     [&window](const QStringList& received, const QString& startCommand) {
                       window.AddCommandLineFiles(received);
                       window.BringToFront();
                       window.StartCommandLater(startCommand);
                     });
    if (!server.Listen(socketPath) && !server.ErrorString().isEmpty())
      std::fprintf(stderr, "kivra: %s; a later start opens a window of its own\n",
                   qPrintable(server.ErrorString()));
    window.show();
    window.AddCommandLineFiles(paths);
    window.StartCommandLater(command);
    result = QApplication::exec();
  }
  kivra::SetMessageUi(nullptr);
  return result;
}
