// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_manager.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/xml_ini_file.h"
#include "dialog_children.h"
#include "profiles/resample_frame.h"
#include "scripted_message_ui.h"
#include "test_support.h"
#include "texts/dialog_texts.h"
#include "ui/file_dialogs.h"
#include "widgets/button_edit.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {
namespace {

using Kind = test::ScriptedMessageUi::Kind;

// Fixture that runs each test in a fresh temporary folder. The tests treat a question asked with
// no scripted answer in `ui` as answered No, and push Yes or Cancel onto `ui.answers` before the
// call they want answered otherwise.
class ProfileManagerTest : public test::TempDirTest {
 protected:
  // A profiles file holding the named profiles, each a copy of the default.
  void WriteProfiles(const std::vector<std::string>& names) {
    // Every entry starts as a full default profile, so only the name tells the entries apart.
    std::vector<TProfileObject> profiles;
    for (const auto& name : names) {
      TProfileObject profile = DefaultProfile();
      profile.Name = name;
      profiles.push_back(profile);
    }
    // The list is written in the given order, so the first name ends up first in the file, which
    // the tests below read back as the active profile.
    SaveAllProfiles(profiles);
  }

  // Looks a child up by its object name; the type defaults to QWidget for checks that only need
  // enabled or visible state.
  template <class T = QWidget>
  static T* Child(const QWidget& dialog, const QString& name) {
    return test::ChildOf<T>(dialog, name);
  }
  // Shorthand for the numeric fields, which the tests read through ValueAsInteger and set through
  // SetValue.
  static TFloatEdit* Number(const QWidget& dialog, const char* name) {
    return Child<TFloatEdit>(dialog, name);
  }
  // The size radio buttons are named RadioOutputSize0 to RadioOutputSize5. Choices 0 to 4 are
  // presets that fill width and height (4 gives 1280 x 1024, 0 gives width 640), and 5 is Custom.
  static void ClickSize(const QWidget& dialog, int choice) {
    Child<QAbstractButton>(dialog, qPrintable(QString("RadioOutputSize%1").arg(choice)))->click();
  }
  // Reads the manager's in-memory list, not the file, so it shows uncommitted list changes such as
  // a SetActive that has not been saved.
  static std::vector<std::string> Names(const TfrmProfileManager& manager) {
    std::vector<std::string> names;
    for (const auto& p : manager.Profiles()) names.push_back(p.Name);
    return names;
  }

