// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_titles.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace kivra {
namespace {

// Page 2 of 7, the page file index-01.jpg, 15 thumbnails.
std::string Expand(const std::string& title) {
  return ExpandPageTitle(title, 7, 2, "index-01.jpg", 15);
}

TEST(PageTitlesTest, MacroTable) {
  const struct {
    const char* title;
    const char* expected;
  } cases[] = {
      {"Page $p of $n", "Page 2 of 7"},
      {"Page $P of $N", "Page 2 of 7"},
      {"$F", "index-01.jpg"},
      {"$f", "index-01.jpg"},
      {"$A thumbs", "15 thumbs"},
      {"$a", "15"},
      {"$$", "$"},
      {"100$", "100"},
      {"$x$", "x"},
      {"$X", "X"},
      {"$$D", "$D"},
      {"$$$p", "$2"},
      {"$P$N$A", "2715"},
      {"no macros & such", "no macros & such"},
      {"Größe $p", "Größe 2"},
      {"$", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand(c.title), c.expected) << c.title;
  EXPECT_EQ(ExpandPageTitle("$p/$n $a", -1, -3, "", 0), "-3/-1 0");
}

// Two macros of one title may straddle a clock tick; try again until they do not.
void ExpectBothCasesAgree(const std::string& lower, const std::string& upper,
                          std::string (*now)()) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::string before = now();
    const std::string both = Expand(lower + "|" + upper);
    const std::string after = now();
    if (before != after) continue;
    EXPECT_EQ(both, before + "|" + before);
    return;
  }
  ADD_FAILURE() << "the clock never stood still";
}

TEST(PageTitlesTest, DateAndTimeInEitherCaseAreTheLocaleFormats) {
  ExpectBothCasesAgree("$d", "$D", CurrentShortDate);
  ExpectBothCasesAgree("$t", "$T", CurrentLongTime);
  EXPECT_EQ(CurrentShortDate(), ShortDateText(QDate::currentDate(), QLocale::system()));
  // Hours, minutes and seconds, without a time zone.
  const QString time = QString::fromStdString(CurrentLongTime());
  EXPECT_TRUE(time.contains(QRegularExpression("\\d+\\D\\d\\d\\D\\d\\d"))) << time.toStdString();
  EXPECT_FALSE(time.contains(QRegularExpression("[A-Z]{3,}|UTC|GMT"))) << time.toStdString();
}

// C and POSIX have no regional date: a numeric ISO date, not "15 Dec 2026".
// Real locales keep their own short pattern.
TEST(PageTitlesTest, ShortDateIsNumericUnderEveryLocale) {
  const QDate date(2026, 12, 15);
  const struct {
    QLocale locale;
    const char* expected;
  } cases[] = {
      {QLocale::c(), "2026-12-15"},
      {QLocale(QLocale::C, QLocale::AnyTerritory), "2026-12-15"},
      {QLocale("de_DE"), "15.12.26"},
      {QLocale("en_US"), "12/15/26"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortDateText(date, c.locale), c.expected) << c.locale.name().toStdString();
}

}  // namespace
}  // namespace kivra
