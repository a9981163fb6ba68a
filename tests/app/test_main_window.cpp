// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <filesystem>

#include "app/process_list.h"
#include "app_test_support.h"
#include "cli/cli.h"
#include "core/xml_ini_file.h"
#include "profiles/profile_object.h"
#include "scripted_message_ui.h"
#include "version.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;
using test::ScriptedFileDialogs;
using test::ScriptedMessageUi;

// Each test works in a temporary folder with scripted message boxes and file dialogs, which record
// what is shown or offered and answer from a prepared list; TearDown puts back the standard look,
// which several tests change for the whole application.
class MainWindowTest : public test::TempDirTest {
 protected:
  void TearDown() override {
    ApplyLook(TLookAndFeel::Standard);
    TempDirTest::TearDown();
  }

  // Returns the full path, so a test can hand it to the window or to a dialog answer.
  std::string Picture(const std::string& name, std::uint64_t size = 0) {
    const std::string path = Path(name);
    test::MakePicture(path, size);
    return path;
  }
  static QString Q(const std::string& s) { return QString::fromStdString(s); }
  static std::string Setting(const char* key) {
    return OpenSettings()->ReadString("frmKivraMain", key, "<none>");
  }
  // Sends a drag enter and then a drop at the target's centre, as a user's drag would; if the
  // enter is refused, ASSERT leaves the helper before the drop is sent.
  static void Drop(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(target.width() / 2, target.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
  }
  // The first column of every top-level row, in the order the list shows them.
  static QStringList FileColumn(const TfrmKivraMain& w) {
    QStringList names;
    for (int row = 0; row < w.lstFiles->topLevelItemCount(); ++row)
      names << w.lstFiles->topLevelItem(row)->text(0);
    return names;
  }

  ScriptedMessageUi ui;
  ScriptedFileDialogs dialogs;
};

TEST_F(MainWindowTest, CaptionMenusAndStatusBarAtFirstStart) {
  TfrmKivraMain w;
  EXPECT_EQ(w.windowTitle(), build::ProductName);
  EXPECT_EQ(w.pnlProfile->text(), "Default");
  // Totals read "=count Files (size K)", with zeros for an empty list.
  EXPECT_EQ(w.pnlTotals->text(), "=0 Files (0 K)");
  EXPECT_EQ(w.Look(), TLookAndFeel::Standard);
  EXPECT_TRUE(w.ActionViewStatusBar->isChecked());
  EXPECT_TRUE(w.ActionViewToolbar->isChecked());
  EXPECT_EQ(w.tbMain->iconSize(), QSize(48, 48));
  EXPECT_EQ(w.ActionKvSave->text(), "Make thumb page&s");
  EXPECT_EQ(w.ActionKvSave->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(w.ActionKvSave->statusTip(), "Produce thumbail image(s) from process list");
  EXPECT_EQ(w.ActionBatchResize->shortcut(), QKeySequence("Ctrl+Alt+Z"));
  // The batch button's menu holds four commands.
  EXPECT_EQ(w.ActionBatch->menu()->actions().size(), 4);

  QStringList menus;
  for (QAction* a : w.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, QStringList({"&File", "&View", "&Edit", "&Options", "&Help"}));
  QStringList toolbar;
  // Separators are written as "|", so their places are checked along with the buttons.
  for (QAction* a : w.tbMain->actions()) toolbar << (a->isSeparator() ? "|" : a->objectName());
  EXPECT_EQ(toolbar,
            QStringList({"ActionAddFiles", "ActionKvSave", "ActionMakeWebGallery", "ActionBatch",
                         "|", "ActionRemoveItem", "ActionClearAll", "|", "ActionProfiles", "|",
                         "ActionPreview", "mnuWhatsThis", "|", "mnuHelp"}));
}

TEST_F(MainWindowTest, EnablingOfEveryCommand) {
  TfrmKivraMain w;
  // Commands enabled in every state of the list.
  const QList<QAction*> always = {w.ActionFile,          w.ActionAddFiles,    w.ActionExit,
                                  w.ActionViewStatusBar, w.ActionViewToolbar, w.ActionExamples,
                                  w.ActionProfiles,      w.ActionAbout};
  // Commands that need at least one file in the list.
  const QList<QAction*> whenFilled = {
      w.ActionKvSave,       w.ActionMakeWebGallery, w.ActionBatch,
      w.ActionBatchConvert, w.ActionBatchRotate,    w.ActionBatchFlip,
      w.ActionBatchResize,  w.ActionPreview,        w.ActionClearAll};

  struct State {
    const char* name;
    bool filled;
    bool selected;
  };
  // The states run in this order on one window, each building on the last: the picture is added on
  // entering "filled" and selected in the third state.
  for (const State& s : {State{"empty", false, false}, State{"filled", true, false},
                         State{"filled and selected", true, true}}) {
    SCOPED_TRACE(s.name);
    if (s.filled && w.lstFiles->FileCount() == 0) w.AddDroppedFiles({Q(Picture("a.png"))});
    if (s.selected) w.lstFiles->topLevelItem(0)->setSelected(true);
    for (QAction* a : always) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction* a : whenFilled)
      EXPECT_EQ(a->isEnabled(), s.filled) << a->objectName().toStdString();
    // Remove needs a selection, not only files.
    EXPECT_EQ(w.ActionRemoveItem->isEnabled(), s.selected);
  }
  // Removing the only, selected item brings the window back to the empty state, totals included.
  w.ActionRemoveItem->trigger();
  EXPECT_EQ(w.lstFiles->FileCount(), 0);
  EXPECT_FALSE(w.ActionKvSave->isEnabled());
  EXPECT_EQ(w.pnlTotals->text(), "=0 Files (0 K)");
}

TEST_F(MainWindowTest, AddFilesDialogRemembersFolderAndFilter) {
  fs::create_directories(Path("pics"));
  const std::string a = Picture("pics/a.png", 512), b = Picture("pics/b.png", 1024);
  test::WriteFileBytes(Path("pics/readme.txt"), "text");
  TfrmKivraMain w;
  // The dialog returns three files, one of them text, and filter index 3.
  dialogs.answers = {{true, {Q(a), Q(Path("pics/readme.txt")), Q(b)}, 3}};
  w.ActionAddFiles->trigger();
  ASSERT_EQ(dialogs.offers.size(), 1u);
  EXPECT_EQ(dialogs.offers[0].startFolder, "");
  EXPECT_TRUE(dialogs.offers[0].filters.value(0).startsWith("All image files"));
  // The text file is left out of the list.
  EXPECT_EQ(FileColumn(w), QStringList({"a.png", "b.png"}));
  EXPECT_EQ(w.pnlTotals->text(), "=2 Files (2 K)");
  // The chosen files' folder is stored with a trailing slash, and the filter index as it was
  // given.
  EXPECT_EQ(Setting("OpenDialog"), Path("pics") + "/");
  EXPECT_EQ(Setting("OpenDialog.Index"), "3");

  // A second dialog, cancelled, starts in the stored folder with the stored filter and adds
  // nothing.
  dialogs.answers = {ScriptedFileDialogs::Answer{false, {}, 1}};
  w.ActionAddFiles->trigger();
  EXPECT_EQ(dialogs.offers[1].startFolder, Q(Path("pics") + "/"));
  EXPECT_EQ(dialogs.offers[1].filterIndex, 3);
  EXPECT_EQ(w.lstFiles->FileCount(), 2);
}

TEST_F(MainWindowTest, DroppedFilesAreSortedWithoutCaseAndAddedOnceWithoutFoldersOrOtherFiles) {
  fs::create_directories(Path("drop/sub"));
  Picture("drop/b.png");
  Picture("drop/A.png");
  Picture("drop/pic.png");
  Picture("drop/PIC.png");
  Picture("drop/sub/inside.png");
  test::WriteFileBytes(Path("drop/notes.txt"), "text");
  TfrmKivraMain w;
  w.show();
  QList<QUrl> urls;
  // pic.png and PIC.png are two files here; b.png dropped twice is one.
  for (const char* name : {"b.png", "sub", "pic.png", "A.png", "notes.txt", "PIC.png", "b.png"})
    urls << QUrl::fromLocalFile(Q(Path("drop/") + name));
  Drop(w, urls);
  // Sorted without case, A before b; the folder, the text file and the second b.png are left out,
  // and of the two names equal without case the upper-case one comes first.
  EXPECT_EQ(FileColumn(w), QStringList({"A.png", "b.png", "PIC.png", "pic.png"}));
  // The dropped files' folder is stored as for the add dialog.
  EXPECT_EQ(Setting("OpenDialog"), Path("drop") + "/");
  EXPECT_TRUE(w.ActionKvSave->isEnabled());

  // A drop of nothing readable still remembers its folder.
  Drop(w, {QUrl::fromLocalFile(Q(Path("drop/sub")))});
  // Nothing is added, and the stored folder stays drop/, the folder that holds the dropped item.
  EXPECT_EQ(w.lstFiles->FileCount(), 4);
  EXPECT_EQ(Setting("OpenDialog"), Path("drop") + "/");
}

// A drag source that honours a Move would delete the originals: drops are
// taken as copies, and refused when a copy is not on offer.
TEST_F(MainWindowTest, DropsAreAcceptedAsCopiesEvenWhenAMoveIsProposed) {
  TfrmKivraMain w;
  w.show();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Q(Picture("moved.png")))});
  const QPoint at(w.width() / 2, w.height() / 2);
  // Shift proposes a move.
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::ShiftModifier);
  // The assertion makes sure a move really is proposed before the window is tried against it.
  ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
  QApplication::sendEvent(&w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  // The window sets the action to copy instead of taking the proposal.
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(&w, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_EQ(w.lstFiles->FileCount(), 1);

  // With only a move on offer the drop is refused and the list stays as it was.
  QDropEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &moveOnly);
  EXPECT_FALSE(moveOnly.isAccepted());
  EXPECT_EQ(w.lstFiles->FileCount(), 1);
}