  // Records every message the dialog shows, grouped by kind, and supplies the scripted answers to
  // its questions.
  test::ScriptedMessageUi ui;
};

// A stored tab index of 7 is not restored as is: the dialog opens on tab 2.
TEST_F(ProfileManagerTest, OpensOnTheDefaultProfileInViewState) {
  {
    auto settings = OpenSettings();
    // The settings object lives only inside these braces, so it is released before the manager is
    // constructed and reads them.
    settings->WriteInteger("frmProfileManager", "PageControl", 7);
  }
  TfrmProfileManager manager;
  EXPECT_EQ(manager.windowTitle(), "Thumbnail profiles manager");
  EXPECT_EQ(Child<QTabWidget>(manager, "PageControl")->currentIndex(), 2);
  EXPECT_EQ(Names(manager), std::vector<std::string>{"Default"});
  EXPECT_EQ(Child<QLineEdit>(manager, "edtName")->text(), "Default");
  EXPECT_EQ(Number(manager, "edtRows")->ValueAsInteger(), 5);
  EXPECT_EQ(Number(manager, "edtWidth")->ValueAsInteger(), 1024);
  EXPECT_EQ(Child<QLabel>(manager, "lblQuality")->text(), "70%");
  EXPECT_EQ(Child<QLineEdit>(manager, "edtBottomCenter")->text(), "Page $p of $n");
  // With no title field focused, the example label shows a placeholder instead of an expanded
  // title.
  EXPECT_EQ(Child<QLabel>(manager, "lblExample")->text(), "***");
  // View state: the list commands work, the fields and Update do not.
  EXPECT_TRUE(Child<QWidget>(manager, "btnAdd")->isEnabled());
  EXPECT_TRUE(Child<QWidget>(manager, "btnOK")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(manager, "edtName")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(manager, "btnUpdate")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(manager, "cmbResample")->isEnabled());
  // Leaves the dialog on tab 1 when it is destroyed; the next test shows that the open tab is
  // written back at that point.
  Child<QTabWidget>(manager, "PageControl")->setCurrentIndex(1);
}

TEST_F(ProfileManagerTest, RemembersTheOpenTab) {
  {
    // Scoped so the destructor runs, and writes the tab index, before the settings are read back.
    TfrmProfileManager manager;
    Child<QTabWidget>(manager, "PageControl")->setCurrentIndex(1);
  }
  EXPECT_EQ(OpenSettings()->ReadInteger("frmProfileManager", "PageControl", 0), 1);
}

// Add fills the fields with fresh values and picks Custom (OutputSize 5), which the default
// profile does not use. Update then appends a new entry even when its name is already in the list.
TEST_F(ProfileManagerTest, AddGivesFreshValuesAndUpdateAppendsEvenADuplicateName) {
  TfrmProfileManager manager;
  manager.Add();
  EXPECT_TRUE(manager.IsEditing());
  EXPECT_FALSE(Child<QWidget>(manager, "btnAdd")->isEnabled());
  EXPECT_TRUE(Child<QWidget>(manager, "edtWidth")->isEnabled());  // Custom is chosen
  EXPECT_FALSE(Child<QWidget>(manager, "edtTile")->isEnabled());  // not tiled
  EXPECT_EQ(Child<QLabel>(manager, "lblQuality")->text(), "70%");
  // Reuses the existing name on purpose: Update neither rejects the duplicate nor overwrites the
  // existing entry.
  Child<QLineEdit>(manager, "edtName")->setText("Default");
  Child<QCheckBox>(manager, "chkTiled")->setChecked(true);
  EXPECT_TRUE(Child<QWidget>(manager, "edtTile")->isEnabled());
  Child<TButtonEdit>(manager, "edtTile")->setText("/walls/paper.png");
  Child<QCheckBox>(manager, "chkBordered")->setChecked(true);
  Child<QSlider>(manager, "trkQuality")->setValue(55);
  EXPECT_EQ(Child<QLabel>(manager, "lblQuality")->text(), "55%");
  manager.Update();

  EXPECT_FALSE(manager.IsEditing());
  ASSERT_EQ(Names(manager), (std::vector<std::string>{"Default", "Default"}));
  // The appended entry becomes the selection, at index 1 after the original Default.
  EXPECT_EQ(manager.SelectedIndex(), 1);
  const TProfileObject& added = manager.Profiles()[1];
  EXPECT_EQ(added.Width, 1024);
  EXPECT_EQ(added.Height, 768);
  EXPECT_EQ(added.Rows, 5);
  EXPECT_EQ(added.Cols, 7);
  EXPECT_EQ(added.Space, 7);
  EXPECT_EQ(added.BackColor, 0);
  // The two check boxes combine into one bitmask in Flags.
  EXPECT_EQ(added.Flags, ProfileBordered | ProfileTiled);
  EXPECT_EQ(added.OutputSize, 5);
  EXPECT_EQ(added.OutputQuality, 55);
  EXPECT_EQ(added.TilePath, "/walls/paper.png");
  // Titles and filter kept what the shown profile had.
  EXPECT_EQ(added.BottomCenter, "Page $p of $n");
  EXPECT_EQ(added.OutputResample, 1);
  // No message is shown, not even a warning about the duplicate name.
  EXPECT_TRUE(ui.shown.empty());
}

// Each case fills the fields so that every earlier check passes, which shows the order of the
// checks: name, width, height, rows, columns, space. Width, height and a zero space are refused
// only under Custom, because a preset supplies its own size.
TEST_F(ProfileManagerTest, ValidationRefusesInOrderAndStaysInEditing) {
  struct Case {
    const char* label;
    const char* name;
    int sizeChoice;  // clicked after Add; 5 keeps Custom
    int width, height, rows, columns, space;
    const char* error;    // nullptr: accepted
    const char* focused;  // the field that gets the focus
  } cases[] = {
      {"blank name first", "   ", 5, 0, 0, 0, 0, 0, "You must supply a name for this profile",
       "edtName"},
      {"custom width", "a", 5, 0, 0, 0, 0, 0, "Width field must not be zero", "edtWidth"},
      {"custom height", "a", 5, 10, 0, 0, 0, 0, "Height field must not be zero", "edtHeight"},
      {"rows with a preset", "a", 1, 0, 0, 0, 7, 0, "Rows field must not be zero", "edtRows"},
      {"columns", "a", 5, 10, 10, 3, 0, 0, "Columns field must not be zero", "edtColumns"},
      {"custom space", "a", 5, 10, 10, 3, 3, 0, "Space field must not be zero", "edtSpace"},
      {"preset space 0 is fine", "a", 0, 0, 0, 3, 3, 0, nullptr, nullptr},
  };
  // Each case builds a fresh manager and its own message script, so the messages counted belong to
  // that case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::ScriptedMessageUi local;
    TfrmProfileManager manager;
    // The window must be shown and active, or QApplication::focusWidget() has no widget to report
    // for the field that was refused.
    manager.show();
    QApplication::setActiveWindow(&manager);
    manager.Add();
    // A preset is clicked before any numbers are typed, because clicking it overwrites width and
    // height.
    if (c.sizeChoice != 5) ClickSize(manager, c.sizeChoice);
    Child<QLineEdit>(manager, "edtName")->setText(c.name);
    // Width and height are typed only under Custom, since a preset disables those fields.
    if (c.sizeChoice == 5) {
      Number(manager, "edtWidth")->SetValue(c.width);
      Number(manager, "edtHeight")->SetValue(c.height);
    }
    Number(manager, "edtRows")->SetValue(c.rows);
    Number(manager, "edtColumns")->SetValue(c.columns);
    Number(manager, "edtSpace")->SetValue(c.space);
    manager.Update();
    if (c.error) {
      EXPECT_EQ(local.Texts(Kind::Error), std::vector<std::string>{c.error});
      EXPECT_TRUE(manager.IsEditing());
      // A refused Update leaves the list at its single original profile.
      EXPECT_EQ(manager.Profiles().size(), 1u);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
    } else {
      EXPECT_TRUE(local.shown.empty());
      EXPECT_FALSE(manager.IsEditing());
      EXPECT_EQ(manager.Profiles().size(), 2u);
      // Preset 0 supplied the width of 640, although the case typed none.
      EXPECT_EQ(manager.Profiles()[1].Width, 640);
      EXPECT_EQ(manager.Profiles()[1].OutputSize, 0);
    }
  }
}

