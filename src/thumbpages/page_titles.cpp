// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_titles.h"

#include <QDateTime>
#include <QLocale>

namespace kivra {

namespace {

// The locale's long time format minus its time zone: titles show hours,
// minutes and seconds only.
QString LongTimeFormatWithoutZone(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString result;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    result += c;
  }
  return result.simplified();
}

}  // namespace

std::string ShortDateText(const QDate& date, const QLocale& locale) {
  // The C locale's short pattern spells the month ("15 Dec 2026"); with no
  // regional date to follow, ISO 8601 is the numeric date read alike everywhere.
  if (locale.language() == QLocale::C) return date.toString(Qt::ISODate).toStdString();
  return locale.toString(date, QLocale::ShortFormat).toStdString();
}

std::string CurrentShortDate() { return ShortDateText(QDate::currentDate(), QLocale::system()); }

std::string CurrentLongTime() {
  const QLocale locale = QLocale::system();
  return locale.toString(QTime::currentTime(), LongTimeFormatWithoutZone(locale)).toStdString();
}

std::string ExpandPageTitle(const std::string& title, int pageCount, int pageNumber,
                            const std::string& fileName, int thumbCount) {
  // Byte-wise is safe for UTF-8: "$" and the macro letters never occur
  // inside a multi-byte sequence.
  std::string result;
  size_t i = 0;
  while (i < title.size()) {
    if (title[i] != '$') {
      result += title[i++];
      continue;
    }
    const char next = i + 1 < title.size() ? title[i + 1] : '\0';
    switch (next) {
      case '$':
        result += '$';
        break;
      case 'A':
      case 'a':
        result += std::to_string(thumbCount);
        break;
      case 'D':
      case 'd':
        result += CurrentShortDate();
        break;
      case 'F':
      case 'f':
        result += fileName;
        break;
      case 'N':
      case 'n':
        result += std::to_string(pageCount);
        break;
      case 'P':
      case 'p':
        result += std::to_string(pageNumber);
        break;
      case 'T':
      case 't':
        result += CurrentLongTime();
        break;
      default:
        ++i;  // drop the "$"; the next character is ordinary text
        continue;
    }
    i += 2;
  }
  return result;
}

}  // namespace kivra
