// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli interrupted while a picture hangs behind the decoder wall: the
// first Ctrl+C stops the job after the file in work, the second ends the
// program at once; neither leaves a helper running or a temporary file.

#include <gtest/gtest.h>

#include <FreeImage.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli.h"
#include "core/atomic_file.h"
#include "core/fi_bitmap.h"
#include "test_support.h"

namespace kivra::cli {
namespace {

namespace fs = std::filesystem;

// Decodes for as long as its CPU limit lets it.
const QString HangingPicture =
    QStringLiteral(KIVRA_PICTURE_REGRESSIONS) + "/xbm-30000-squared-in-303-bytes.xbm";

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  char state = '?';
  std::string name;
};

std::vector<ProcessEntry> ProcessTable() {
  std::vector<ProcessEntry> table;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::ifstream file(entry.path() / "stat");
    std::string line;
    if (!std::getline(file, line)) continue;
    // pid (name) state parent ...; the name may hold spaces and brackets.
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    ProcessEntry process;
    process.pid = std::stoi(line.substr(0, open));
    process.name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    rest >> process.state >> process.parent;
    table.push_back(process);
  }
  return table;
}

// The decoder helpers whose parent is parent and that still run (not ended
// and waiting to be reaped).
std::vector<pid_t> RunningHelpersOf(pid_t parent) {
  std::vector<pid_t> helpers;
  for (const ProcessEntry& process : ProcessTable())
    if (process.parent == parent && process.name == "kivra-decoder" && process.state != 'Z')
      helpers.push_back(process.pid);
  return helpers;
}

bool SigintPending(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("ShdPnd:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) & 2) != 0;
  return false;
}

// Waits, within a generous bound, for what the program shows of itself.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > bound) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(std::string(TempFilePrefix), 0) == 0)
      names.push_back(entry.path().filename().string());
  return names;
}

// The helpers a program leaves behind when it ends come to this process,
// which takes in the orphans below it, and are ended and reaped here.
class KivraCliInterrupt : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  }
  void TearDown() override {
    for (const ProcessEntry& process : ProcessTable())
      if (process.parent == getpid() && process.name == "kivra-decoder") {
        kill(process.pid, SIGKILL);
        waitpid(process.pid, nullptr, 0);
      }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    TempDirTest::TearDown();
  }

  void WritePicture(const std::string& name) {
    FiBitmap bitmap(FreeImage_Allocate(8, 6, 24));
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap.get(), Path(name).c_str(), 0)) << name;
  }

  // Starts the program and waits until its helper decodes the hanging picture.
  void StartBusy(QProcess& p, const QStringList& args) {
    p.start(QStringLiteral(KIVRA_CLI_PATH), args);
    ASSERT_TRUE(p.waitForStarted(60000));
    pid_ = pid_t(p.processId());
    ASSERT_TRUE(WaitUntil([&] { return !RunningHelpersOf(pid_).empty(); }));
  }

  pid_t pid_ = 0;
};

// The first Ctrl+C: the helper is killed, the job ends as aborted and the
// next file is not started.
TEST_F(KivraCliInterrupt, CtrlCStopsTheJobWhileAPictureDecodes) {
  QProcess p;
  StartBusy(p, {"convert", "-f", "png", "-o", QString::fromStdString(Path("out")), HangingPicture,
                HangingPicture});
  kill(pid_, SIGINT);
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), ExitJobFailed);
  const std::string out = p.readAllStandardOutput().toStdString();
  EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(p.readAllStandardError().toStdString().find("aborted"), std::string::npos);
  EXPECT_EQ(RunningHelpersOf(getpid()), std::vector<pid_t>{});
  EXPECT_EQ(TemporaryFilesIn(Path("out")), std::vector<std::string>{});
}

// The second Ctrl+C, while the first still waits for the helper: the program
// ends at once with 130, kills its helper and takes its temporary files (the
// document being written) with it.
TEST_F(KivraCliInterrupt, SecondCtrlCEndsTheProgramAtOnce) {
  WritePicture("first.png");
  WritePicture("last.png");
  fs::create_directories(Path("out"));
  QProcess p;
  StartBusy(p, {"thumbs", "-f", "pdf", "-o", QString::fromStdString(Path("out/sheet")),
                QString::fromStdString(Path("first.png")), HangingPicture,
                QString::fromStdString(Path("last.png"))});
  ASSERT_NE(TemporaryFilesIn(Path("out")), std::vector<std::string>{});
  kill(pid_, SIGINT);
  // Two signals sent before the first is taken would count as one.
  ASSERT_TRUE(WaitUntil([&] { return !SigintPending(pid_); }));
  kill(pid_, SIGINT);
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 128 + SIGINT);
  EXPECT_EQ(RunningHelpersOf(getpid()), std::vector<pid_t>{});
  EXPECT_EQ(TemporaryFilesIn(Path("out")), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(Path("out/sheet.pdf")));
}

}  // namespace
}  // namespace kivra::cli