// A preset fills in its size and locks the fields. Switching to Custom unlocks them but keeps the
// preset's 1280 x 1024 until the user changes them.
TEST_F(ProfileManagerTest, PresetsFillTheSizeAndCustomKeepsIt) {
  TfrmProfileManager manager;
  manager.Add();
  ClickSize(manager, 4);
  EXPECT_FALSE(Number(manager, "edtWidth")->isEnabled());
  EXPECT_EQ(Number(manager, "edtWidth")->ValueAsInteger(), 1280);
  EXPECT_EQ(Number(manager, "edtHeight")->ValueAsInteger(), 1024);
  ClickSize(manager, 5);
  EXPECT_TRUE(Number(manager, "edtWidth")->isEnabled());
  EXPECT_EQ(Number(manager, "edtWidth")->ValueAsInteger(), 1280);
  EXPECT_EQ(Number(manager, "edtHeight")->ValueAsInteger(), 1024);
  Number(manager, "edtHeight")->SetValue(999);
  Child<QLineEdit>(manager, "edtName")->setText("Big");
  manager.Update();
  EXPECT_EQ(manager.Profiles()[1].Height, 999);
  // The stored size is the Custom choice together with the height typed after the switch.
  EXPECT_EQ(manager.Profiles()[1].OutputSize, 5);
  // Leaving editing disables the custom fields whatever is chosen.
  EXPECT_FALSE(Number(manager, "edtWidth")->isEnabled());
}