TEST_F(MainWindowTest, CommandLineAddsFilesInTheirOrderAndFoldersInNaturalOrder) {
  fs::create_directories(Path("pics/sub"));
  Picture("pics/q10.png");
  Picture("pics/Q9.png");
  Picture("pics/sub/inside.png");
  Picture("lone.png");
  test::WriteFileBytes(Path("pics/notes.txt"), "text");
  TfrmKivraMain w;
  w.show();
  // Files keep the order given; the folder adds its pictures in natural order without case, so Q9
  // comes before q10, and leaves out its sub-folder and text file; the missing path is skipped.
  w.AddCommandLineFiles({Q(Path("lone.png")), Q(Path("pics")), Q(Path("missing.png"))});
  EXPECT_EQ(FileColumn(w), QStringList({"lone.png", "Q9.png", "q10.png"}));
  // Not without a word: the status bar names what was left out.
  EXPECT_EQ(w.pnlHint->text().toStdString(),
            Path("missing.png") + " was not added: there is no such file or folder");
  // Three failures: the hint names the first and counts the rest, the text file among them.
  w.AddCommandLineFiles({Q(Path("gone1.png")), Q(Path("pics/notes.txt")), Q(Path("gone2.png"))});
  EXPECT_EQ(
      w.pnlHint->text().toStdString(),
      Path("gone1.png") + " was not added: there is no such file or folder (and 2 more not added)");
  // Still three files, since none of the second call's paths was added.
  EXPECT_EQ(w.pnlTotals->text().left(8), "=3 Files");
  EXPECT_TRUE(w.ActionKvSave->isEnabled());
  // What a later start hands over comes after what is there.
  w.AddCommandLineFiles({Q(Path("pics/sub/inside.png"))});
  EXPECT_EQ(FileColumn(w).last(), "inside.png");
}

