// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/browser_launch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace kivra {

bool OpenOnDesktop(const QUrl& page, std::function<void()> onFailure) {
  const QString launcher = QStandardPaths::findExecutable("xdg-open");
  if (launcher.isEmpty()) return QDesktopServices::openUrl(page);
  // No parent: a launcher still waiting for its browser when the program
  // ends is left running, not killed with the browser under it.
  auto* process = new QProcess;
  auto failed = std::make_shared<std::function<void()>>(std::move(onFailure));
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed](int code, QProcess::ExitStatus status) {
                     if ((status != QProcess::NormalExit || code != 0) && *failed) (*failed)();
                     process->deleteLater();
                   });
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(launcher, {page.toString(QUrl::FullyEncoded)});
  if (process->waitForStarted()) return true;
  delete process;
  return false;
}

}  // namespace kivra
