// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_dialog.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "cli/cli.h"
#include "core/xml_ini_file.h"
#include "dialog_children.h"
#include "jobs/progress_window.h"
#include "scripted_message_ui.h"
#include "test_support.h"
#include "texts/dialog_texts.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {
namespace {

using Kind = test::ScriptedMessageUi::Kind;

// Fixture for the web creation dialog. ui scripts the answers to questions and the folders the
// browser returns, and records the texts of messages and the titles and starts of browsing.
class WebDialogTest : public test::TempDirTest {
 protected:
  // Finds the dialog's child widget by object name, cast to T.
  template <class T = QWidget>
  static T* Child(const QWidget& dialog, const QString& name) {
    return test::ChildOf<T>(dialog, name);
  }
  static QLineEdit* Edit(const QWidget& dialog, const QString& name) {
    return Child<QLineEdit>(dialog, name);
  }
  // Gives the profile names in document order.
  static std::vector<std::string> Names(TfrmWebCreation& dialog) {
    std::vector<std::string> names;
    for (int i = 0; i < dialog.Root().Count(); ++i)
      names.push_back(dialog.Root().Profile(i).Name());
    return names;
  }
  // Adds named profiles through the dialog and saves them with OK.
  void MakeProfiles(const std::vector<std::string>& names) {
    // Each Add starts a new profile in the controls, and Update stores it in the document. accept
    // then writes the file.
    TfrmWebCreation dialog;
    for (const auto& name : names) {
      dialog.Add();
      Edit(dialog, "edtProfileName")->setText(QString::fromStdString(name));
      dialog.Update();
    }
    dialog.accept();
  }

  test::ScriptedMessageUi ui;
};

// A comment and element text that the user put into the file survive the dialog's OK. They are
// re-indented and written with CRLF line ends.
TEST_F(WebDialogTest, OkKeepsTheUsersCommentsAndTextsInTheFile) {
  // With no names, this only opens the dialog and accepts, so the file holds the default profile.
  MakeProfiles({});
  std::string text = test::ReadFileBytes(WebProfilesFileName());
  const std::string title = "<PageTitle value=\"\" />";
  ASSERT_NE(text.find(title), std::string::npos);
  text.replace(text.find(title), title.size(),
               "<!-- as the club wants it --><PageTitle value=\"\">club</PageTitle>");
  test::WriteFileBytes(WebProfilesFileName(), text);
  {
    TfrmWebCreation dialog;
    dialog.accept();
  }
  const std::string saved = test::ReadFileBytes(WebProfilesFileName());
  EXPECT_NE(saved.find("      <!-- as the club wants it -->\r\n"
                       "      <PageTitle value=\"\">club</PageTitle>\r\n"),
            std::string::npos)
      << saved;
}

// The stored tab index 99 is out of range, and the dialog opens on tab 5, the last one.
TEST_F(WebDialogTest, OpensOnTheDefaultProfileInBrowseModeAndTheLastTab) {
  {
    auto settings = OpenSettings();
    settings->WriteInteger("frmWebCreation", "PageControl", 99);
  }
  TfrmWebCreation dialog;
  EXPECT_EQ(dialog.windowTitle(), "Web Creation");
  EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl")->currentIndex(), 5);
  auto* list = Child<QListWidget>(dialog, "lstProfiles");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Default");
  EXPECT_EQ(dialog.SelectedIndex(), 0);
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), "Default");
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkCreateZip")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkConvert")->isChecked());
  EXPECT_EQ(Edit(dialog, "edtZipFileAlt")->text(), "Download gallery as a zip file");
  EXPECT_EQ(Child<TFloatEdit>(dialog, "edtWidthXY")->ValueAsInteger(), 1024);
  EXPECT_EQ(Child<TLabeledComboBox>(dialog, "cmbReshrinkFilter")->currentIndex(), 2);

  EXPECT_FALSE(dialog.EditMode());
  for (const char* on : {"lstProfiles", "btnAdd", "btnEdit", "btnRemove", "btnMake", "btnOK",
                         "btnCancel", "btnHelp"})
    EXPECT_TRUE(Child(dialog, on)->isEnabled()) << on;
  for (const char* off : {"btnUpdate", "btnDiscard", "edtProfileName", "chkCreateZip",
                          "edtSmallTop", "RadioReshrinkMethod", "edtPercentage", "edtWidthXY",
                          "RadioConvertFormat", "memCustomHeader", "chkUseDefaultLarge"})
    EXPECT_FALSE(Child(dialog, off)->isEnabled()) << off;
  auto* name = Edit(dialog, "edtProfileName");
  // In browse mode the name field takes the button colour as its base, unlike the base colour it
  // gets in edit mode.
  EXPECT_EQ(name->palette().color(QPalette::Active, QPalette::Base),
            QApplication::palette().color(QPalette::Active, QPalette::Button));
  Child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(2);
}