TEST_F(MainWindowTest, SettingsComeBackAfterARestart) {
  {
    TfrmKivraMain w;
    w.show();
    w.setGeometry(120, 90, 700, 500);
    const int widths[] = {150, 140, 60, 130, 90};
    for (int c = 0; c < 5; ++c) w.lstFiles->setColumnWidth(c, widths[c]);
    // The fourth look entry is Office11, as the check below confirms.
    w.mnuLooks[3]->trigger();
    w.ActionViewStatusBar->trigger();
    w.ActionViewToolbar->trigger();
    EXPECT_FALSE(w.statusBar()->isVisible());
    EXPECT_FALSE(w.tbMain->isVisible());
    EXPECT_EQ(CurrentLook(), TLookAndFeel::Office11);
    // This window is closed and destroyed before the second one reads the settings.
    w.close();
  }
  // The application-wide look is reset, so only the settings can bring Office11 back.
  ApplyLook(TLookAndFeel::Standard);
  TfrmKivraMain w;
  w.show();
  EXPECT_EQ(w.geometry(), QRect(120, 90, 700, 500));
  EXPECT_EQ(w.lstFiles->columnWidth(0), 150);
  EXPECT_EQ(w.lstFiles->columnWidth(1), 140);
  EXPECT_EQ(w.lstFiles->columnWidth(2), 60);
  EXPECT_EQ(w.lstFiles->columnWidth(3), 130);
  EXPECT_EQ(w.Look(), TLookAndFeel::Office11);
  EXPECT_TRUE(w.mnuLooks[3]->isChecked());
  EXPECT_EQ(CurrentLook(), TLookAndFeel::Office11);
  EXPECT_FALSE(w.ActionViewStatusBar->isChecked());
  EXPECT_FALSE(w.statusBar()->isVisible());
  EXPECT_FALSE(w.ActionViewToolbar->isChecked());
  EXPECT_FALSE(w.tbMain->isVisible());
}

