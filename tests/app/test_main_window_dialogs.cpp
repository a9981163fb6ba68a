// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that open the dialogs, run as a user would: a
// timer answers whichever modal window is in front.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/main_window.h"
#include "app/process_list.h"
#include "app_test_support.h"
#include "batch/batch_dialog.h"
#include "dialog_children.h"
#include "jobs/progress_window.h"
#include "profiles/profile_manager.h"
#include "profiles/profile_object.h"
#include "scripted_message_ui.h"
#include "thumbpages/preview_window.h"
#include "web/web_dialog.h"
#include "web/web_profiles.h"
#include "widgets/about_dialog.h"
#include "widgets/button_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {
namespace {

class MainWindowDialogsTest : public test::TempDirTest {
 protected:
  // Triggers the action; answer is called with each modal window in front
  // until the action returns. Returns the names of the windows seen.
  QStringList Run(QAction* action, const std::function<void(QWidget*)>& answer) {
    QStringList seen;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (seen.isEmpty() || seen.last() != modal->objectName()) seen << modal->objectName();
      answer(modal);
    });
    driver.start(10);
    action->trigger();
    driver.stop();
    return seen;
  }

  test::ScriptedMessageUi ui;
};

TEST_F(MainWindowDialogsTest, AboutPreviewAndWebGalleryOpenTheirWindows) {
  TfrmKivraMain w;
  w.AddDroppedFiles({QString::fromStdString(Path("a.png"))});  // missing: not added
  test::MakePicture(Path("b.png"));
  w.AddDroppedFiles({QString::fromStdString(Path("b.png"))});
  ASSERT_EQ(w.lstFiles->FileCount(), 1);

  EXPECT_EQ(Run(w.ActionAbout, [](QWidget* m) { static_cast<QDialog*>(m)->reject(); }),
            QStringList{"frmAbout"});

  std::size_t frames = 0;
  EXPECT_EQ(Run(w.ActionPreview,
                [&](QWidget* m) {
                  if (auto* preview = qobject_cast<TfrmPreview*>(m)) {
                    frames = preview->Frames().size();
                    preview->reject();
                  }
                }),
            QStringList{"frmPreview"});
  EXPECT_EQ(frames, 1u);

  EXPECT_EQ(Run(w.ActionMakeWebGallery, [](QWidget* m) { static_cast<QDialog*>(m)->reject(); }),
            QStringList{"frmWebCreation"});
  EXPECT_TRUE(ui.shown.empty());
}

