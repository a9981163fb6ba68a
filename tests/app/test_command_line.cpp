#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "test_support.h"
#include "version.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

class CommandLineTest : public test::TempDirTest {};

TEST_F(CommandLineTest, PathsAreMadeAbsoluteAgainstTheStartFolder) {
  fs::create_directories(dir_ / "work" / "sub");
  fs::create_directories(dir_ / "elsewhere" / "deep");
  fs::create_directory_symlink(dir_ / "elsewhere" / "deep", dir_ / "work" / "link");
  const QString root = QString::fromStdString(dir_.string());
  const QString work = root + "/work";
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
  for (const auto& c : cases)
    EXPECT_EQ(AbsolutePaths({c.given}, work), QStringList{c.absolute}) << c.given.toStdString();
  EXPECT_EQ(AbsolutePaths({"/", ".."}, "/"), QStringList({"/", "/"}));
}

// Neither needs a display: man pages are made from them at build time.
TEST_F(CommandLineTest, HelpAndVersionAnswerWithoutADisplay) {
  const struct {
    const char* option;
    QString start;
  } cases[] = {
      {"--help", "Usage: kivra [options] [FILES AND FOLDERS...]\n"},
      {"--version", QString("kivra ") + build::Version + "\n"},
  };
  for (const auto& c : cases) {
    QProcess kivra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    kivra.setProcessEnvironment(env);
    kivra.start(KIVRA_APP_PATH, {c.option});
    ASSERT_TRUE(kivra.waitForFinished(60000)) << c.option;
    const QString out = QString::fromUtf8(kivra.readAllStandardOutput());
    EXPECT_EQ(kivra.exitCode(), 0) << c.option << kivra.readAllStandardError().constData();
    EXPECT_TRUE(out.startsWith(c.start)) << out.toStdString();
  }
}

}  // namespace
}  // namespace kivra