TEST_F(MainWindowTest, ThumbnailsInTheListComeBackAfterARestart) {
  int nameWidth = 0;
  // Two rounds: thumbnails turned on, then off again, each followed by a restart.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    {
      TfrmKivraMain w;
      // The action starts in the opposite state to the one the round sets.
      EXPECT_NE(w.ActionViewThumbnails->isChecked(), shown);
      // In the second round the width stored by the first round is what the new window starts
      // with.
      if (!shown) EXPECT_EQ(w.lstFiles->columnWidth(0), nameWidth);
      const int plain = w.lstFiles->columnWidth(0);
      w.ActionViewThumbnails->trigger();
      EXPECT_EQ(w.lstFiles->Thumbnails(), shown);
      // The names keep their room beside the pictures.
      if (shown) EXPECT_GT(w.lstFiles->columnWidth(0), plain);
      nameWidth = w.lstFiles->columnWidth(0);
      w.close();
    }
    // And the width comes back as it was, not wider with every start.
    TfrmKivraMain w;
    EXPECT_EQ(w.ActionViewThumbnails->isChecked(), shown);
    EXPECT_EQ(w.lstFiles->Thumbnails(), shown);
    EXPECT_EQ(w.lstFiles->columnWidth(0), nameWidth);
  }
}

TEST_F(MainWindowTest, BadSettingsGiveTheDefaultsOrTheNearestLook) {
  struct Case {
    const char* name;
    int look;
    TLookAndFeel expected;
    std::size_t placementBytes;
  };
  // A look number past the last gives the last look and one below zero the first; the placement
  // records of 40 and 48 bytes are expected to be ignored.
  const Case cases[] = {
      {"look 7, placement of 40 bytes", 7, TLookAndFeel::Office11, 40},
      {"look -1, placement of 48 bytes", -1, TLookAndFeel::Flat, 48},
  };
  QRect design;
  int designWidth = 0;
  {
    TfrmKivraMain fresh;
    design = fresh.geometry();
    designWidth = fresh.lstFiles->columnWidth(0);
  }
  // The settings file is removed, so each case starts from only the values written below.
  fs::remove(OpenSettings()->FileName());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto ini = OpenSettings();
      ini->WriteInteger("frmKivraMain", "LookAndFeelController", c.look);
      // Every byte is 0x11, so no record holds a usable value; the list gets a 12-byte record and
      // the bar manager a string that is not hex.
      std::vector<std::uint8_t> bytes(c.placementBytes, 0x11);
      ini->WriteRecord("frmKivraMain", "Placement", bytes.size(), bytes.data());
      ini->WriteRecord("frmKivraMain", "lstFiles", 12, bytes.data());
      ini->WriteString("frmKivraMain", "BarManager", "0102ZZ");
    }
    TfrmKivraMain w;
    EXPECT_EQ(w.Look(), c.expected);
    EXPECT_EQ(w.geometry(), design);
    EXPECT_EQ(w.lstFiles->columnWidth(0), designWidth);
    // The toolbar stays shown despite the broken bar record.
    EXPECT_TRUE(w.ActionViewToolbar->isChecked());
  }
}

TEST_F(MainWindowTest, PlacementOutsideEveryScreenComesBackOnScreen) {
  {
    auto ini = OpenSettings();
    // An 11-value record of 44 bytes, the same number as its first value; its rectangle runs from
    // 90000 to 90800 by 90000 to 90600, an 800 by 600 window beyond every screen.
    const std::int32_t record[11] = {44, 0, 1, -1, -1, -1, -1, 90000, 90000, 90800, 90600};
    ini->WriteRecord("frmKivraMain", "Placement", sizeof record, record);
  }
  TfrmKivraMain w;
  // The stored size is kept.
  EXPECT_EQ(w.size(), QSize(800, 600));
  // Only the position is moved back toward the screens.
  EXPECT_LT(w.x(), 90000);
}

