// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/debug_log.h"

#include <QDateTime>

#include "core/file_helpers.h"
#include "core/library_messages.h"
#include "jobs/escaped_text.h"
#include "version.h"

namespace kivra {

// Builds the debug log's path in the state folder. A DebugLog writes a start line, then sends
// every library message to the bounded file with a timestamp. On destruction it clears the
// handler, because the handler's lambda captures this and must not outlive the object.
std::string DebugLogPath() { return AddTrailingBackslash(StateFolder()) + "kivra-debug.log"; }

DebugLog::DebugLog(const std::string& path, std::uintmax_t limit) : file_(path, limit) {
  Write(std::string(build::ProductName) + " " + build::Version + " started");
  SetLibraryMessageHandler([this](const std::string& library, const std::string& text) {
    Write(library + ": " + EscapeControlCharacters(text));
  });
}

DebugLog::~DebugLog() { SetLibraryMessageHandler({}); }

// Called one message at a time: the library messages take turns.
void DebugLog::Write(const std::string& what) {
  const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
  file_.Append(now.toStdString() + " " + what);
}

}  // namespace kivra