// The desktop's save dialog offers the paper while PDF is the chosen format.
TEST_F(MainWindowDialogsTest, ThumbPageSaveDialogOffersThePaperForPdf) {
  std::filesystem::create_directories(Path("out"));
  TfrmKivraMain w;
  test::MakePicture(Path("b.png"));
  w.AddDroppedFiles({QString::fromStdString(Path("b.png"))});
  test::AutoCloseProgress closer;
  std::vector<bool> offered;
  const QStringList seen = Run(w.ActionKvSave, [&](QWidget* m) {
    auto* dialog = qobject_cast<QFileDialog*>(m);
    if (!dialog) return;
    auto* paper = dialog->findChild<QComboBox*>("cmbPaper");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    if (!paper || !types) return dialog->reject();
    offered.push_back(paper->isEnabled());  // GIF at the first start
    // As the user picks it: the dialog follows the list's activation.
    types->setCurrentIndex(types->count() - 1);
    emit types->activated(types->count() - 1);
    emit types->textActivated(types->currentText());
    offered.push_back(paper->isEnabled());
    paper->setCurrentIndex(2);
    dialog->selectFile(QString::fromStdString(Path("out/sheet")));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(offered, (std::vector<bool>{false, true}));
  EXPECT_EQ(closer.shown, 1);
  // Letter, turned for the landscape page.
  EXPECT_NE(
      test::ReadFileBytes(Path("out/sheet.pdf")).find("/MediaBox [0 0 792.000000 612.000000]"),
      std::string::npos);
}

TEST_F(MainWindowDialogsTest, ProfilesSavedOnOkAndTheStatusBarShowsTheActiveOne) {
  TProfileObject second = DefaultProfile();
  second.Name = "Second";
  SaveAllProfiles({DefaultProfile(), second});
  TfrmKivraMain w;
  EXPECT_EQ(w.pnlProfile->text(), "Default");

  // Cancel leaves the file as it was.
  Run(w.ActionProfiles, [](QWidget* m) { static_cast<QDialog*>(m)->reject(); });
  EXPECT_EQ(ActiveProfileName(), "Default");

  Run(w.ActionProfiles, [](QWidget* m) {
    if (auto* manager = qobject_cast<TfrmProfileManager*>(m)) {
      test::ChildOf<TLabeledComboBox>(*manager, "cmbProfiles")->setCurrentIndex(1);
      manager->SetActive();
      manager->accept();
    }
  });
  EXPECT_EQ(ActiveProfileName(), "Second");
  EXPECT_EQ(w.pnlProfile->text(), "Second");
}

// A profiles file that does not parse is reported and neither dialog opens:
// an empty one would offer OK, which would replace every profile.
TEST_F(MainWindowDialogsTest, ProfileDialogsDoNotOpenOnAFileThatDoesNotParse) {
  TfrmKivraMain w;
  test::MakePicture(Path("b.png"));
  w.AddDroppedFiles({QString::fromStdString(Path("b.png"))});
  struct Case {
    std::string file;
    QAction* action;
  };
  for (const Case& c : {Case{ProfilesFilePath(), w.ActionProfiles},
                        Case{WebProfilesFileName(), w.ActionMakeWebGallery}}) {
    const std::string broken = "<Profiles><Profile Name=\"mine\"";
    test::WriteFileBytes(c.file, broken);
    ui.shown.clear();
    const QStringList seen = Run(c.action, [](QWidget* m) {
      if (auto* dialog = qobject_cast<QDialog*>(m)) dialog->accept();
    });
    EXPECT_TRUE(seen.isEmpty()) << c.file;
    EXPECT_EQ(ui.Texts(test::ScriptedMessageUi::Kind::Error).size(), 1u) << c.file;
    EXPECT_EQ(test::ReadFileBytes(c.file), broken);
  }
}

// Configuration kept elsewhere and linked in, or made read-only: the OK of
// either profile dialog writes through the link and never over the user's
// protection, and a replaced file keeps its mode.
TEST_F(MainWindowDialogsTest, LinkedAndReadOnlyProfileFilesSurviveTheDialogsOk) {
  namespace fs = std::filesystem;
  TfrmKivraMain w;
  test::MakePicture(Path("b.png"));
  w.AddDroppedFiles({QString::fromStdString(Path("b.png"))});
  const auto okBoth = [&] {
    ui.shown.clear();
    Run(w.ActionProfiles, [](QWidget* m) { static_cast<QDialog*>(m)->accept(); });
    bool accepted = false;  // a refused save keeps the dialog open: then Cancel
    Run(w.ActionMakeWebGallery, [&](QWidget* m) {
      if (auto* dialog = qobject_cast<TfrmWebCreation*>(m)) {
        if (accepted)
          dialog->reject();
        else
          dialog->accept();
        accepted = true;
      }
    });
  };
  const std::vector<std::string> files{ProfilesFilePath(), WebProfilesFileName()};
  okBoth();  // both files exist from here on
  fs::create_directories(Path("dotfiles"));
  for (const std::string& file : files) {
    const std::string kept = Path("dotfiles/") + fs::path(file).filename().string();
    fs::rename(file, kept);
    fs::create_symlink("../../dotfiles/" + fs::path(file).filename().string(), file);
    fs::permissions(kept, fs::perms(0600));
    test::WriteFileBytes(kept, test::ReadFileBytes(kept) + "\r\n");  // OK rewrites it
  }
  okBoth();
  EXPECT_TRUE(ui.Texts(test::ScriptedMessageUi::Kind::Error).empty());
  for (const std::string& file : files) {
    const std::string kept = Path("dotfiles/") + fs::path(file).filename().string();
    EXPECT_TRUE(fs::is_symlink(file)) << file;
    const std::string text = test::ReadFileBytes(kept);
    EXPECT_FALSE(text.ends_with("\r\n\r\n")) << file;
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0600)) << file;
    fs::permissions(kept, fs::perms(0444));
    test::WriteFileBytes(kept + ".before", text);
  }

  okBoth();
  const std::vector<std::string> errors = ui.Texts(test::ScriptedMessageUi::Kind::Error);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Cannot create " + ProfilesFilePath() + " - Error Code 13",
                        "Cannot write to " + WebProfilesFileName() + " - Permission denied"}));
  for (const std::string& file : files) {
    const std::string kept = Path("dotfiles/") + fs::path(file).filename().string();
    EXPECT_TRUE(fs::is_symlink(file)) << file;
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0444)) << file;
    EXPECT_EQ(test::ReadFileBytes(kept), test::ReadFileBytes(kept + ".before")) << file;
  }
}

TEST_F(MainWindowDialogsTest, BatchRotateRunsItsJobIntoTheChosenFolder) {
  TfrmKivraMain w;
  test::MakePicture(Path("in.png"));
  w.AddDroppedFiles({QString::fromStdString(Path("in.png"))});
  const std::string out = Path("rotated");
  const QStringList seen = Run(w.ActionBatchRotate, [&](QWidget* m) {
    if (auto* dialog = qobject_cast<TfrmImageDirSaveDialog*>(m)) {
      EXPECT_EQ(dialog->Operation(), TBatchOperation::Rotate);
      test::ChildOf<TButtonEdit>(*dialog, "edtOutDir")->setText(QString::fromStdString(out));
      static_cast<QDialog*>(dialog)->accept();
    } else if (auto* progress = qobject_cast<TfrmKvProgress*>(m)) {
      if (!progress->InProgress()) progress->accept();
    }
  });
  EXPECT_EQ(seen, (QStringList{"frmImageDirSaveDialog", "frmKvProgress"}));
  EXPECT_FALSE(std::filesystem::is_empty(out));
}

}  // namespace
}  // namespace kivra
