// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile_list_editor.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "scripted_message_ui.h"
#include "texts/dialog_texts.h"

namespace kivra {
namespace {

// Profiles that are only names, and one field that shows or edits a name.
class NameListHost : public TProfileListHost {
 public:
  // The profiles are plain strings and `field` stands for the single edit field; every commit or
  // removal sets `changed`, which is what HasUnsavedChanges reports.
  int ProfileCount() const override { return static_cast<int>(profiles.size()); }
  std::string ProfileName(int index) const override { return profiles.at(index); }
  void ShowProfile(int index) override { field = profiles.at(index); }
  void BeginAdd() override { field = "New"; }
  void BeginEdit(int index) override { field = profiles.at(index); }
  // An empty field is reported through ShowError, and the scripted message UI records the text;
  // the first scenario's Update step on an empty field expects exactly "no name" and no commit.
  bool ValidateEdit() override {
    if (field.empty()) ShowError("no name");
    return !field.empty();
  }
  // Both expressions separated by the comma run in order; at() throws for an index outside the
  // list instead of writing past it.
  void CommitEdit(int index) override { profiles.at(index) = field, changed = true; }
  void CommitNew() override { profiles.push_back(field), changed = true; }
  // Restoring the field from the stored profile is how Esc answered with Yes brings "d" back after
  // "e" was typed.
  void EditDiscarded(int index) override { ShowProfile(index); }
  void RemoveProfile(int index) override {
    profiles.erase(profiles.begin() + index);
    changed = true;
  }
  // RunScenario checks that this flag equals the step's expected editing state after every step.
  void EnterState(bool editing) override { fieldEnabled = editing; }
  bool HasUnsavedChanges() const override { return changed; }