// Edit switches on edit mode. OK and the profile list are disabled, Update is enabled, and each
// field follows the box or button it depends on.
TEST_F(WebDialogTest, EditModeEnablesByTheBoxesAndButtons) {
  TfrmWebCreation dialog;
  dialog.Edit();
  EXPECT_TRUE(dialog.EditMode());
  EXPECT_FALSE(Child(dialog, "btnOK")->isEnabled());
  EXPECT_FALSE(Child(dialog, "lstProfiles")->isEnabled());
  EXPECT_TRUE(Child(dialog, "btnUpdate")->isEnabled());
  EXPECT_EQ(Edit(dialog, "edtProfileName")->palette().color(QPalette::Active, QPalette::Base),
            QApplication::palette().color(QPalette::Active, QPalette::Base));

  // Reduce off: no method, no numbers; the default profile's method is by width/height.
  EXPECT_FALSE(Child(dialog, "RadioReshrinkMethod")->isEnabled());
  EXPECT_FALSE(Child(dialog, "edtWidthXY")->isEnabled());
  Child<QCheckBox>(dialog, "chkReshrink")->setChecked(true);
  EXPECT_TRUE(Child(dialog, "RadioReshrinkMethod")->isEnabled());
  EXPECT_FALSE(Child(dialog, "edtPercentage")->isEnabled());
  EXPECT_TRUE(Child(dialog, "edtWidthXY")->isEnabled());
  // RadioReshrinkMethod0 chooses the percentage, which enables edtPercentage and disables
  // edtWidthXY.
  Child<QAbstractButton>(dialog, "RadioReshrinkMethod0")->click();
  EXPECT_TRUE(Child(dialog, "edtPercentage")->isEnabled());
  EXPECT_FALSE(Child(dialog, "edtWidthXY")->isEnabled());

  EXPECT_TRUE(Child(dialog, "RadioConvertFormat")->isEnabled());
  Child<QCheckBox>(dialog, "chkConvert")->setChecked(false);
  EXPECT_FALSE(Child(dialog, "RadioConvertFormat")->isEnabled());

  EXPECT_FALSE(Child(dialog, "edtSmallZip")->isEnabled());
  // Clearing use-default for the small buttons enables only the small picture fields; the large
  // ones stay disabled.
  Child<QCheckBox>(dialog, "chkUseDefaultSmall")->setChecked(false);
  EXPECT_TRUE(Child(dialog, "edtSmallZip")->isEnabled());
  EXPECT_FALSE(Child(dialog, "edtLargeZip")->isEnabled());

  EXPECT_FALSE(Child(dialog, "edtCssUrl")->isEnabled());
  Child<QAbstractButton>(dialog, "RadioCustomCSS")->click();
  EXPECT_TRUE(Child(dialog, "edtCssUrl")->isEnabled());

  // The header texts follow the box only as of entering edit mode.
  auto* header = Child<QCheckBox>(dialog, "chkHeaderFooter");
  // The header fields are enabled only by leaving and entering edit mode again; changing the box
  // alone does not enable them.
  header->setChecked(false);
  dialog.SetEditMode(false);
  dialog.SetEditMode(true);
  EXPECT_FALSE(Child(dialog, "memCustomHeader")->isEnabled());
  header->setChecked(true);
  EXPECT_FALSE(Child(dialog, "memCustomHeader")->isEnabled());
  dialog.SetEditMode(false);
  dialog.SetEditMode(true);
  EXPECT_TRUE(Child(dialog, "memCustomHeader")->isEnabled());
}

// Add empties the title typed before it and fills the built-in navigation texts. The document
// gains nothing until Update.
TEST_F(WebDialogTest, AddFillsTheBuiltInTextsAndUpdateWithoutNameIsRefused) {
  TfrmWebCreation dialog;
  Edit(dialog, "edtPageTitle")->setText("kept?");
  dialog.Add();
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), "New");
  EXPECT_TRUE(Edit(dialog, "edtPageTitle")->text().isEmpty());
  EXPECT_EQ(Edit(dialog, "edtNextPageText")->text(), "Next");
  EXPECT_EQ(Edit(dialog, "edtPrevPageAlt")->text(), "Go to previous page");
  EXPECT_EQ(Edit(dialog, "edtSlideShowText")->text(), "SlideShow");
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkUseDefaultLarge")->isChecked());
  EXPECT_FALSE(Child(dialog, "edtLargeTop")->isEnabled());
  EXPECT_EQ(dialog.Root().Count(), 1);  // nothing in the document until Update

  Child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(3);
  // A name made only of blanks counts as no name. Update shows the error, switches to tab 0, stays
  // in edit mode and adds nothing.
  Edit(dialog, "edtProfileName")->setText("   ");
  dialog.Update();
  EXPECT_EQ(ui.Texts(Kind::Error),
            std::vector<std::string>{"You must supply a name for this profile"});
  EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl")->currentIndex(), 0);
  EXPECT_TRUE(dialog.EditMode());
  EXPECT_EQ(dialog.Root().Count(), 1);
}