TEST_F(MainWindowTest, ThumbPagesFromTheMainWindowRememberTheFormat) {
  fs::create_directories(Path("out"));
  TfrmKivraMain w;
  w.AddDroppedFiles({Q(Picture("one.png")), Q(Picture("two.png")), Q(Picture("three.png"))});
  test::AutoCloseProgress closer;

  dialogs.answers = {{true, {Q(Path("out/sheet"))}, 4}};
  w.ActionKvSave->trigger();
  ASSERT_EQ(dialogs.offers.size(), 1u);
  // The two indices differ, so the stored index below shows the answer's choice rather than the
  // default.
  EXPECT_EQ(dialogs.offers[0].filterIndex, 2);  // GIF at the first start
  // Seven thumb page formats are offered.
  EXPECT_EQ(dialogs.offers[0].filters.size(), 7);
  EXPECT_EQ(closer.shown, 1);
  // Filter 4 writes PNG; pages are numbered from 1 after the base name.
  EXPECT_TRUE(fs::exists(Path("out/sheet-1.png")));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(Setting("SaveDialog"), Path("out") + "/");
  // The thumb page filter index has its own key.
  EXPECT_EQ(Setting("SaveDialog.ThumbIndex"), "4");

  dialogs.answers = {ScriptedFileDialogs::Answer{false, {}, 1}};
  w.ActionKvSave->trigger();
  EXPECT_EQ(dialogs.offers[1].filterIndex, 4);
  EXPECT_EQ(dialogs.offers[1].startFolder, Q(Path("out") + "/"));

  // An index out of range in the settings is brought back to 1..7.
  OpenSettings()->WriteInteger("frmKivraMain", "SaveDialog.ThumbIndex", 9);
  w.ActionKvSave->trigger();
  // 9 is clamped to 7, the last filter.
  EXPECT_EQ(dialogs.offers[2].filterIndex, 7);
}

// The window and kivra-cli thumbs write the same pages for the same choices.
TEST_F(MainWindowTest, ThumbPagesOfTheWindowAreThoseOfTheCommandLine) {
  TProfileObject profile = DefaultProfile();
  profile.Name = "Two a page";
  profile.Rows = 1;
  profile.Cols = 2;
  profile.OutputResample = 4;
  profile.TopCenter = "$f: $a";  // no date: both runs must give the same bytes
  // The custom profile is saved first in the list, ahead of the default.
  SaveAllProfiles({profile, DefaultProfile()});
  fs::create_directories(Path("window"));
  const std::vector<std::string> files = {Path("one.png"), Path("three.png"),
                                          Path("two.png")};  // in the list's order
  for (std::size_t i = 0; i < files.size(); ++i)
    test::MakePicture(files[i], 0, QColor(40 + 70 * int(i), 200 - 60 * int(i), 90));
  TfrmKivraMain w;
  // Dropped out of order; the list sorts them to one, three, two, the order of files.
  w.AddDroppedFiles({Q(files[2]), Q(files[0]), Q(files[1])});
  test::AutoCloseProgress closer;
  dialogs.answers = {{true, {Q(Path("window/sheet"))}, 4}};  // PNG
  w.ActionKvSave->trigger();
  ASSERT_EQ(closer.shown, 1);
  // The same pictures, in the list's order, go to the command line's thumbs command as PNG.
  std::vector<std::string> args = {"-o", Path("cli/sheet"), "-f", "png", "--quiet"};
  args.insert(args.end(), files.begin(), files.end());
  ASSERT_EQ(cli::RunCommand("thumbs", args), cli::ExitOk);

  // Two pictures a page for three pictures makes two pages, each byte for byte the same; a third
  // must not exist.
  for (const char* page : {"sheet-1.png", "sheet-2.png"}) {
    const std::string made = test::ReadFileBytes(Path("window/") + page);
    EXPECT_FALSE(made.empty()) << page;
    EXPECT_EQ(made, test::ReadFileBytes(Path("cli/") + page)) << page;
  }
  EXPECT_FALSE(fs::exists(Path("window/sheet-3.png")));
}

// Records every dialog shown and cancels it.
class ClosingDialogs : public QObject {
 public:
  // Watches events of every object in the application while this object lives.
  ClosingDialogs() { qApp->installEventFilter(this); }
  ~ClosingDialogs() override { qApp->removeEventFilter(this); }
  QStringList shown;