  std::vector<std::string> profiles;
  std::string field;
  bool fieldEnabled = false;
  bool changed = false;
};

class EditorDialog : public QDialog {
 public:
  // Reparenting hands the list to the dialog, so the widgets the tests create with new are
  // destroyed with it, and findChild in Run can find the list by its object name.
  EditorDialog(QWidget* list, NameListHost& host) {
    list->setParent(this);
    editor =
        new TProfileListEditor(*this, list, host, {"Add", "Edit", "Remove", "Update", "Discard"});
  }
  // Esc reaches reject(); the dialog closes only when MayReject agrees, which the scenarios expect
  // to ask the Discard question while editing and the Save question when changes are unsaved.
  void reject() override {
    if (editor->MayReject()) QDialog::reject();
  }
  TProfileListEditor* editor;
};

// Type writes host.field directly, standing in for the user typing; Pick changes the list's
// current entry; Esc sends a real key press to the dialog.
enum class Act { Add, Edit, Type, Update, Discard, Remove, Pick, Esc };

struct Step {
  Act act;
  std::string arg;  // Type: the text; Pick: the entry
  // The buttons the scripted message boxes return, one per question, in order.
  std::vector<DialogButton> answers;
  // After the step:
  std::string names;  // the list's entries, joined by "|"
  int selected;
  bool editing;
  std::string field;
  std::string shown;  // what the step's message boxes said, joined by "|"
};

struct Scenario {
  const char* label;
  std::vector<std::string> profiles;
  std::vector<Step> steps;
  int result;  // of the dialog at the end: -1 still open
};

const DialogButton Yes = DialogButton::Yes, No = DialogButton::No, Cancel = DialogButton::Cancel;
const std::string Discard = texts::DlgConfirmDiscard;
const std::string Save = texts::DlgSaveChanges;

// In the first scenario, Remove answered No keeps c, Yes removes it and selects b at index 1; Esc
// while editing answered No stays in the edit, Yes discards it; after the commit, Esc with Cancel
// stays open and with Yes closes as Accepted.
const Scenario Scenarios[] = {
    {"add, refuse, commit, edit, Esc discards, Esc saves",
     {"a", "b", "c"},
     {
         {Act::Pick, "2", {}, "a|b|c", 2, false, "c", ""},
         {Act::Remove, "", {No}, "a|b|c", 2, false, "c", "Do you really want to delete profile c?"},
         {Act::Remove, "", {Yes}, "a|b", 1, false, "b", "Do you really want to delete profile c?"},
         {Act::Add, "", {}, "a|b", 1, true, "New", ""},
         {Act::Type, "", {}, "a|b", 1, true, "", ""},
         {Act::Update, "", {}, "a|b", 1, true, "", "no name"},
         {Act::Type, "d", {}, "a|b", 1, true, "d", ""},
         {Act::Update, "", {}, "a|b|d", 2, false, "d", ""},
         {Act::Edit, "", {}, "a|b|d", 2, true, "d", ""},
         {Act::Type, "e", {}, "a|b|d", 2, true, "e", ""},
         {Act::Esc, "", {No}, "a|b|d", 2, true, "e", Discard},
         {Act::Esc, "", {Yes}, "a|b|d", 2, false, "d", Discard},
         {Act::Edit, "", {}, "a|b|d", 2, true, "d", ""},
         {Act::Type, "D", {}, "a|b|d", 2, true, "D", ""},
         {Act::Update, "", {}, "a|b|D", 2, false, "D", ""},
         {Act::Esc, "", {Cancel}, "a|b|D", 2, false, "D", Save},
         {Act::Esc, "", {Yes}, "a|b|D", 2, false, "D", Save},
     },
     QDialog::Accepted},
    {"a removed entry selects the one before it, or the new first; Esc without saving",
     {"a", "b", "c", "d"},
     {
         {Act::Pick, "2", {}, "a|b|c|d", 2, false, "c", ""},
         {Act::Remove,
          "",
          {Yes},
          "a|b|d",
          1,
          false,
          "b",
          "Do you really want to delete profile c?"},
         {Act::Pick, "0", {}, "a|b|d", 0, false, "a", ""},
         {Act::Remove, "", {Yes}, "b|d", 0, false, "b", "Do you really want to delete profile a?"},
         {Act::Esc, "", {No}, "b|d", 0, false, "b", Save},
     },
     QDialog::Rejected},
    {"at least one profile; a discarded add adds nothing; Esc closes when nothing changed",
     {"only"},
     {
         {Act::Remove, "", {Yes}, "only", 0, false, "only", "You must have at least one profile"},
         {Act::Add, "", {}, "only", 0, true, "New", ""},
         {Act::Discard, "", {Yes}, "only", 0, false, "only", Discard},
         {Act::Esc, "", {}, "only", 0, false, "only", ""},
     },
     QDialog::Rejected},
    {"an empty list: nothing to edit or remove, Add makes the first",
     {},
     {
         {Act::Edit, "", {}, "", -1, false, "", "First, select a profile to edit"},
         {Act::Remove, "", {}, "", -1, false, "", "You must have at least one profile"},
         {Act::Add, "", {}, "", -1, true, "New", ""},
         {Act::Update, "", {}, "New", 0, false, "New", ""},
     },
     -1},
};

// Puts "|" before every part except the first, so {"a", "b"} gives "a|b" and an empty vector gives
// "".
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "|") + part;
  return joined;
}

// Reads the entries from whichever of the two widget kinds the list is; any other widget kind
// yields "".
std::string Entries(QWidget* list) {
  std::vector<std::string> names;
  if (auto* combo = qobject_cast<QComboBox*>(list))
    for (int i = 0; i < combo->count(); ++i) names.push_back(combo->itemText(i).toStdString());
  if (auto* widget = qobject_cast<QListWidget*>(list))
    for (int i = 0; i < widget->count(); ++i)
      names.push_back(widget->item(i)->text().toStdString());
  return Joined(names);
}

// Add, Update and Remove go through their buttons' clicks, so the button wiring is exercised,
// while Edit and Discard call the editor directly.
void Run(const Step& step, EditorDialog& dialog, NameListHost& host) {
  TProfileListEditor& editor = *dialog.editor;
  switch (step.act) {
    case Act::Add:
      return editor.AddButton()->click();
    case Act::Edit:
      return editor.Edit();
    case Act::Type:
      host.field = step.arg;
      return;
    case Act::Update:
      return editor.UpdateButton()->click();
    case Act::Discard:
      return editor.Discard();
    case Act::Remove:
      return editor.RemoveButton()->click();
    case Act::Pick: {
      // RunScenario names the list "list"; changing its current entry drives the editor as a user
      // selection would.
      QWidget* list = dialog.findChild<QWidget*>("list");
      if (auto* combo = qobject_cast<QComboBox*>(list)) combo->setCurrentIndex(std::stoi(step.arg));
      if (auto* widget = qobject_cast<QListWidget*>(list))
        widget->setCurrentRow(std::stoi(step.arg));
      return;
    }
    case Act::Esc:
      return QTest::keyClick(&dialog, Qt::Key_Escape);
  }
}