// One empty field among the large pictures turns that set back to the default buttons, with a
// warning and tab 3. The profile is still stored and selected, and the file names typed earlier
// are kept.
TEST_F(WebDialogTest, EmptyPictureFieldsAreRepairedWithDefaultButtons) {
  TfrmWebCreation dialog;
  dialog.Add();
  Child<QCheckBox>(dialog, "chkUseDefaultLarge")->setChecked(false);
  for (const char* field : {"Top", "First", "Prev", "Next", "Last", "Slide"})
    Edit(dialog, QString("edtLarge%1").arg(field))->setText("big.png");
  // A field of blanks counts as empty.
  Edit(dialog, "edtLargeZip")->setText("  ");
  Edit(dialog, "edtProfileName")->setText("Mine");
  dialog.Update();
  EXPECT_EQ(ui.Texts(Kind::Warning),
            std::vector<std::string>{"One of the fields in the Large buttons page is empty\n"
                                     "Large buttons will be used for this profile"});
  EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl")->currentIndex(), 3);
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkUseDefaultLarge")->isChecked());
  EXPECT_FALSE(dialog.EditMode());
  ASSERT_EQ(Names(dialog), (std::vector<std::string>{"Default", "Mine"}));
  EXPECT_EQ(dialog.SelectedIndex(), 1);
  TXMLWebProfileType mine = dialog.Root().Profile(1);
  EXPECT_TRUE(mine.LargeButtons().UseDefaultButtons().Value());
  EXPECT_EQ(mine.LargeButtons().ButtonTop().Value(), "big.png");
  EXPECT_TRUE(mine.SmallButtons().UseDefaultButtons().Value());
}