TEST_F(ProfileManagerTest, EditUpdatesTheSelectedEntryInPlace) {
  WriteProfiles({"one", "two"});
  TfrmProfileManager manager;
  // Selecting index 1 in the combo box shows "two", so Edit opens that entry.
  Child<TLabeledComboBox>(manager, "cmbProfiles")->setCurrentIndex(1);
  manager.Edit();
  EXPECT_EQ(manager.Mode(), TfrmProfileManager::TEditMode::Editing);
  Child<QLineEdit>(manager, "edtName")->setText("second");
  Child<QLineEdit>(manager, "edtTopLeft")->setText("$f");
  // The resample frame's filter index is what ends up in OutputResample.
  Child<TTResampleFrame>(manager, "frameResample")->SetFilterIndex(5);
  manager.Update();
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"one", "second"}));
  // The combo box item is renamed along with the list entry, and the list keeps two entries.
  EXPECT_EQ(Child<TLabeledComboBox>(manager, "cmbProfiles")->itemText(1), "second");
  EXPECT_EQ(manager.SelectedIndex(), 1);
  EXPECT_EQ(manager.Profiles()[1].TopLeft, "$f");
  EXPECT_EQ(manager.Profiles()[1].OutputResample, 5);
}

TEST_F(ProfileManagerTest, ADoubleClickOnTheProfileListStartsEditing) {
  WriteProfiles({"one", "two"});
  TfrmProfileManager manager;
  manager.show();
  // The window must be exposed before synthetic mouse events reach the real widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager));
  auto* profiles = Child<TLabeledComboBox>(manager, "cmbProfiles");
  // As a mouse gives it: the first press opens the list, whose popup takes the second.
  QTest::mouseClick(profiles, Qt::LeftButton);
  QAbstractItemView* list = profiles->view();
  ASSERT_TRUE(list->isVisible());
  // Row 0 holds the entry that is already selected, so the second click picks the same profile and
  // only the double click matters.
  const QPoint current = list->visualRect(list->model()->index(0, 0)).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, current);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, current);
  EXPECT_EQ(manager.Mode(), TfrmProfileManager::TEditMode::Editing);
  EXPECT_TRUE(manager.IsEditing());
  // Editing starts and the popup has closed.
  EXPECT_FALSE(list->isVisible());
}

TEST_F(ProfileManagerTest, DiscardAsksAndKeepsTheListAndTheEditedFields) {
  TfrmProfileManager manager;
  manager.Edit();
  Child<QLineEdit>(manager, "edtName")->setText("changed");
  // The script is empty, so this question is answered No and the edit stays open.
  manager.Discard();  // answered No
  EXPECT_TRUE(manager.IsEditing());
  ui.answers.push_back(DialogButton::Yes);
  manager.Discard();
  // Both Discard calls asked the same question.
  EXPECT_EQ(ui.Texts(Kind::Question),
            std::vector<std::string>(2, "Do you really want to discard changes?"));
  EXPECT_FALSE(manager.IsEditing());
  EXPECT_EQ(Names(manager), std::vector<std::string>{"Default"});
  // Discarding ends editing and leaves the list as it was, but it does not reload the fields, so
  // the typed name is still shown.
  EXPECT_EQ(Child<QLineEdit>(manager, "edtName")->text(), "changed");
}