void RunScenario(const Scenario& scenario, QWidget* list) {
  list->setObjectName("list");
  NameListHost host;
  host.profiles = scenario.profiles;
  EditorDialog dialog(list, host);
  dialog.editor->Fill();
  dialog.show();
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    // A new scripted UI for each step, so `shown` holds only that step's messages and `answers`
    // only that step's replies.
    test::ScriptedMessageUi ui;
    ui.answers.assign(step.answers.begin(), step.answers.end());
    Run(step, dialog, host);
    std::vector<std::string> shown;
    for (const auto& s : ui.shown) shown.push_back(s.text);
    EXPECT_EQ(Joined(shown), step.shown);
    // The widget's entries and the host's profiles are both compared with the same names, so the
    // list has to stay in step with the data after every change.
    EXPECT_EQ(Entries(list), step.names);
    EXPECT_EQ(Joined(host.profiles), step.names);
    EXPECT_EQ(dialog.editor->Selected(), step.selected);
    EXPECT_EQ(dialog.editor->Editing(), step.editing);
    EXPECT_EQ(host.field, step.field);
    // The states: list and its commands, or the fields with Update and Discard.
    EXPECT_EQ(list->isEnabled(), !step.editing);
    EXPECT_EQ(dialog.editor->AddButton()->isEnabled(), !step.editing);
    EXPECT_EQ(dialog.editor->UpdateButton()->isEnabled(), step.editing);
    EXPECT_EQ(host.fieldEnabled, step.editing);
  }
  if (scenario.result < 0) {
    EXPECT_TRUE(dialog.isVisible());
  } else {
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), scenario.result);
  }
}

// Each scenario runs on a drop-down list and on a list box, since the editor handles both kinds of
// widget.
TEST(ProfileListEditorTest, StepsGiveTheListTheStateAndTheQuestions) {
  for (const Scenario& scenario : Scenarios) {
    SCOPED_TRACE(scenario.label);
    {
      SCOPED_TRACE("drop-down list");
      RunScenario(scenario, new QComboBox);
    }
    SCOPED_TRACE("list box");
    RunScenario(scenario, new QListWidget);
  }
}

// The profiles a and b in a list box, the first shown.
struct TwoInAListBox {
  // host and list are declared before dialog, so both are constructed before dialog's initializer
  // uses them; Fill runs only after the profiles are assigned, so the list receives a and b.
  TwoInAListBox() {
    host.profiles = {"a", "b"};
    dialog.editor->Fill();
  }
  NameListHost host;
  QListWidget* list = new QListWidget;
  EditorDialog dialog{list, host};
};

// In the view state a selection loads the entry into the field; in the edit state a selection
// change must leave the typed text untouched.
TEST(ProfileListEditorTest, PickingAnEntryShowsItOnlyInTheViewState) {
  TwoInAListBox two;
  two.list->setCurrentRow(1);
  EXPECT_EQ(two.host.field, "b");
  two.dialog.editor->Edit();
  two.host.field = "typed";
  two.list->setCurrentRow(0);  // as a test may; the user cannot, the list is disabled
  EXPECT_EQ(two.host.field, "typed");
}

TEST(ProfileListEditorTest, ADoubleClickOnAnEntryEditsIt) {
  TwoInAListBox two;
  two.dialog.show();
  // Waiting for the window to be shown gives the list real geometry, so visualItemRect yields the
  // second entry's on-screen position for the clicks below.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&two.dialog));
  const QPoint second = two.list->visualItemRect(two.list->item(1)).center();
  QTest::mouseClick(two.list->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(two.list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_TRUE(two.dialog.editor->Editing());
  EXPECT_EQ(two.dialog.editor->Mode(), TProfileListEditor::TMode::Editing);
  EXPECT_EQ(two.dialog.editor->Selected(), 1);
}

}  // namespace
}  // namespace kivra