// Sets every kind of control in edit mode and stores them with Update. It then shows another
// profile and this one again, so every value is read back from the document.
TEST_F(WebDialogTest, EveryValueGoesBackIntoItsOwnControl) {
  MakeProfiles({"Other"});
  TfrmWebCreation dialog;
  dialog.Edit();
  Edit(dialog, "edtProfileName")->setText(" Spaced ");
  Edit(dialog, "edtPageTitle")->setText("Title & <more>");
  Edit(dialog, "edtLinkToTopPage")->setText("http://example.org/");
  Child<QAbstractButton>(dialog, "RadioGalleryKind1")->click();
  Child<QAbstractButton>(dialog, "RadioCustomCSS")->click();
  Edit(dialog, "edtCssUrl")->setText("style.css");
  Child<QCheckBox>(dialog, "chkCreateZip")->setChecked(false);
  const char* navigation[] = {"TopPage",  "FirstPage", "PrevPage", "NextPage",
                              "LastPage", "SlideShow", "ZipFile"};
  for (const char* n : navigation) {
    Edit(dialog, QString("edt%1Text").arg(n))->setText(QString("%1 text").arg(n));
    Edit(dialog, QString("edt%1Alt").arg(n))->setText(QString("%1 tip").arg(n));
  }
  const char* pictures[] = {"Top", "First", "Prev", "Next", "Last", "Slide", "Zip"};
  for (const char* set : {"Small", "Large"}) {
    Child<QCheckBox>(dialog, QString("chkUseDefault%1").arg(set))->setChecked(false);
    for (const char* p : pictures)
      Edit(dialog, QString("edt%1%2").arg(set, p))->setText(QString("%1-%2.png").arg(set, p));
  }
  Child<QCheckBox>(dialog, "chkReshrink")->setChecked(true);
  Child<QAbstractButton>(dialog, "RadioReshrinkMethod0")->click();
  Child<TFloatEdit>(dialog, "edtPercentage")->SetValue(42);
  Child<TFloatEdit>(dialog, "edtWidthXY")->SetValue(777);
  Child<TLabeledComboBox>(dialog, "cmbReshrinkFilter")->setCurrentIndex(5);
  Child<QAbstractButton>(dialog, "RadioConvertFormat2")->click();
  Child<QCheckBox>(dialog, "chkHeaderFooter")->setChecked(true);
  Child<QPlainTextEdit>(dialog, "memCustomHeader")->setPlainText("<p>one</p>\n<p>two</p>");
  Child<QPlainTextEdit>(dialog, "memCustomFooter")->setPlainText("foot");
  dialog.Update();

  TXMLWebProfileType stored = dialog.Root().Profile(0);
  // The stored name keeps its blanks; only the empty-name check looks past them.
  EXPECT_EQ(stored.Name(), " Spaced ");
  EXPECT_EQ(stored.Navigation().SlideShowText().Alt(), "SlideShow tip");
  EXPECT_EQ(stored.LargeButtons().ButtonLast().Value(), "Large-Last.png");
  EXPECT_EQ(stored.LargeButtons().ButtonSlide().Value(), "Large-Slide.png");
  // Header lines are stored with CRLF and shown again with LF.
  EXPECT_EQ(stored.HeaderFooter().CustomHeader().Value(), "<p>one</p>\r\n<p>two</p>");
  EXPECT_EQ(stored.ImageOptions().ConvertFormat().Value(), 2);
  EXPECT_EQ(Child<QListWidget>(dialog, "lstProfiles")->item(0)->text(), " Spaced ");

  // Show another profile, then this one again.
  Child<QListWidget>(dialog, "lstProfiles")->setCurrentRow(1);
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), "Other");
  Child<QListWidget>(dialog, "lstProfiles")->setCurrentRow(0);
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), " Spaced ");
  EXPECT_EQ(Edit(dialog, "edtPageTitle")->text(), "Title & <more>");
  EXPECT_EQ(Edit(dialog, "edtLinkToTopPage")->text(), "http://example.org/");
  EXPECT_TRUE(Child<QAbstractButton>(dialog, "RadioGalleryKind1")->isChecked());
  EXPECT_TRUE(Child<QAbstractButton>(dialog, "RadioCustomCSS")->isChecked());
  EXPECT_EQ(Edit(dialog, "edtCssUrl")->text(), "style.css");
  EXPECT_FALSE(Child<QCheckBox>(dialog, "chkCreateZip")->isChecked());
  for (const char* n : navigation) {
    EXPECT_EQ(Edit(dialog, QString("edt%1Text").arg(n))->text(), QString("%1 text").arg(n));
    EXPECT_EQ(Edit(dialog, QString("edt%1Alt").arg(n))->text(), QString("%1 tip").arg(n));
  }
  for (const char* set : {"Small", "Large"}) {
    EXPECT_FALSE(Child<QCheckBox>(dialog, QString("chkUseDefault%1").arg(set))->isChecked());
    for (const char* p : pictures)
      EXPECT_EQ(Edit(dialog, QString("edt%1%2").arg(set, p))->text(),
                QString("%1-%2.png").arg(set, p));
  }
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkReshrink")->isChecked());
  EXPECT_TRUE(Child<QAbstractButton>(dialog, "RadioReshrinkMethod0")->isChecked());
  EXPECT_EQ(Child<TFloatEdit>(dialog, "edtPercentage")->ValueAsInteger(), 42);
  EXPECT_EQ(Child<TFloatEdit>(dialog, "edtWidthXY")->ValueAsInteger(), 777);
  EXPECT_EQ(Child<TLabeledComboBox>(dialog, "cmbReshrinkFilter")->currentIndex(), 5);
  EXPECT_TRUE(Child<QAbstractButton>(dialog, "RadioConvertFormat2")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(dialog, "chkHeaderFooter")->isChecked());
  EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memCustomHeader")->toPlainText(),
            "<p>one</p>\n<p>two</p>");
  EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memCustomFooter")->toPlainText(), "foot");
}

// Every attribute below the profile's element, by its path: "Navigation/ButtonTopPageText@alt".
std::map<std::string, std::string> Attributes(const TXMLWebProfileType& profile) {
  std::map<std::string, std::string> values;
  // Visits element children only, adding "/" and the child's name to the path. Since the walk
  // starts at "", the profile's own attributes get keys like "@name", and those below get keys
  // like "/Navigation/ButtonTopPageText@alt".
  std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node node,
                                                                     const std::string& path) {
    for (pugi::xml_attribute a : node.attributes()) values[path + "@" + a.name()] = a.value();
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) walk(child, path + "/" + child.name());
  };
  walk(profile.Node(), "");
  return values;
}