TEST_F(ProfileManagerTest, RemoveKeepsOneAndSelectsThePreviousEntry) {
  {
    TfrmProfileManager manager;
    manager.Remove();
    EXPECT_EQ(ui.Texts(Kind::Error),
              std::vector<std::string>{"You must have at least one profile"});
  }
  WriteProfiles({"a", "b", "c"});
  TfrmProfileManager manager;
  // The script is empty, so this is answered No and all three entries stay.
  manager.Remove();  // No
  EXPECT_EQ(manager.Profiles().size(), 3u);
  // The question names the selected entry, here the first one.
  EXPECT_EQ(ui.Texts(Kind::Question).back(), "Do you really want to delete profile a?");
  ui.answers.push_back(DialogButton::Yes);
  manager.Remove();
  EXPECT_EQ(Names(manager), (std::vector<std::string>{"b", "c"}));
  // Removing the first entry leaves the selection at index 0, which is now "b".
  EXPECT_EQ(manager.SelectedIndex(), 0);
  EXPECT_EQ(Child<QLineEdit>(manager, "edtName")->text(), "b");
  Child<TLabeledComboBox>(manager, "cmbProfiles")->setCurrentIndex(1);
  ui.answers.push_back(DialogButton::Yes);
  // Removes "c", the entry selected at index 1.
  manager.Remove();
  EXPECT_EQ(Names(manager), std::vector<std::string>{"b"});
}

TEST_F(ProfileManagerTest, SetMovesTheEntryToTheTopAndOnlyOkSaves) {
  WriteProfiles({"a", "b", "c"});
  const std::string before = test::ReadFileBytes(ProfilesFilePath());
  {
    TfrmProfileManager manager;
    Child<TLabeledComboBox>(manager, "cmbProfiles")->setCurrentIndex(2);
    // "c" moves to the front, and the others keep their relative order.
    manager.SetActive();
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(manager.SelectedIndex(), 0);
    EXPECT_EQ(Child<QLineEdit>(manager, "edtName")->text(), "c");
    // Rejecting the dialog writes nothing: the file bytes stay identical.
    manager.reject();
  }
  EXPECT_EQ(test::ReadFileBytes(ProfilesFilePath()), before);

  TfrmProfileManager manager;
  Child<TLabeledComboBox>(manager, "cmbProfiles")->setCurrentIndex(1);
  manager.SetActive();
  // Uncommitted edits are not part of what OK saves.
  manager.Edit();
  Child<QLineEdit>(manager, "edtName")->setText("never");
  // SaveProfiles writes the committed list only. The open edit's name "never" appears neither in
  // the entries nor in the order.
  manager.SaveProfiles();
  // The first entry in the saved file is the active profile.
  EXPECT_EQ(ActiveProfileName(), "b");
  std::vector<std::string> saved;
  for (const auto& p : LoadAllProfiles()) saved.push_back(p.Name);
  EXPECT_EQ(saved, (std::vector<std::string>{"b", "a", "c"}));
}

