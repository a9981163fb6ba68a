// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/running_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "test_support.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

class RunningInstanceTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directory(dir_ / "runtime");
    fs::permissions(dir_ / "runtime", fs::perms::owner_all);
    socketPath_ = QString::fromStdString(Path("runtime/org.kivra.Kivra.socket"));
  }

  // Runs the blocking client on a thread of its own while this thread serves.
  THandOver HandOverFromThread(const QStringList& paths) {
    THandOver result = THandOver::NoAnswer;
    std::unique_ptr<QThread> thread(
        QThread::create([&] { result = HandOverFiles(socketPath_, paths); }));
    RunUntil(thread.get(), &QThread::finished, [&] { thread->start(); });
    return result;
  }

  // Starts the program with the arguments in the folder given and serves
  // until it ends; its exit status.
  int RunKivra(const QStringList& arguments, const QString& folder) {
    QProcess kivra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(Path("runtime")));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    kivra.setProcessEnvironment(env);
    kivra.setWorkingDirectory(folder);
    RunUntil(&kivra, &QProcess::finished, [&] { kivra.start(KIVRA_APP_PATH, arguments); });
    lastErrors_ = QString::fromLocal8Bit(kivra.readAllStandardError());
    return kivra.exitStatus() == QProcess::NormalExit ? kivra.exitCode() : -1;
  }

  template <typename Sender, typename Signal>
  static void RunUntil(Sender* sender, Signal signal, const std::function<void()>& start) {
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    // Only a guard against a hang, never reached when things work.
    QTimer::singleShot(60000, &loop, [&] {
      ADD_FAILURE() << "no end in sight";
      loop.quit();
    });
    start();
    loop.exec();
  }

  // A socket file nobody listens on, as a window that crashed leaves it.
  void LeaveStaleSocket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath_.toLocal8Bit().constData(),
                 sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(socketPath_.toStdString()));
  }

  QString socketPath_;
  QString lastErrors_;  // what the last RunKivra wrote on stderr
};

TEST_F(RunningInstanceTest, LaterStartHandsItsFilesOverAsAbsolutePathsAndEndsWell) {
  TInstanceServer server;
  ASSERT_TRUE(server.Listen(socketPath_));
  QList<QStringList> received;
  QStringList commands;
  QObject::connect(&server, &TInstanceServer::FilesReceived,
                   [&](const QStringList& paths, const QString& command) {
                     received << paths;
                     commands << command;
                   });
  fs::create_directories(dir_ / "work" / "sub");
  const QString work = QString::fromStdString(Path("work"));

  EXPECT_EQ(RunKivra({"a.jpg", "./sub", "../work/b c.jpg", "/elsewhere/d.heic"}, work), 0);
  // A desktop action's start: the command goes over with the files.
  EXPECT_EQ(RunKivra({"--web-gallery", "e.jpg"}, work), 0);

  ASSERT_EQ(received.size(), 2);
  EXPECT_EQ(received[0],
            QStringList({work + "/a.jpg", work + "/sub", work + "/b c.jpg", "/elsewhere/d.heic"}));
  EXPECT_EQ(received[1], QStringList({work + "/e.jpg"}));
  EXPECT_EQ(commands, QStringList({"", "web-gallery"}));
}

// The terminal of the start says what will not be added, whichever window
// takes the files; the window's status bar says it too.
TEST_F(RunningInstanceTest, ALaterStartTellsWhichFilesAddNothing) {
  TInstanceServer server;
  ASSERT_TRUE(server.Listen(socketPath_));
  fs::create_directories(dir_ / "work");
  test::WriteFileBytes(Path("work/notes.txt"), "text");
  const QString work = QString::fromStdString(Path("work"));
  EXPECT_EQ(RunKivra({"missing.jpg", "notes.txt"}, work), 0);
  EXPECT_TRUE(lastErrors_.contains(work + "/missing.jpg was not added: there is no such file"))
      << lastErrors_.toStdString();
  EXPECT_TRUE(lastErrors_.contains(work + "/notes.txt was not added: it is not a picture"))
      << lastErrors_.toStdString();
}