// Gives every attribute another value the dialog can show: flags flip,
// numbers move within their ranges, texts become unique.
void ChangeEveryValue(const TXMLWebProfileType& profile) {
  // n numbers the texts, so each new text differs from every other.
  int n = 0;
  std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node node) {
    for (pugi::xml_attribute a : node.attributes()) {
      const std::string value = a.value();
      char* end = nullptr;
      // strtol leaves end after the digits it read, so *end being '\0' on a non-empty value means
      // the whole value is a number.
      const long number = std::strtol(value.c_str(), &end, 10);
      // The rule for numbers is that 0 becomes 1, values up to 5 go down by one, and larger values
      // halve plus one. For example 1024 becomes 513 and 3 becomes 2. Texts get blanks at both
      // ends, an accented letter and XML special characters, and elements whose names begin with
      // Custom also get CRLF lines.
      if (value == "true" || value == "false")
        a.set_value(value == "true" ? "false" : "true");
      else if (!value.empty() && *end == '\0')
        a.set_value(number == 0 ? 1 : number <= 5 ? number - 1 : number / 2 + 1);
      else
        a.set_value((" text " + std::to_string(++n) + " \xc3\xa9 <&> " +
                     (std::string(node.name()).rfind("Custom", 0) == 0 ? "\r\nmore\r\n" : ""))
                        .c_str());
    }
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) walk(child);
  };
  walk(profile.Node());
}

// The binding's strong check: what is shown and then stored into a new
// profile is the profile, every value of every kind of control.
TEST_F(WebDialogTest, StoringWhatWasShownGivesBackEveryValueOfTheProfile) {
  TfrmWebCreation dialog;
  TXMLWebProfileType shown = dialog.Root().Profile(0);
  // The built-in profile has no location flag of its own: it reads as off.
  shown.ImageOptions().KeepLocation().SetValue(false);
  const auto defaults = Attributes(shown);
  ChangeEveryValue(shown);
  const auto changed = Attributes(shown);
  // Every attribute must differ from its default first, so a value that the controls lose or leave
  // unchanged shows up in the comparison below.
  for (const auto& [key, value] : changed) EXPECT_NE(defaults.at(key), value) << key;

  // ShowProfile fills the controls from profile 0, and StoreProfile writes them into a new, empty
  // profile. That profile must then equal the changed one exactly.
  dialog.ShowProfile(0);
  TXMLWebProfileType stored = dialog.Root().Add();
  dialog.StoreProfile(stored);
  EXPECT_EQ(Attributes(stored), changed);
}

// The keep-location box sits on the image tab and is off and disabled in browse mode. Its value
// reaches the document on Update and the file on accept, and a new dialog reads it back.
TEST_F(WebDialogTest, KeepLocationBoxSitsWithThePictureOptionsAndIsOffByDefault) {
  {
    TfrmWebCreation dialog;
    auto* keep = Child<QCheckBox>(dialog, "chkKeepLocation");
    EXPECT_EQ(keep->text(), "Keep camera location (GPS) in published pictures");
    EXPECT_EQ(keep->parentWidget()->objectName(), "tabImage");
    EXPECT_FALSE(keep->isChecked());
    EXPECT_FALSE(keep->isEnabled());
    dialog.Edit();
    EXPECT_TRUE(keep->isEnabled());
    keep->setChecked(true);
    dialog.Update();
    EXPECT_TRUE(dialog.Root().Profile(0).ImageOptions().KeepLocation().Value());
    dialog.accept();
  }
  EXPECT_NE(test::ReadFileBytes(WebProfilesFileName()).find("<KeepLocation value=\"true\" />"),
            std::string::npos);
  TfrmWebCreation again;
  EXPECT_TRUE(Child<QCheckBox>(again, "chkKeepLocation")->isChecked());
}

// A single profile cannot be removed and gives an error. With three profiles and no answer
// scripted, the question is declined and all three stay.
TEST_F(WebDialogTest, RemoveKeepsOneAndSelectsThePreviousEntry) {
  {
    TfrmWebCreation dialog;
    dialog.Remove();
    EXPECT_EQ(ui.Texts(Kind::Error),
              std::vector<std::string>{"You must have at least one profile"});
    EXPECT_EQ(dialog.Root().Count(), 1);
  }
  MakeProfiles({"b", "c"});
  TfrmWebCreation dialog;
  dialog.Remove();  // No
  EXPECT_EQ(ui.Texts(Kind::Question).back(), "Do you really want to delete profile Default?");
  EXPECT_EQ(dialog.Root().Count(), 3);
  ui.answers.push_back(DialogButton::Yes);
  // Removing entry 0 selects the new entry 0, "b". Removing entry 1 then selects the entry before
  // it.
  dialog.Remove();
  EXPECT_EQ(Names(dialog), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(dialog.SelectedIndex(), 0);
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), "b");
  Child<QListWidget>(dialog, "lstProfiles")->setCurrentRow(1);
  ui.answers.push_back(DialogButton::Yes);
  dialog.Remove();
  EXPECT_EQ(Names(dialog), std::vector<std::string>{"b"});
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), "b");
}