 protected:
  // Each dialog shown is named and then rejected through the event queue, once its show has
  // finished; the event always goes on to the dialog.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QDialog*>(watched)) {
        shown << dialog->objectName();
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
      }
    return false;
  }
};

// The desktop entry's actions: the command starts once the files are in,
// and only when the list holds some.
TEST_F(MainWindowTest, StartCommandOpensItsDialogOnTheListWhenItHoldsFiles) {
  TfrmKivraMain w;
  dialogs.answers = {ScriptedFileDialogs::Answer{false, {}, 1}};
  // The command is only queued, so the processEvents call below is what would start it.
  w.StartCommandLater("thumb-pages");
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.offers.empty()) << "an empty list starts nothing";

  w.AddCommandLineFiles({Q(Picture("one.png"))});
  // Unknown and empty command names start nothing, even with a file in the list.
  w.StartCommandLater("no-such-command");
  w.StartCommandLater("");
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.offers.empty());

  w.StartCommandLater("thumb-pages");
  EXPECT_TRUE(dialogs.offers.empty()) << "not before the events in hand are handled";
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.offers.size(), 1u);
  // The thumb page command opens its save dialog with the seven formats.
  EXPECT_EQ(dialogs.offers[0].filters.size(), 7);

  // The other two open their dialogs, which the user here cancels.
  ClosingDialogs closer;
  for (const char* command : {"web-gallery", "batch-convert"}) {
    w.StartCommandLater(command);
    QCoreApplication::processEvents();
  }
  // Each command's dialog is recorded by object name, in the order started.
  EXPECT_EQ(closer.shown, QStringList({"frmWebCreation", "frmImageDirSaveDialog"}));
}

// PDF is the last format, so the stored indices of the others keep their
// meaning; its paper is chosen in the dialog and remembered.
TEST_F(MainWindowTest, ThumbPagesAsOnePdfOnTheChosenPaper) {
  fs::create_directories(Path("out"));
  TfrmKivraMain w;
  w.AddDroppedFiles({Q(Picture("one.png")), Q(Picture("two.png"))});
  test::AutoCloseProgress closer;

  // The answer's last value picks paper 1, which the papers list below shows to be A4.
  dialogs.answers = {{true, {Q(Path("out/sheet"))}, 7, 1}};
  w.ActionKvSave->trigger();
  ASSERT_EQ(dialogs.offers.size(), 1u);
  // PDF is the seventh filter, and paper is offered with it.
  EXPECT_EQ(dialogs.offers[0].filters.value(6), "PDF document (*.pdf)");
  EXPECT_EQ(dialogs.offers[0].paperFilterIndex, 7);
  EXPECT_EQ(dialogs.offers[0].papers, (QStringList{"Page size at 96 dpi", "A4", "Letter"}));
  // The first start offers the first paper.
  EXPECT_EQ(dialogs.offers[0].paperIndex, 0);
  // All pages go into one file, with no page number in its name.
  EXPECT_TRUE(fs::exists(Path("out/sheet.pdf")));
  EXPECT_EQ(test::ReadFileBytes(Path("out/sheet.pdf")).substr(0, 5), "%PDF-");
  // A4 landscape: the page's box in whole points.
  EXPECT_NE(
      test::ReadFileBytes(Path("out/sheet.pdf")).find("/MediaBox [0 0 842.000000 595.000000]"),
      std::string::npos);
  EXPECT_EQ(Setting("SaveDialog.ThumbIndex"), "7");
  EXPECT_EQ(Setting("SaveDialog.PdfPaper"), "1");

  OpenSettings()->WriteInteger("frmKivraMain", "SaveDialog.PdfPaper", 5);
  dialogs.answers = {ScriptedFileDialogs::Answer{false, {}, 1}};
  w.ActionKvSave->trigger();
  EXPECT_EQ(dialogs.offers[1].paperIndex, 2);  // brought back to the last paper
}

