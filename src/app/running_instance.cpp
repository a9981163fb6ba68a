// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/running_instance.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QStandardPaths>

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
  out << RequestTag << paths << command;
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
  QLocalSocket probe;
  probe.connectToServer(socketPath);
  if (probe.waitForConnected(ProbeTimeoutMs)) return false;
  // Nobody answers: what is there was left by a window that crashed.
  QLocalServer::removeServer(socketPath);
  return server_.listen(socketPath);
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
  emit FilesReceived(paths, command);
  socket->putChar(Confirmation);
  socket->flush();
}

}  // namespace kivra
