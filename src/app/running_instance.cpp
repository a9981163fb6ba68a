// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/running_instance.h"

#include <sys/stat.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

#include "app/command_line.h"
#include "version.h"

namespace kivra {

namespace {

constexpr quint32 RequestTag = 0x4b564632;  // "KVF2": paths, then the start command
constexpr char Confirmation = 1;
// Far more than any list of paths; a peer that sends more is cut off.
constexpr qint64 RequestLimit = 64 << 20;
constexpr int ProbeTimeoutMs = 1000;

}  // namespace

QString InstanceSocketPath() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + build::AppId +
         ".socket";
}

THandOver HandOverFiles(const QString& socketPath, const QStringList& paths, const QString& command,
                        int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(ProbeTimeoutMs)) return THandOver::NoWindow;
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << RequestTag << AbsolutePaths(paths, QDir::currentPath()) << command;
  socket.write(request);
  char answer = 0;
  while (socket.bytesAvailable() == 0)
    if (!socket.waitForReadyRead(timeoutMs)) return THandOver::NoAnswer;
  socket.getChar(&answer);
  return answer == Confirmation ? THandOver::Taken : THandOver::NoAnswer;
}

TInstanceServer::TInstanceServer(QObject* parent) : QObject(parent) {
  // Only this user may hand files over (the socket's mode is 0700).
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &TInstanceServer::TakeConnection);
}

bool TInstanceServer::Listen(const QString& socketPath) {
  error_.clear();
  QLocalSocket probe;
  probe.connectToServer(socketPath);
  if (probe.waitForConnected(ProbeTimeoutMs)) return false;
  // Nobody answers: a socket there was left by a window that crashed; what
  // is not a socket is not ours to remove.
  struct stat st {};
  if (::lstat(QFile::encodeName(socketPath).constData(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error_ = QStringLiteral("%1 is in the way of the window's socket").arg(socketPath);
      return false;
    }
    QLocalServer::removeServer(socketPath);
  }
  if (server_.listen(socketPath)) return true;
  error_ = QStringLiteral("cannot listen at %1: %2").arg(socketPath, server_.errorString());
  return false;
}

void TInstanceServer::TakeConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
  }
}

void TInstanceServer::ReadRequest(QLocalSocket* socket) {
  if (socket->bytesAvailable() > RequestLimit) return socket->abort();
  QDataStream in(socket);
  in.setVersion(QDataStream::Qt_6_0);
  in.startTransaction();
  quint32 tag = 0;
  in >> tag;
  if (in.status() == QDataStream::Ok && tag != RequestTag) return socket->abort();
  QStringList paths;
  QString command;
  in >> paths >> command;
  if (!in.commitTransaction()) {
    if (in.status() == QDataStream::ReadPastEnd) return;  // the rest is on its way
    return socket->abort();
  }
  // Relative paths would be read against this window's folder, not the sender's.
  for (const QString& path : paths)
    if (QDir::isRelativePath(path)) return socket->abort();
  emit FilesReceived(paths, command);
  socket->putChar(Confirmation);
  socket->flush();
}

}  // namespace kivra