TEST_F(RunningInstanceTest, OnlyTheUserCanReachTheSocket) {
  TInstanceServer server;
  ASSERT_TRUE(server.Listen(socketPath_));
  struct stat status {};
  ASSERT_EQ(::stat(socketPath_.toLocal8Bit().constData(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_uid, ::getuid());
  EXPECT_EQ(status.st_mode & 077, 0u);
}

TEST_F(RunningInstanceTest, SocketLeftByACrashIsReplaced) {
  LeaveStaleSocket();
  EXPECT_EQ(HandOverFiles(socketPath_, {"/a.jpg"}), THandOver::NoWindow);

  TInstanceServer server;
  ASSERT_TRUE(server.Listen(socketPath_));
  QStringList received;
  QObject::connect(&server, &TInstanceServer::FilesReceived,
                   [&](const QStringList& paths) { received = paths; });
  EXPECT_EQ(HandOverFromThread({"/a.jpg"}), THandOver::Taken);
  EXPECT_EQ(received, QStringList({"/a.jpg"}));
}

TEST_F(RunningInstanceTest, SecondWindowLeavesTheSocketToTheFirst) {
  TInstanceServer first;
  ASSERT_TRUE(first.Listen(socketPath_));
  TInstanceServer second;
  EXPECT_FALSE(second.Listen(socketPath_));
  int firstReceived = 0;
  QObject::connect(&first, &TInstanceServer::FilesReceived, [&] { ++firstReceived; });
  EXPECT_EQ(HandOverFromThread({"/a.jpg"}), THandOver::Taken);
  EXPECT_EQ(firstReceived, 1);
}

// Paths are read against the sender's folder, never the window's: the
// sender resolves them, and a request with a relative one is refused whole.
TEST_F(RunningInstanceTest, SenderResolvesRelativePathsAndTheWindowRefusesThem) {
  TInstanceServer server;
  ASSERT_TRUE(server.Listen(socketPath_));
  QList<QStringList> received;
  QObject::connect(&server, &TInstanceServer::FilesReceived,
                   [&](const QStringList& paths) { received << paths; });
  EXPECT_EQ(HandOverFromThread({"rel.jpg", "/abs.jpg"}), THandOver::Taken);
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0], QStringList({QDir::currentPath() + "/rel.jpg", "/abs.jpg"}));

  // A peer that sends them as they are, as an older or foreign sender would.
  QByteArray answer = "none";
  std::unique_ptr<QThread> thread(QThread::create([&] {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(10000)) return;
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x4b564631) << QStringList({"/abs.jpg", "rel.jpg"});
    socket.write(request);
    socket.waitForDisconnected(10000);
    answer = socket.readAll();
  }));
  RunUntil(thread.get(), &QThread::finished, [&] { thread->start(); });
  EXPECT_EQ(answer, QByteArray());
  EXPECT_EQ(received.size(), 1);
}

// What is in the way and is not a socket left by a crash is not ours: it
// stays, and the window says why later starts cannot reach it.
TEST_F(RunningInstanceTest, AFolderOrFileAtTheSocketPathIsReportedAndKept) {
  for (const bool folder : {true, false}) {
    if (folder)
      fs::create_directory(socketPath_.toStdString());
    else
      test::WriteFileBytes(socketPath_.toStdString(), "mine");
    TInstanceServer server;
    EXPECT_FALSE(server.Listen(socketPath_));
    EXPECT_EQ(server.ErrorString(), socketPath_ + " is in the way of the window's socket");
    EXPECT_EQ(fs::is_directory(socketPath_.toStdString()), folder);
    if (!folder) {
      EXPECT_EQ(test::ReadFileBytes(socketPath_.toStdString()), "mine");
    }
    fs::remove(socketPath_.toStdString());
  }
}

TEST_F(RunningInstanceTest, NothingListeningMeansNoWindow) {
  EXPECT_EQ(HandOverFiles(socketPath_, {"/a.jpg"}), THandOver::NoWindow);
}

}  // namespace
}  // namespace kivra