// Esc does what the buttons allow: with an edit open it discards only that
// edit; with a committed profile only OK saves, it asks before closing.
TEST_F(ProfileManagerTest, EscapeDiscardsTheEditAndAsksBeforeLosingCommittedProfiles) {
  TfrmProfileManager manager;
  // Read after the manager is constructed, since loading creates a missing profiles file (as the
  // profile object tests show).
  const std::string before = test::ReadFileBytes(ProfilesFilePath());
  manager.show();
  manager.Add();
  Child<QLineEdit>(manager, "edtName")->setText("Big prints 2x2");
  Number(manager, "edtRows")->SetValue(2);
  Number(manager, "edtColumns")->SetValue(2);
  // Commits a 2 x 2 profile, then opens a second edit that changes rows to 3 without committing
  // it.
  manager.Update();
  manager.Edit();
  Number(manager, "edtRows")->SetValue(3);

  ui.answers = {DialogButton::Yes};  // discard the edit
  // With an edit open, Esc asks whether to discard it. A Yes ends only the edit: the dialog stays
  // open and the committed rows stay at 2.
  QTest::keyClick(&manager, Qt::Key_Escape);
  EXPECT_TRUE(manager.isVisible());
  EXPECT_FALSE(manager.IsEditing());
  ASSERT_EQ(Names(manager), (std::vector<std::string>{"Default", "Big prints 2x2"}));
  EXPECT_EQ(manager.Profiles()[1].Rows, 2);

  ui.answers = {DialogButton::Cancel};  // keep the dialog open
  // With a committed but unsaved profile, Esc asks whether to save changes, and Cancel keeps the
  // dialog open.
  QTest::keyClick(&manager, Qt::Key_Escape);
  EXPECT_TRUE(manager.isVisible());
  ui.answers = {DialogButton::No};  // close without saving
  // Closing asks the same question again, and No closes the dialog rejected without writing the
  // file.
  manager.close();
  EXPECT_FALSE(manager.isVisible());
  EXPECT_EQ(manager.result(), QDialog::Rejected);
  // Three questions so far: the discard question and two save-changes questions.
  EXPECT_EQ(ui.Texts(Kind::Question),
            (std::vector<std::string>{"Do you really want to discard changes?",
                                      texts::DlgSaveChanges, texts::DlgSaveChanges}));
  EXPECT_EQ(test::ReadFileBytes(ProfilesFilePath()), before);

  // A fresh manager reloads the unchanged file. SetActive on the entry that is already first
  // leaves nothing to save, so Esc closes the dialog without asking.
  TfrmProfileManager again;
  again.show();
  again.SetActive();  // the order is unchanged: nothing to save
  QTest::keyClick(&again, Qt::Key_Escape);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(ui.Texts(Kind::Question).size(), 3u);

  TfrmProfileManager saving;
  saving.show();
  // Starts from index 0 so the new profile is added to a known selection.
  Child<TLabeledComboBox>(saving, "cmbProfiles")->setCurrentIndex(0);
  saving.Add();
  Child<QLineEdit>(saving, "edtName")->setText("Kept");
  saving.Update();
  ui.answers = {DialogButton::Yes};  // save
  // Answering Yes to the save question closes the dialog as accepted.
  QTest::keyClick(&saving, Qt::Key_Escape);
  EXPECT_EQ(saving.result(), QDialog::Accepted);
  // The Cancel button says it discards: it closes without a question.
  TfrmProfileManager cancelled;
  cancelled.show();
  cancelled.Add();
  Child<QLineEdit>(cancelled, "edtName")->setText("Gone");
  cancelled.Update();
  // The Cancel button closes the dialog without asking, so the question count stays at four.
  Child<QAbstractButton>(cancelled, "btnCancel")->click();
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(ui.Texts(Kind::Question).size(), 4u);
}

