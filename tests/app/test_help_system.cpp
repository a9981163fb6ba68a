// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_system.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>

#include "app/main_window.h"
#include "app/process_list.h"
#include "app_test_support.h"
#include "scripted_message_ui.h"
#include "ui/whats_this_mode.h"

namespace kivra {
namespace {

using test::ScriptedMessageUi;
namespace fs = std::filesystem;

// Every help context number the program's windows and dialogs use.
const int ProgramContexts[] = {10,  40,  41,  42,  43,  50,  51,  60,  102, 103, 104,
                               105, 106, 107, 108, 109, 110, 111, 112, 113, 120, 121,
                               200, 201, 202, 203, 204, 205, 206, 300, 301, 302, 303};

// Points help at the shipped pages and swaps in an opener that records the file name of each page
// asked for and reports success, so no browser starts; the opener it replaces is kept so TearDown
// can restore it and one test can use it directly.
class HelpSystemTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    SetHelpFolder(KIVRA_HELP_DIR);
    previous_ = SetHelpOpener([this](const QUrl& page) {
      opened << page.fileName();
      return true;
    });
  }
  // The opener and folder go back first, so neither carries into later tests.
  void TearDown() override {
    SetHelpOpener(previous_);
    SetHelpFolder({});
    TempDirTest::TearDown();
  }
  static void Click(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }

  QStringList opened;
  HelpOpener previous_;
  ScriptedMessageUi ui;
};

// Every context must name a page that exists as a file; the contents page is checked on its own,
// as the page that unknown contexts and keywords lead to.
TEST_F(HelpSystemTest, EveryContextHasItsPage) {
  for (int context : ProgramContexts) {
    const QString page = HelpPageName(context);
    ASSERT_FALSE(page.isEmpty()) << context;
    EXPECT_TRUE(QFileInfo(QString(KIVRA_HELP_DIR) + "/" + page).isFile()) << context;
  }
  EXPECT_TRUE(QFileInfo(QString(KIVRA_HELP_DIR) + "/index.html").isFile());
}

TEST_F(HelpSystemTest, OpensPagesByContextKeywordAndContents) {
  EXPECT_TRUE(ShowHelpContext(103));
  EXPECT_TRUE(ShowHelpKeyword("109"));
  EXPECT_TRUE(ShowHelpKeyword("Batch manipulate images in the process list"));
  EXPECT_TRUE(ShowHelpContext(999));  // unknown: the contents
  // A number given as a keyword maps like the context it names; a title text and an unknown
  // context both lead to the contents.
  EXPECT_EQ(opened, QStringList({"make-thumb-pages.html", "batch-resize.html", "index.html",
                                 "index.html"}));
  // None of these successful openings shows a message.
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HelpSystemTest, MissingPageIsReportedAndNothingOpens) {
  // In a folder that does not exist the page is missing: one error naming the page is shown and
  // the opener is never called.
  SetHelpFolder(QString::fromStdString(Path("no-help-here")));
  EXPECT_FALSE(ShowHelpContext(10));
  EXPECT_TRUE(opened.isEmpty());
  const auto errors = ui.Texts(ScriptedMessageUi::Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("main-window.html"), std::string::npos);

  SetHelpFolder(KIVRA_HELP_DIR);
  // An opener that reports failure adds one more error, for the contents page too.
  SetHelpOpener([](const QUrl&) { return false; });
  EXPECT_FALSE(ShowHelpContents());
  EXPECT_EQ(ui.Texts(ScriptedMessageUi::Kind::Error).size(), 2u);
}

// xdg-open starts fine and fails later when nothing can show the page: that
// is told with the page's path, as a launcher that does not start is.
TEST_F(HelpSystemTest, ABrowserLauncherThatFailsLateIsReported) {
  SetHelpOpener(previous_);  // the program's own opener
  fs::create_directories(dir_ / "bin");
  const std::string launcher = Path("bin/xdg-open");
  // A launcher script that starts and exits at once with status 3; put first on PATH, it is found
  // before any other xdg-open.
  test::WriteFileBytes(launcher, "#!/bin/sh\nexit 3\n");
  fs::permissions(launcher, fs::perms::owner_all);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray(Path("bin").c_str()) + ":" + path);
  // The call itself succeeds because the launcher started; the failure arrives later as an error
  // message, which the wait below polls for.
  EXPECT_TRUE(ShowHelpContext(10));
  const bool told =
      QTest::qWaitFor([&] { return !ui.Texts(ScriptedMessageUi::Kind::Error).empty(); });
  // PATH is put back before the assertion, so a failed wait does not leave it changed for later
  // tests.
  qputenv("PATH", path);
  ASSERT_TRUE(told);
  EXPECT_EQ(ui.Texts(ScriptedMessageUi::Kind::Error)[0],
            "The help page " + std::string(KIVRA_HELP_DIR) +
                "/main-window.html could not be opened in a web browser.");
}

TEST_F(HelpSystemTest, F1OpensThePageOfTheFocusedControl) {
  THelperClass helper;
  TfrmKivraMain w;
  w.show();
  // F1 goes to the file list, whose page is the main window's.
  QTest::keyClick(w.lstFiles, Qt::Key_F1);
  EXPECT_EQ(opened, QStringList({"main-window.html"}));
}

TEST_F(HelpSystemTest, WhatsThisModeTakesTheNextClick) {
  TfrmKivraMain w;
  w.show();
  // One mode object serves the whole program, so each Start below begins from the state the last
  // step left.
  TWhatsThisMode& mode = TWhatsThisMode::Instance();

  mode.Start();
  EXPECT_TRUE(mode.Active());
  // Escape ends the mode without opening any page.
  QTest::keyClick(w.lstFiles, Qt::Key_Escape);
  EXPECT_FALSE(mode.Active());
  EXPECT_TRUE(opened.isEmpty());

  mode.Start();
  Click(w.lstFiles->viewport(), QPoint(20, 20));
  EXPECT_FALSE(mode.Active());
  EXPECT_EQ(opened, QStringList({"main-window.html"}));

  mode.Start();
  QWidget* addFiles = w.tbMain->widgetForAction(w.ActionAddFiles);
  // The click on the toolbar button opens the button's page instead of running its command.
  Click(addFiles, addFiles->rect().center());
  EXPECT_EQ(opened.last(), "add-files.html");
  EXPECT_EQ(w.lstFiles->FileCount(), 0);  // the command itself did not run

  // A menu title only opens its menu; the mode goes on to the item clicked there.
  mode.Start();
  QMenuBar* bar = w.menuBar();
  // The second entry of the menu bar, View.
  QAction* view = bar->actions().at(1);
  Click(bar, bar->actionGeometry(view).center());
  EXPECT_TRUE(mode.Active());
  QMenu* menu = view->menu();
  ASSERT_TRUE(menu->isVisible());
  Click(menu, menu->actionGeometry(w.ActionViewToolbar).center());
  EXPECT_FALSE(mode.Active());
  EXPECT_EQ(opened.last(), "toolbar.html");
  EXPECT_TRUE(w.ActionViewToolbar->isChecked());  // not toggled

  // A control without any context leaves without help.
  QWidget lonely;
  lonely.show();
  mode.Start();
  Click(&lonely, QPoint(2, 2));
  EXPECT_FALSE(mode.Active());
  // Still three pages: the click on the widget without a context opened none.
  EXPECT_EQ(opened.size(), 3);
}

}  // namespace
}  // namespace kivra
