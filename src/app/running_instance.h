// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One window per user takes the files of later starts: the first kivra
// listens on a local socket that only its user can reach, and a later
// `kivra FILE...` hands its files over and leaves.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalSocket;

namespace kivra {

// The socket in the user's runtime folder ($XDG_RUNTIME_DIR, else a private
// folder the toolkit makes for the user).
QString InstanceSocketPath();

enum class THandOver {
  Taken,     // the running window added the files
  NoWindow,  // nothing listens there
  NoAnswer,  // something listens but did not confirm
};

// Sends the paths, made absolute against this process's folder (the window
// refuses relative ones), and the command to start on them (empty for none)
// to the window listening at socketPath and waits for its confirmation.
THandOver HandOverFiles(const QString& socketPath, const QStringList& paths,
                        const QString& command = {}, int timeoutMs = 10000);

class TInstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit TInstanceServer(QObject* parent = nullptr);

  // Listens unless a live window already does; a socket left by a crashed
  // one is replaced, anything else at the path (a folder, a file) is left
  // alone. False when another window serves (ErrorString empty) or
  // listening failed (ErrorString says why).
  bool Listen(const QString& socketPath);
  QString ErrorString() const { return error_; }

 signals:
  // A later start handed these paths over, with the command to start on
  // them; they are confirmed once the receivers have returned.
  void FilesReceived(const QStringList& paths, const QString& command);

 private:
  void TakeConnection();
  void ReadRequest(QLocalSocket* socket);

  QLocalServer server_;
  QString error_;
};

}  // namespace kivra