TEST_F(MainWindowTest, ThumbPageSaveDialogTakesOnlyAnExistingFolder) {
  TfrmKivraMain w;
  w.AddDroppedFiles({Q(Picture("one.png"))});
  test::AutoCloseProgress closer;
  // The first answer names a folder that does not exist; the second cancels.
  dialogs.answers = {{true, {Q(Path("missing/sheet"))}, 4},
                     ScriptedFileDialogs::Answer{false, {}, 1}};
  w.ActionKvSave->trigger();
  EXPECT_EQ(dialogs.offers.size(), 2u);  // asked again, then cancelled
  ASSERT_EQ(ui.Texts(ScriptedMessageUi::Kind::Warning).size(), 1u);
  // The warning names the missing folder with a trailing slash.
  EXPECT_NE(ui.Texts(ScriptedMessageUi::Kind::Warning)[0].find(Path("missing") + "/"),
            std::string::npos);
  // No pages were made.
  EXPECT_EQ(closer.shown, 0);
  // Nothing is stored from a refused folder.
  EXPECT_EQ(Setting("SaveDialog"), "<none>");

  fs::create_directories(Path("there"));
  // Asked again after the warning, the user picks an existing folder, and the pages are written
  // there.
  dialogs.answers = {{true, {Q(Path("missing/sheet"))}, 4}, {true, {Q(Path("there/sheet"))}, 4}};
  w.ActionKvSave->trigger();
  EXPECT_EQ(closer.shown, 1);
  EXPECT_TRUE(fs::exists(Path("there/sheet-1.png")));
  // The missing folder is not created.
  EXPECT_FALSE(fs::exists(Path("missing")));
  EXPECT_EQ(Setting("SaveDialog"), Path("there") + "/");
}

// Add files, drops and the thumb page folder write settings; a settings
// file that cannot be replaced is reported once each time, and the command
// itself still does its work.
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAreReportedOnce) {
  fs::create_directories(Path("out"));
  const std::string a = Picture("a.png"), b = Picture("b.png");
  TfrmKivraMain w;
  const std::string settingsFile = OpenSettings()->FileName();
  // Writes a key so the settings file exists before it is made read-only.
  OpenSettings()->WriteString("frmKivraMain", "OpenDialog", "");
  // Only the owner's read bit stays, so each attempt to replace the file fails.
  fs::permissions(settingsFile, fs::perms::owner_read);
  const auto errors = [this] { return ui.Texts(ScriptedMessageUi::Kind::Error); };

  dialogs.answers = {{true, {Q(a)}, 1}};
  w.ActionAddFiles->trigger();
  EXPECT_EQ(w.lstFiles->FileCount(), 1);
  // One error naming the settings file for the command, while the file is still added.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find(settingsFile), std::string::npos) << errors()[0];

  w.AddDroppedFiles({Q(b)});
  EXPECT_EQ(w.lstFiles->FileCount(), 2);
  // The drop adds its file and reports the settings failure once more.
  EXPECT_EQ(errors().size(), 2u);

  test::AutoCloseProgress closer;
  dialogs.answers = {{true, {Q(Path("out/sheet"))}, 4}};
  w.ActionKvSave->trigger();
  EXPECT_EQ(closer.shown, 1);
  EXPECT_TRUE(fs::exists(Path("out/sheet-1.png")));
  // The thumb pages are written, and the failed settings write is the third error.
  EXPECT_EQ(errors().size(), 3u);
  // The folder could not be stored, so reading gives the unwritten marker.
  EXPECT_EQ(Setting("SaveDialog"), "<none>");
  fs::permissions(settingsFile, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(MainWindowTest, ProfilesFileThatDoesNotParseIsReportedAndTheWindowGoesOn) {
  TfrmKivraMain w;
  w.AddDroppedFiles({Q(Picture("one.png"))});
  // A profiles file cut off in the middle of a tag.
  test::WriteFileBytes(ProfilesFilePath(), "<Profiles><Profile Name=\"x\"");
  test::AutoCloseProgress closer;
  dialogs.answers = {{true, {Q(Path("sheet"))}, 3}};
  w.ActionKvSave->trigger();
  // The command stops before any progress window or page.
  EXPECT_EQ(closer.shown, 0);
  ASSERT_EQ(ui.Texts(ScriptedMessageUi::Kind::Error).size(), 1u);
  EXPECT_FALSE(ui.Texts(ScriptedMessageUi::Kind::Error)[0].empty());
  EXPECT_FALSE(fs::exists(Path("sheet-1.jpg")));

  w.AddDroppedFiles({Q(Picture("two.png"))});
  EXPECT_EQ(w.lstFiles->FileCount(), 2);
  // The list still takes files after the failed load, and the profile panel is left empty.
  EXPECT_EQ(w.pnlProfile->text(), "");
}

}  // namespace
}  // namespace kivra