// Kinds 0..2 are shown as they are; a number out of range shows (and so is
// stored back as) the nearest kind, the one the job makes of it.
TEST_F(WebDialogTest, GalleryKindIsShownAndStoredClampedToTheThreeKinds) {
  // Stored kinds 3 and 99 show as 2 and -1 shows as 0. Storing the shown profile writes the
  // clamped kind back into the document.
  TfrmWebCreation dialog;
  TXMLGalleryKindType kind = dialog.Root().Profile(0).GeneralOptions().GalleryKind();
  const struct { int stored, shown; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}, {-1, 0}};
  for (const auto& c : cases) {
    kind.SetValue(c.stored);
    dialog.ShowProfile(0);
    for (int item = 0; item < 3; ++item)
      EXPECT_EQ(
          Child<QAbstractButton>(dialog, QString("RadioGalleryKind%1").arg(item))->isChecked(),
          item == c.shown)
          << "stored " << c.stored << ", item " << item;
    dialog.StoreProfile(dialog.Root().Profile(0));
    EXPECT_EQ(kind.Value(), c.shown) << "stored " << c.stored;
  }
  EXPECT_EQ(Child<QAbstractButton>(dialog, "RadioGalleryKind2")->text(), "&Modern (responsive)");
}

// Discard, answered Yes, leaves edit mode and shows the stored name again. The document still
// holds "Default".
TEST_F(WebDialogTest, DiscardShowsTheStoredProfileAgain) {
  TfrmWebCreation dialog;
  dialog.Edit();
  Edit(dialog, "edtProfileName")->setText("changed");
  ui.answers.push_back(DialogButton::Yes);
  dialog.Discard();
  EXPECT_FALSE(dialog.EditMode());
  EXPECT_EQ(Edit(dialog, "edtProfileName")->text(), "Default");
  EXPECT_EQ(dialog.Root().Profile(0).Name(), "Default");
}

// Cancel after Update leaves the file byte for byte as it was; only accept writes the added
// profile.
TEST_F(WebDialogTest, OnlyOkWritesTheFile) {
  TfrmWebCreation(nullptr);  // creates the file with the built-in profile
  const std::string before = test::ReadFileBytes(WebProfilesFileName());
  ASSERT_FALSE(before.empty());
  {
    TfrmWebCreation dialog;
    dialog.Add();
    Edit(dialog, "edtProfileName")->setText("Added");
    dialog.Update();
    Child<QAbstractButton>(dialog, "btnCancel")->click();
  }
  EXPECT_EQ(test::ReadFileBytes(WebProfilesFileName()), before);
  {
    TfrmWebCreation dialog;
    EXPECT_EQ(Names(dialog), std::vector<std::string>{"Default"});
    dialog.Add();
    Edit(dialog, "edtProfileName")->setText("Added");
    dialog.Update();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  TfrmWebCreation dialog;
  EXPECT_EQ(Names(dialog), (std::vector<std::string>{"Default", "Added"}));
}

// Esc with an edit open discards that edit only; with an added profile that
// only OK saves it asks first, and Save saves.
TEST_F(WebDialogTest, EscapeDiscardsTheEditAndAsksBeforeLosingAnAddedProfile) {
  TfrmWebCreation dialog;
  dialog.show();
  dialog.Add();
  Edit(dialog, "edtProfileName")->setText("Added");
  dialog.Update();
  dialog.Edit();
  Edit(dialog, "edtProfileName")->setText("Renamed");
  // The first Esc comes in edit mode: the question about discarding changes is answered Yes, and
  // the dialog stays open with the added profile.
  ui.answers = {DialogButton::Yes};  // discard the edit
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.EditMode());
  EXPECT_EQ(Names(dialog), (std::vector<std::string>{"Default", "Added"}));

  // The second Esc finds an added profile not yet saved: the save question is answered Cancel, and
  // the dialog stays open.
  ui.answers = {DialogButton::Cancel};
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // The third Esc asks again, and Yes saves the file and accepts the dialog.
  ui.answers = {DialogButton::Yes};  // save
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ui.Texts(Kind::Question),
            (std::vector<std::string>{"Do you really want to discard changes?",
                                      texts::DlgSaveChanges, texts::DlgSaveChanges}));
  TfrmWebCreation reopened;
  EXPECT_EQ(Names(reopened), (std::vector<std::string>{"Default", "Added"}));
  // Nothing changed: Esc closes at once.
  reopened.show();
  QTest::keyClick(&reopened, Qt::Key_Escape);
  EXPECT_FALSE(reopened.isVisible());
  // The reopened dialog asked no question, so the count of questions is still three.
  EXPECT_EQ(ui.Texts(Kind::Question).size(), 3u);
}

