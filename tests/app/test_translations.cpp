// SPDX-License-Identifier: GPL-3.0-or-later
// The German translation covers every text of the windows and dialogs, keeps
// the placeholders and access keys of its source texts, and the English
// program shows exactly the source texts of the tables.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "batch/batch_dialog.h"
#include "core/ui_text.h"
#include "jobs/progress_window.h"
#include "profiles/profile_manager.h"
#include "profiles/profile_object.h"
#include "test_support.h"
#include "texts/app_texts.h"
#include "thumbpages/preview_window.h"
#include "translation_file.h"
#include "version.h"
#include "web/web_dialog.h"
#include "web/web_profiles.h"
#include "widgets/about_dialog.h"

namespace kivra {
namespace {

// One text a user can read, paired with "where", the widget or action it came from; the English
// and German lists are compared index by index, so "where" both names the spot in failure messages
// and is what IsWord matches on.
struct ShownText {
  QString where;
  QString text;
};

void AddText(std::vector<ShownText>& texts, const QString& where, const QString& text) {
  texts.push_back({where, text});
}

// Records the action's text, tooltip and status tip under "action <objectName>", then recurses
// into its submenu, so nested menus add their entries depth first in menu order.
void AddAction(std::vector<ShownText>& texts, const QAction* action) {
  const QString where = "action " + action->objectName();
  AddText(texts, where, action->text());
  AddText(texts, where + " tip", action->toolTip());
  AddText(texts, where + " status", action->statusTip());
  if (action->menu())
    for (const QAction* sub : action->menu()->actions()) AddAction(texts, sub);
}

// Every text a user reads in the window, in a fixed order.
std::vector<ShownText> ShownTexts(QWidget* window) {
  std::vector<ShownText> texts;
  AddText(texts, "title", window->windowTitle());
  // The English and German windows come from the same maker, so findChildren is expected to yield
  // the same children in the same order and index i names the same control in both lists.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Class name plus object name, e.g. "QLabel lblVersion", which is the form the endsWith(" " +
    // name) test in IsWord relies on.
    const QString where = QString(w->metaObject()->className()) + " " + w->objectName();
    // Tip and status are pushed for every widget even when empty; IsWord drops the empty ones
    // later, but they still keep the two lists aligned.
    AddText(texts, where + " tip", w->toolTip());
    AddText(texts, where + " status", w->statusTip());
    if (auto* label = qobject_cast<QLabel*>(w)) AddText(texts, where, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) AddText(texts, where, button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) AddText(texts, where, box->title());
    // Tabs, combo items and tree columns add one entry per index, so a translation that changed a
    // count would fail the size check.
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) AddText(texts, where + " tab", tabs->tabText(i));
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) AddText(texts, where + " item", combo->itemText(i));
    if (auto* tree = qobject_cast<QTreeWidget*>(w))
      for (int i = 0; i < tree->columnCount(); ++i)
        AddText(texts, where + " column", tree->headerItem()->text(i));
    if (auto* bar = qobject_cast<QMenuBar*>(w))
      for (const QAction* action : bar->actions()) AddAction(texts, action);
  }
  for (const QAction* action : window->actions()) AddAction(texts, action);
  return texts;
}

// Texts that are no words: numbers, sizes, samples, and what the about box
// reads from the system and the build.
bool IsWord(const ShownText& shown) {
  // The first alternative matches texts with no ASCII letter at all, e.g. "100 %"; the second
  // matches sizes like "640x480", with an optional access-key ampersand before the digits or
  // inside them, as in "6&40x480".
  static const QRegularExpression noWord("^[^A-Za-z]*$|^&?\\d+&?\\d*x\\d+$");
  static const QStringList dataLabels{"lblProductName", "lblCopyright", "lblWinVer",
                                      "lblServicePack", "lblVersion",   "lblExample",
                                      "lblMemory"};
  if (shown.text.isEmpty() || noWord.match(shown.text).hasMatch()) return false;
  // The program's display name and product name are names, not words to translate.
  if (shown.text == QGuiApplication::applicationDisplayName() || shown.text == build::ProductName)
    return false;
  for (const QString& name : dataLabels)
    if (shown.where.endsWith(" " + name)) return false;
  // The user's profile names and the image library's format names are data.
  static const QStringList dataLists{"cmbProfiles item", "pnlProfile", "cmbOutFormat item",
                                     "RadioConvertFormat"};
  for (const QString& list : dataLists)
    if (shown.where.contains(list)) return false;
  // Only tips and status tips are recorded for line edits and plain text edits, and these are left
  // out as well.
  return !shown.where.contains("QLineEdit") && !shown.where.contains("QPlainTextEdit");
}

// Words that German writes the same way.
const QSet<QString> SameInGerman{
    "OK",   "Version",     "System",    "Text",       "Original",
    "A4",   "H&orizontal", "&Standard", "&Office 11", "&Modern (responsive)",
    "WebP", "&JPG",        "&PNG",      "&GIF"};

class TranslationsTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    EnsureProfilesFile();
    CreateDefaultWebProfiles();
  }
  // Translators are removed even when a test fails, so no German reaches the next test.
  void TearDown() override {
    RemoveTranslations();
    TempDirTest::TearDown();
  }
  static void RemoveTranslations() {
    // Only translators that are children of qApp are found here; each is uninstalled before it is
    // deleted.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
};

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// Built once; each maker returns a fresh window, so the English and German texts come from
// separate instances.
const std::vector<std::pair<const char*, WindowMaker>>& Windows() {
  static const std::vector<std::pair<const char*, WindowMaker>> windows{
      {"main window", [] { return std::make_unique<TfrmKivraMain>(); }},
      {"profile manager", [] { return std::make_unique<TfrmProfileManager>(); }},
      {"web creation", [] { return std::make_unique<TfrmWebCreation>(); }},
      {"batch", [] { return std::make_unique<TfrmImageDirSaveDialog>(); }},
      {"about", [] { return std::make_unique<TfrmAbout>(); }},
      {"preview", [] { return std::make_unique<TfrmPreview>(); }},
      {"progress", [] { return std::make_unique<TfrmKvProgress>(); }},
  };
  return windows;
}

// Declared ahead because the test below uses it before its definition.
QSet<QString> SourceTexts();

TEST_F(TranslationsTest, GermanLeavesNoTextOfAWindowInEnglish) {
  const QSet<QString> sources = SourceTexts();
  for (const auto& [name, make] : Windows()) {
    // The temporary window lives until the end of the full expression, so its texts are copied out
    // before it is destroyed.
    const std::vector<ShownText> english = ShownTexts(make().get());
    // German is installed only after the English texts are read and is removed again before the
    // next window, so every English pass really is English.
    InstallTranslations(QLocale(QLocale::German, QLocale::Germany));
    const std::vector<ShownText> german = ShownTexts(make().get());
    RemoveTranslations();
    // The comparison below is positional, so differing sizes would make every later index
    // meaningless.
    ASSERT_EQ(english.size(), german.size()) << name;
    int words = 0;
    for (size_t i = 0; i < english.size(); ++i) {
      if (!IsWord(english[i])) continue;
      ++words;
      // The totals, the progress window's times and the about box's licence
      // and bug lines are formatted from a table's text.
      const bool formatted =
          english[i].where.endsWith("pnlTotals") || english[i].where.endsWith("lblTimes") ||
          english[i].where.endsWith("lblLicense") || english[i].where.endsWith("lblBugAddress");
      // Every English word must be the source text of a table entry, or that text with its access
      // key removed; the formatted controls hold composed text and are exempt.
      EXPECT_TRUE(sources.contains(english[i].text) || formatted)
          << name << ", " << english[i].where.toStdString() << ": the English program shows \""
          << english[i].text.toStdString() << "\", which no table holds";
      if (!SameInGerman.contains(english[i].text)) {
        EXPECT_NE(german[i].text, english[i].text)
            << name << ", " << english[i].where.toStdString() << ": left in English";
      }
    }
    // Guards against a window whose texts were all filtered out, which would otherwise pass with
    // nothing checked.
    EXPECT_GT(words, 0) << name;
  }
}

TEST_F(TranslationsTest, TheUsersLanguageIsLoadedWithQtsOwnTexts) {
  // With an English locale UiText gives back the source text unchanged.
  InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UiText(texts::FileCaption), texts::FileCaption);
  // An Austrian locale still gets the German table, e.g. "&Datei".
  InstallTranslations(QLocale(QLocale::German, QLocale::Austria));
  EXPECT_EQ(UiText(texts::FileCaption), "&Datei");
  // Qt's own texts come in German as well, so Qt's translations load along with the program's.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  // With 3 and 1.5 the German pattern gives "= 3 Dateien (1.5 MB)"; the decimal point is not
  // localised.
  EXPECT_EQ(FormatUiText(texts::TotalsMegabytes, 3, 1.5), "= 3 Dateien (1.5 MB)");
}

using Message = test::TranslationMessage;

std::vector<Message> Messages() { return test::GermanTranslationMessages(); }

QStringList Placeholders(const QString& text) {
  // Matches printf conversions with flags, width, precision and an l, ll or h length, e.g.
  // "%-5.2f", "%ld" or "%%"; the found lists are compared in order, so a translation must keep the
  // order too.
  static const QRegularExpression printf("%[-+ #0]*\\d*(?:\\.\\d+)?(?:ll|l|h)?[sdifuxXc%]");
  QStringList found;
  for (const auto& m : printf.globalMatch(text)) found << m.captured();
  return found;
}

QSet<QString> SourceTexts() {
  QSet<QString> sources;
  for (const Message& m : Messages()) {
    sources.insert(m.source);
    // Qt's own tooltips for actions and tool buttons: the text without its access key.
    sources.insert(QString(m.source).remove(QRegularExpression("&(?!&)")));
  }
  return sources;
}

// Escaped "&&" pairs are removed first, so "Save && &Quit" counts 1.
int AccessKeys(QString text) { return text.remove("&&").count('&'); }

TEST(TranslationFileTest, EveryMessageIsFinishedWithItsPlaceholdersAndOneAccessKey) {
  const std::vector<Message> messages = Messages();
  // A floor on the message count catches an empty or cut-short translation file, which would
  // otherwise pass the loop with nothing checked.
  EXPECT_GT(messages.size(), 300u);
  for (const Message& m : messages) {
    const std::string source = m.source.toStdString();
    EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << "unfinished: " << source;
    EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << source;
    EXPECT_EQ(AccessKeys(m.translation), AccessKeys(m.source)) << source;
    // A trailing colon or ellipsis must survive translation, since either both texts end with it
    // or neither does.
    EXPECT_EQ(m.translation.endsWith(':'), m.source.endsWith(':')) << source;
    EXPECT_EQ(m.translation.endsWith("..."), m.source.endsWith("...")) << source;
  }
}

}  // namespace
}  // namespace kivra
