// Kivra's desktop program: starts the image library (and with --debug-log the
// debug log), makes sure the profile files exist, and runs the main window
// until it closes.

#include <QApplication>
#include <optional>

#include "app/debug_log.h"
#include "app/main_window.h"
#include "core/image_library.h"
#include "core/messages.h"
#include "profiles/profile_object.h"
#include "ui/help_system.h"
#include "ui/looks.h"
#include "ui/message_boxes.h"
#include "version.h"
#include "web/web_profiles.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(kivra::build::Version);
  QGuiApplication::setDesktopFileName("kivra");
  std::optional<kivra::DebugLog> debugLog;
  if (QApplication::arguments().contains(kivra::DebugLogOption))
    debugLog.emplace(kivra::DebugLogPath());
  kivra::ImageLibraryScope library;

  kivra::QtMessageUi messages;
  kivra::SetMessageUi(&messages);
  kivra::THelperClass helper;

  kivra::EnsureProfilesFile();
  kivra::CreateDefaultWebProfiles();

  kivra::RememberNativeLook();
  int result = 0;
  {
    kivra::TfrmKivraMain window;
    window.show();
    result = QApplication::exec();
  }
  kivra::SetMessageUi(nullptr);
  return result;
}