TEST_F(WebDialogTest, FailedSaveOnOkIsReportedAndTheDialogStaysOpen) {
  TfrmWebCreation dialog;
  dialog.show();
  dialog.Add();
  Edit(dialog, "edtProfileName")->setText("Precious");
  dialog.Update();
  // A folder where the file should be: the file cannot be replaced.
  const std::string file = WebProfilesFileName();
  std::filesystem::remove(file);
  std::filesystem::create_directories(file + "/blocker");
  dialog.accept();
  ASSERT_EQ(ui.Texts(Kind::Error).size(), 1u);
  EXPECT_EQ(ui.Texts(Kind::Error)[0].rfind("Cannot write to " + file + " - ", 0), 0u);
  EXPECT_TRUE(dialog.isVisible());

  std::filesystem::remove_all(file);
  dialog.accept();  // the retry
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(test::ReadFileBytes(file).find("Precious"), std::string::npos);
}

TEST_F(WebDialogTest, MakeRunsTheGalleryIntoTheChosenFolder) {
  for (const char* name : {"One.png", "two.png"}) {
    FIBITMAP* dib = FreeImage_Allocate(40, 30, 24);
    FreeImage_Save(FIF_PNG, dib, Path(name).c_str(), 0);
    FreeImage_Unload(dib);
  }
  TfrmWebCreation dialog;
  dialog.SetFileListSource([&] {
    return std::vector<std::string>{Path("One.png"), Path("two.png")};
  });

  // No folder is scripted, so the browser returns nothing. No setting is written and no folder is
  // made.
  dialog.Make();  // the folder browser is cancelled
  EXPECT_EQ(ui.browseTitles, std::vector<std::string>{"Select a directory"});
  EXPECT_EQ(OpenSettings()->ReadString("frmWebCreation", "btnMake", "unset"), "unset");
  EXPECT_FALSE(std::filesystem::exists(Path("Gallery")));

  const std::string folder = Path("Gallery/New");
  ui.folders.push_back(folder);
  bool done = false;
  QTimer driver;
  // Polls every 10 ms for the modal progress window and accepts it once its job is over. Make
  // returns only after that, so done is set by then.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (auto* progress = qobject_cast<TfrmKvProgress*>(QApplication::activeModalWidget())) {
      if (!progress->InProgress()) {
        done = true;
        progress->accept();
      }
    }
  });
  driver.start(10);
  dialog.Make();
  driver.stop();
  EXPECT_TRUE(done);
  // The chosen folder is stored in the settings under btnMake, with its letter case kept.
  EXPECT_EQ(OpenSettings()->ReadString("frmWebCreation", "btnMake", ""), folder);
  // Made where chosen, letter case kept.
  EXPECT_FALSE(std::filesystem::is_empty(folder));
  // The second browse also started from an empty folder, since the cancelled first browse stored
  // nothing.
  EXPECT_EQ(ui.browseStarts.back(), "");
}

// Every file under the folder, relative to it, sorted.
std::vector<std::string> Listing(const std::string& folder) {
  // Directories are left out, so only files are compared.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.push_back(std::filesystem::relative(entry, folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs Make into the folder over the files, closing the progress window at its end.
void MakeInto(TfrmWebCreation& dialog, test::ScriptedMessageUi& ui, const std::string& folder) {
  // The folder is queued for the browser. The timer is local and stops when the function returns.
  ui.folders.push_back(folder);
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (auto* progress = qobject_cast<TfrmKvProgress*>(QApplication::activeModalWidget()))
      if (!progress->InProgress()) progress->accept();
  });
  driver.start(10);
  dialog.Make();
}