// The list stands for the whole file: after a failed load, or while it is
// empty, saving it would lose every profile.
TEST_F(ProfileManagerTest, NeverSavesAfterAFailedLoadOrAnEmptyList) {
  // Unterminated XML, which makes the load fail.
  const std::string broken = "<Profiles><Profile Name=\"mine\"";
  test::WriteFileBytes(ProfilesFilePath(), broken);
  {
    TfrmProfileManager manager;
    // The failed load is reported once, when the manager is constructed.
    EXPECT_EQ(ui.Texts(Kind::Error).size(), 1u);
    EXPECT_FALSE(manager.Loaded());
    EXPECT_FALSE(Child<QWidget>(manager, "btnOK")->isEnabled());
    manager.Add();
    Child<QLineEdit>(manager, "edtName")->setText("new");
    manager.Update();
    // OK stays disabled even after a profile has been committed.
    EXPECT_FALSE(Child<QWidget>(manager, "btnOK")->isEnabled());
    // Calls reject every 10 ms and notes whether the dialog was visible, so a dialog that opens
    // anyway does not block the test.
    QTimer closer;  // closes the dialog should it open after all
    bool opened = false;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      opened = opened || manager.isVisible();
      manager.reject();
    });
    closer.start(10);
    // exec returns Rejected without ever showing the dialog.
    EXPECT_EQ(manager.exec(), QDialog::Rejected);
    EXPECT_FALSE(opened);
    // A direct save is refused as well, and the broken bytes survive untouched.
    EXPECT_FALSE(manager.SaveProfiles());
  }
  EXPECT_EQ(test::ReadFileBytes(ProfilesFilePath()), broken);

  const std::string empty = "<Profiles />";
  test::WriteFileBytes(ProfilesFilePath(), empty);
  // An empty Profiles element counts as a successful load and enables OK, but saving an empty list
  // is still refused and the file stays as written.
  TfrmProfileManager manager;
  EXPECT_TRUE(manager.Loaded());
  EXPECT_TRUE(Child<QWidget>(manager, "btnOK")->isEnabled());
  EXPECT_FALSE(manager.SaveProfiles());
  EXPECT_EQ(test::ReadFileBytes(ProfilesFilePath()), empty);
}

TEST_F(ProfileManagerTest, TitleExampleFollowsTheFocusedTitle) {
  TfrmProfileManager manager;
  manager.show();
  QApplication::setActiveWindow(&manager);
  // Edit enables the fields, which a field needs before it can take the focus.
  manager.Edit();
  // Tab 1 holds the title fields.
  Child<QTabWidget>(manager, "PageControl")->setCurrentIndex(1);
  auto* centre = Child<QLineEdit>(manager, "edtBottomCenter");
  centre->setFocus();
  ASSERT_TRUE(centre->hasFocus());
  auto* example = Child<QLabel>(manager, "lblExample");
  // The example expands fixed sample values: $p becomes 1, $n becomes 5, $A becomes 48 and $F
  // becomes filename.jpg.
  EXPECT_EQ(example->text(), "Page 1 of 5");
  centre->setText("$A thumbs in $F");
  EXPECT_EQ(example->text(), "48 thumbs in filename.jpg");
  // Another field's text does not touch the example until it has the focus.
  auto* left = Child<QLineEdit>(manager, "edtTopLeft");
  // Changing an unfocused field leaves the example as it was; moving the focus to that field
  // switches the example to it.
  left->setText("$p");
  EXPECT_EQ(example->text(), "48 thumbs in filename.jpg");
  left->setFocus();
  EXPECT_EQ(example->text(), "1");
}

// Answers the open dialog with a script and remembers where it started.
class ScriptedFileDialogs : public TFileDialogs {
 public:
  // Installs itself as the file dialogs for its whole lifetime and puts the previous ones back on
  // destruction, so it must outlive every browse it answers.
  ScriptedFileDialogs() : previous_(SetFileDialogs(this)) {}
  ~ScriptedFileDialogs() override { SetFileDialogs(previous_); }
  bool OpenFiles(QWidget*, const QString&, const QString& startFolder, const QStringList& filters,
                 int& filterIndex, QStringList& files) override {
    // Records each start folder, so the test can see which folder was remembered.
    starts.push_back(startFolder);
    // Browsing for a tile passes no filter list.
    EXPECT_TRUE(filters.isEmpty());
    // An empty answer stands for a cancelled dialog.
    if (answer.isEmpty()) return false;
    files = answer;
    // Sets a filter index, so the test can check that the manager stores it.
    filterIndex = 3;
    return true;
  }
  bool SaveFile(QWidget*, const QString&, const QString&, const QStringList&, int&,
                QString&) override {
    // Saving is always answered as cancelled.
    return false;
  }
  QStringList answer;
  QStringList starts;

