// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-cli speaks the user's language: under German no source text of the
// translation file is left in what it prints, and under C or English it
// prints exactly what it always did.

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/fi_bitmap.h"
#include "test_support.h"
#include "translation_file.h"

namespace kivra {
namespace {

using Environment = std::map<QString, QString>;

struct Printed {
  int exitCode;
  QString text;  // stdout, then stderr
};

// The locale variables are all cleared first, then set as given.
Printed RunCliIn(const Environment& locale, const QStringList& args) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env.remove(name);
  for (const auto& [name, value] : locale) env.insert(name, value);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KIVRA_CLI_PATH), args);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

const Environment German{{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}};

QString Collapsed(QString text) { return text.simplified(); }

// A source text as a pattern over printed text whose blanks are collapsed:
// its placeholders stand for anything. One whose words are a single word
// (a row like "Processing %s", "Done") must fill a whole line, or the word
// would be found inside other texts.
struct SourcePattern {
  QString source;
  QRegularExpression pattern;
  bool wholeLine;
};

std::vector<SourcePattern> SourcePatterns() {
  static const QRegularExpression placeholder("%[-+ #0]*\\d*(?:\\.\\d+)?(?:ll|l|h)?[sdifuxXc%]");
  static const QRegularExpression letters("[A-Za-z]{2,}");
  std::vector<SourcePattern> patterns;
  for (const test::TranslationMessage& m : test::GermanTranslationMessages()) {
    const QString source = Collapsed(m.source);
    QString pattern;
    QString literal;
    qsizetype at = 0;
    for (const auto& match : placeholder.globalMatch(source)) {
      const QString before = source.mid(at, match.capturedStart() - at);
      pattern += QRegularExpression::escape(before);
      literal += before + " ";
      pattern += match.captured() == "%%" ? QStringLiteral("%") : QStringLiteral(".*?");
      at = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(source.mid(at));
    literal += source.mid(at);
    if (!letters.match(literal).hasMatch()) continue;
    const bool oneWord = Collapsed(literal).count(' ') == 0;
    patterns.push_back(
        {m.source, QRegularExpression(oneWord ? "^" + pattern + "$" : pattern), oneWord});
  }
  return patterns;
}

// The source texts that the printed text shows.
QStringList SourcesShown(const std::vector<SourcePattern>& patterns, const QString& printed) {
  const QString collapsed = Collapsed(printed);
  QStringList shown;
  for (const SourcePattern& p : patterns) {
    bool found = false;
    if (p.wholeLine) {
      for (const QString& line : printed.split('\n'))
        found = found || p.pattern.match(Collapsed(line)).hasMatch();
    } else {
      found = p.pattern.match(collapsed).hasMatch();
    }
    if (found) shown << p.source;
  }
  return shown;
}

class KivraCliLanguages : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories(Path("in"));
    FiBitmap bitmap(FreeImage_Allocate(8, 6, 24));
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap.get(), Path("in/a.png").c_str(), 0));
    test::WriteFileBytes(Path("notes.txt"), "not a picture");
  }

  // What a user meets: help, usage errors, a refused input, a job's rows
  // and the listings.
  std::vector<QStringList> Cases() const {
    const QString in = QString::fromStdString(Path("in"));
    const QString out = QString::fromStdString(Path("out"));
    std::vector<QStringList> cases = {
        {"--help"},
        {},
        {"frobnicate"},
        {"convert", "--bogus"},
        {"convert", "-o", out, "--quality", "x", in},
        {"rotate", "-o", out, in},
        {"resize", "--percent", "5", "--longest", "9", "-o", out, in},
        {"convert", "-o", out, QString::fromStdString(Path("notes.txt"))},
        {"convert", "-f", "png", "-o", out, in},
        {"thumbs", "-o", out + "/sheet", "--paper", "a4", in},
        {"gallery", "-o", out + "/web", "-p", "nothing", in},
        {"formats"},
        {"profiles"},
    };
    for (const char* command :
         {"convert", "rotate", "flip", "resize", "thumbs", "gallery", "formats", "profiles"})
      cases.push_back({command, "--help"});
    return cases;
  }
};

TEST_F(KivraCliLanguages, GermanLeavesNoSourceTextInWhatItPrints) {
  const std::vector<SourcePattern> patterns = SourcePatterns();
  ASSERT_GT(patterns.size(), 300u);
  for (const QStringList& args : Cases()) {
    SCOPED_TRACE(args.join(' ').toStdString());
    std::filesystem::remove_all(Path("out"));
    const Printed english = RunCliIn({{"LANG", "C"}}, args);
    std::filesystem::remove_all(Path("out"));
    const Printed german = RunCliIn(German, args);
    EXPECT_EQ(german.exitCode, english.exitCode);
    // The check means something only where the English run shows source texts.
    EXPECT_FALSE(SourcesShown(patterns, english.text).isEmpty()) << english.text.toStdString();
    for (const QString& source : SourcesShown(patterns, german.text))
      ADD_FAILURE() << "left in English: \"" << source.toStdString() << "\" in\n"
                    << german.text.toStdString();
    if (args.contains("--help")) {
      for (const QString& line : german.text.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
  }
}

TEST_F(KivraCliLanguages, CAndEnglishPrintTheSourceTexts) {
  // LANGUAGE counts only once a locale other than C is chosen, as in every
  // program that speaks several languages: "LC_ALL=C tool" gives stable output.
  const std::vector<Environment> sameAsUnset = {
      {{"LANG", "C"}},
      {{"LANG", "en_US.UTF-8"}},
      {{"LC_ALL", "C"}, {"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}},
      {{"LANGUAGE", "de"}},
  };
  for (const QStringList& args : Cases()) {
    SCOPED_TRACE(args.join(' ').toStdString());
    std::filesystem::remove_all(Path("out"));
    const Printed unset = RunCliIn({}, args);
    for (const Environment& locale : sameAsUnset) {
      std::filesystem::remove_all(Path("out"));
      const Printed printed = RunCliIn(locale, args);
      EXPECT_EQ(printed.exitCode, unset.exitCode) << locale.begin()->second.toStdString();
      EXPECT_EQ(printed.text, unset.text) << locale.begin()->second.toStdString();
    }
  }
}

// The application object makes the user's locale the C library's; numbers on
// the command line are still written with a point.
TEST_F(KivraCliLanguages, DecimalPointsAreReadInEveryLocale) {
  const Printed printed =
      RunCliIn(German, {"rotate", "--angle", "1.5", "-f", "png", "-o",
                        QString::fromStdString(Path("out")), QString::fromStdString(Path("in"))});
  EXPECT_EQ(printed.exitCode, 0) << printed.text.toStdString();
  EXPECT_TRUE(std::filesystem::exists(Path("out/a.png")));
}

}  // namespace
}  // namespace kivra