// A gallery made again leaves nothing of the earlier one behind, once the
// user said so, and never touches the other files of the folder.
TEST_F(WebDialogTest, MakingAgainAsksAndReplacesOnlyWhatTheEarlierGalleryWrote) {
  std::vector<std::string> sources;
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    FIBITMAP* dib = FreeImage_Allocate(40, 30, 24);
    FreeImage_Save(FIF_PNG, dib, Path(name).c_str(), 0);
    FreeImage_Unload(dib);
    sources.push_back(Path(name));
  }
  TfrmWebCreation dialog;
  std::vector<std::string> files = sources;
  dialog.SetFileListSource([&] { return files; });
  const std::string folder = Path("site");
  MakeInto(dialog, ui, folder);
  const std::vector<std::string> first = Listing(folder);
  ASSERT_TRUE(std::filesystem::exists(folder + "/index1.html"));
  // A new folder holds no earlier gallery, so Make asks nothing.
  EXPECT_TRUE(ui.Texts(Kind::Question).empty());  // a new folder: nothing to ask

  // These user files sit in and beside places the gallery writes, with names resembling gallery
  // files.
  const std::vector<std::string> mine = {"notes.txt",        "index.txt",   "other.zip",
                                         "graphics/own.png", "keep/x.html", "slidepages/mine.txt"};
  for (const std::string& name : mine) {
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + name).parent_path());
    test::WriteFileBytes(folder + "/" + name, "mine");
  }
  const std::vector<std::string> withMine = Listing(folder);

  files = {sources[0]};
  // With no answer scripted, the question about the earlier gallery is declined, and the folder is
  // left exactly as it was.
  MakeInto(dialog, ui, folder);  // No: nothing is made
  ASSERT_EQ(ui.Texts(Kind::Question).size(), 1u);
  EXPECT_NE(ui.Texts(Kind::Question)[0].find("holds an earlier gallery"), std::string::npos);
  EXPECT_EQ(Listing(folder), withMine);

  ui.answers = {DialogButton::Yes};
  // Answered Yes, the gallery is remade from one source. Every user file stays, images/ holds one
  // copy and its thumbnail, there is exactly one archive besides other.zip, and no slide page left
  // from the three earlier pictures remains.
  MakeInto(dialog, ui, folder);
  const std::vector<std::string> after = Listing(folder);
  for (const std::string& name : mine)
    EXPECT_TRUE(std::find(after.begin(), after.end(), name) != after.end()) << name;
  int pictures = 0, archives = 0;
  for (const std::string& name : after) {
    if (name.rfind("images/", 0) == 0) ++pictures;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".zip" && name != "other.zip")
      ++archives;
    EXPECT_NE(name, "slidepages/slide_2.html");
  }
  EXPECT_EQ(pictures, 2);  // one copy and its thumbnail
  EXPECT_EQ(archives, 1);
  EXPECT_GT(first.size(), 0u);
}

// The dialog and kivra-cli gallery make one gallery of the same profile and files.
TEST_F(WebDialogTest, MakeWritesTheGalleryThatTheCommandLineWrites) {
  {
    // No archive: its name holds the time it was made.
    TXMLWebProfilesType root = NewWebProfiles();
    AddDefaultWebProfile(root);
    // The archive is switched off and saved to the profiles file, so both runs use a profile whose
    // outputs can match byte for byte.
    root.Profile(0).GeneralOptions().CreateZip().SetValue(false);
    int code = 0;
    ASSERT_TRUE(SaveWebProfiles(root, &code)) << code;
  }
  std::vector<std::string> sources;
  // The names come unsorted and in mixed case. Each picture draws a diagonal line whose colour
  // depends on the first letter of its name, so no two sources are alike.
  for (const char* name : {"b.png", "A.png", "c.png"}) {
    FIBITMAP* dib = FreeImage_Allocate(40, 30, 24);
    for (unsigned x = 0; x < 40; ++x) {
      RGBQUAD colour{BYTE(6 * x), BYTE(name[0]), 90, 0};
      FreeImage_SetPixelColor(dib, x, x % 30, &colour);
    }
    FreeImage_Save(FIF_PNG, dib, Path(name).c_str(), 0);
    FreeImage_Unload(dib);
    sources.push_back(Path(name));
  }
  TfrmWebCreation dialog;
  dialog.SetFileListSource([&] { return sources; });
  MakeInto(dialog, ui, Path("window"));
  // The command line is given the same sources, in the same order, with its output in cli.
  std::vector<std::string> args = {"-o", Path("cli"), "--quiet"};
  args.insert(args.end(), sources.begin(), sources.end());
  ASSERT_EQ(cli::RunCommand("gallery", args), cli::ExitOk);

  const std::vector<std::string> made = Listing(Path("window"));
  ASSERT_TRUE(std::find(made.begin(), made.end(), "index1.html") != made.end());
  // Both runs must write the same list of files, each one identical byte for byte.
  EXPECT_EQ(made, Listing(Path("cli")));
  for (const std::string& name : made)
    EXPECT_EQ(test::ReadFileBytes(Path("window/" + name)), test::ReadFileBytes(Path("cli/" + name)))
        << name;
}

}  // namespace
}  // namespace kivra