 private:
  // The file dialogs that were installed before this one.
  TFileDialogs* previous_;
};

TEST_F(ProfileManagerTest, TileBrowseStoresThePathAndRemembersItsFolder) {
  ScriptedFileDialogs dialogs;
  TfrmProfileManager manager;
  manager.Add();
  Child<QCheckBox>(manager, "chkTiled")->setChecked(true);
  const QString tile = QString::fromStdString(Path("walls/tile.png"));
  dialogs.answer = {tile, QString::fromStdString(Path("walls/other.png"))};
  // The first browse starts in an empty folder because nothing is remembered yet. Of the two
  // chosen files, only the first becomes the tile path.
  Child<TButtonEdit>(manager, "edtTile")->ClickButton();
  EXPECT_EQ(Child<TButtonEdit>(manager, "edtTile")->text(), tile);
  {
    auto settings = OpenSettings();
    // The chosen file's folder and the returned filter index are written to the settings.
    EXPECT_EQ(settings->ReadString("frmProfileManager", "OpenDialog", ""), Path("walls"));
    EXPECT_EQ(settings->ReadInteger("frmProfileManager", "OpenDialog.Index", 0), 3);
  }

  // Cancelled: the field keeps its path; the browser started in the remembered folder.
  dialogs.answer.clear();
  // BrowseTile is the same action as clicking the field's button.
  manager.BrowseTile();
  EXPECT_EQ(dialogs.starts, (QStringList{"", QString::fromStdString(Path("walls"))}));
  EXPECT_EQ(Child<TButtonEdit>(manager, "edtTile")->text(), tile);
}

// A desktop program has no working folder to speak of: "~" and relative
// names are taken from the home folder, and the field shows the result.
TEST_F(ProfileManagerTest, ATypedTilePathIsTakenFromTheHomeFolder) {
  // Keeps the old HOME so it can be restored at the end; HOME then points at the test folder so
  // the expected paths are known.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir_.c_str(), 1);
  TfrmProfileManager manager;
  manager.Edit();
  Child<QCheckBox>(manager, "chkTiled")->setChecked(true);
  auto* tile = Child<TButtonEdit>(manager, "edtTile");
  tile->setText("~/walls/paper.png");
  // Update expands "~" against HOME, stores the absolute path, and writes it back into the field.
  manager.Update();
  EXPECT_EQ(manager.Profiles()[0].TilePath, Path("walls/paper.png"));
  EXPECT_EQ(tile->text().toStdString(), Path("walls/paper.png"));
  manager.Edit();
  tile->setText("walls/../tiles/a.png");
  // A relative name is resolved from HOME with ".." removed when the field is left, before any
  // Update.
  emit tile->editingFinished();  // leaving the field
  EXPECT_EQ(tile->text().toStdString(), Path("tiles/a.png"));
  setenv("HOME", home.c_str(), 1);
}

TEST_F(ProfileManagerTest, ResampleFrameShowsTheChosenFilter) {
  TfrmProfileManager manager;
  auto* frame = Child<TTResampleFrame>(manager, "frameResample");
  // The default profile's resample filter is 1.
  EXPECT_EQ(frame->FilterIndex(), 1);  // the default profile's filter
  const QImage bilinear = frame->Resampled();
  EXPECT_EQ(bilinear.size(), QSize(198, 173));
  frame->SetFilterIndex(0);
  // Filter 0 gives a different image from filter 1.
  EXPECT_NE(frame->Resampled(), bilinear);
  // Pixels are doubled: the view shows the top-left quarter enlarged.
  const QImage& box = frame->Resampled();
  // Each source pixel covers a 2 x 2 block, so (10,10) and (11,11) both come from source pixel
  // (5,5).
  EXPECT_EQ(box.pixel(10, 10), box.pixel(11, 11));
}

}  // namespace
}  // namespace kivra
