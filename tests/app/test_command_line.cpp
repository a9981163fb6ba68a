// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "test_support.h"
#include "version.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

// Each test works in the fixture's own folder dir_.
class CommandLineTest : public test::TempDirTest {};

TEST_F(CommandLineTest, PathsAreMadeAbsoluteAgainstTheStartFolder) {
  fs::create_directories(dir_ / "work" / "sub");
  fs::create_directories(dir_ / "elsewhere" / "deep");
  // work/link leads to elsewhere/deep, so the case through the link shows whether .. is folded as
  // text or kept.
  fs::create_directory_symlink(dir_ / "elsewhere" / "deep", dir_ / "work" / "link");
  const QString root = QString::fromStdString(dir_.string());
  const QString work = root + "/work";
  // Each case pairs an argument with the absolute path expected when starting in work.
  const struct {
    QString given;
    QString absolute;
  } cases[] = {
      {"a.jpg", work + "/a.jpg"},
      {"./sub/../b.jpg", work + "/b.jpg"},
      {"../x.jpg", root + "/x.jpg"},
      {"sub/", work + "/sub/"},
      {"/abs//./c.jpg", "/abs/c.jpg"},
      // Through the link, .. is the link's parent folder, not work.
      {"link/../deep", work + "/link/../deep"},
  };
  // Paths are checked one at a time, and the streamed argument names the failing case.
  for (const auto& c : cases)
    EXPECT_EQ(AbsolutePaths({c.given}, work), QStringList{c.absolute}) << c.given.toStdString();
  // From the root, ".." stays "/" and "/" is unchanged.
  EXPECT_EQ(AbsolutePaths({"/", ".."}, "/"), QStringList({"/", "/"}));
}

// None needs a display: man pages are made from help and version at build
// time, and a usage error is told before the window's toolkit would abort
// for want of one. The toolkit's own options are no usage error.
TEST_F(CommandLineTest, HelpVersionAndUsageErrorsAnswerWithoutADisplay) {
  // status is the exit code expected; out and err are expected prefixes, and an empty one is not
  // checked.
  const struct {
    QStringList arguments;
    int status;
    QString out;
    QString err;
  } cases[] = {
      {{"--help"}, 0, "Usage: kivra [options] [FILES AND FOLDERS...]\n", ""},
      {{"--version"}, 0, QString("kivra ") + build::Version + "\n", ""},
      {{"-style", "fusion", "-reverse", "--platform=xcb", "--version"},
       0,
       QString("kivra ") + build::Version + "\n",
       ""},
      {{"--bogus"}, 2, "", "kivra: Unknown option 'bogus'.\nTry 'kivra --help'"},
      {{"--thumb-pages", "--batch-convert", "a.jpg"},
       2,
       "",
       "kivra: give one of --thumb-pages, --web-gallery, --batch-convert\n"},
  };
  // Each case starts the built program as a separate process.
  for (const auto& c : cases) {
    const std::string name = c.arguments.join(' ').toStdString();
    QProcess kivra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With every display variable removed, a run that reached the toolkit would abort, so a
    // correct answer proves it came first.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(var);
    kivra.setProcessEnvironment(env);
    kivra.start(KIVRA_APP_PATH, c.arguments);
    // A hang fails here after 60 seconds and stops the test.
    ASSERT_TRUE(kivra.waitForFinished(60000)) << name;
    const QString out = QString::fromUtf8(kivra.readAllStandardOutput());
    const QString err = QString::fromUtf8(kivra.readAllStandardError());
    EXPECT_EQ(kivra.exitStatus(), QProcess::NormalExit) << name;
    EXPECT_EQ(kivra.exitCode(), c.status) << name << " " << err.toStdString();
    // A prefix match leaves the rest of the help text and of the error hint unchecked.
    EXPECT_TRUE(c.out.isEmpty() || out.startsWith(c.out)) << name << ": " << out.toStdString();
    EXPECT_TRUE(c.err.isEmpty() || err.startsWith(c.err)) << name << ": " << err.toStdString();
  }
}

}  // namespace
}  // namespace kivra
