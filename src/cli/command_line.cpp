// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <locale.h>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "cli/cli.h"
#include "cli/terminal_text.h"
#include "core/ui_text.h"

namespace kivra::cli {

namespace {

// Latin-1 maps every byte to one character and back, so the parser sees
// ASCII option names as they are and any other byte passes through intact.
QString FromBytes(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Every character that came from FromBytes is below 256, so toLatin1 gives back the original
// bytes; UTF-8 arguments come out unchanged.
std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }

// The short name, when not 0, and the long name become aliases of one Qt option. A non-empty
// valueName makes Qt expect a value, and the help text is left empty because OptionList builds the
// help.
QCommandLineOption QtOption(const Option& option) {
  QStringList names;
  if (option.shortName != 0) names << QString(QLatin1Char(option.shortName));
  names << QString::fromStdString(option.longName);
  return QCommandLineOption(names, QString(), QString::fromStdString(option.valueName));
}

std::string ParseError(const QCommandLineParser& parser) {
  // Unknown options are reported before any other parse error. A one-character name is shown with
  // "-" and a longer one with "--".
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.front();
    const std::string shown = (name.size() == 1 ? "-" : "--") + ToBytes(name);
    return FormatUiText(QT_TRANSLATE_NOOP("Kivra", "unknown option '%s'"), shown.c_str());
  }
  // Qt's own wording ("Missing value after '--output'."), as one of our lines.
  QString text = parser.errorText();
  // The trailing period is dropped and the first letter lowered, so the text reads as the rest of
  // a line such as "missing value after '--output'".
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (!text.isEmpty()) text[0] = text[0].toLower();
  return ToBytes(text);
}

std::string Label(const Option& option) {
  // A missing short name is replaced by four spaces, the width of "-o, ", so all long names line
  // up, as in "-o, --output FOLDER" and "    --keep-location".
  std::string label = option.shortName != 0 ? std::string("-") + option.shortName + ", " : "    ";
  label += "--" + option.longName;
  if (!option.valueName.empty()) label += " " + UiTextUtf8(option.valueName.c_str());
  return label;
}

// The words of text in lines of at most width characters (a longer word
// stands alone).
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  // The result starts with one empty line, so empty or blank text still yields one line. The first
  // word always lands on the current line because the width check needs a non-empty line.
  std::vector<std::string> lines(1);
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // For example, with width 10 the line "aaaa bbb" is 8 columns; adding "cc" would make 8 + 1 +
    // 2 = 11 > 10, so "cc" starts a new line.
    if (!lines.back().empty() && TextColumns(lines.back()) + 1 + TextColumns(word) > width)
      lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
  }
  return lines;
}

// Numbers on the command line are written with a point whatever the user's
// locale, which the application object has made the C library's.
locale_t CNumbers() {
  // The C locale is created once, on the first call, and kept for the life of the process.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

std::optional<std::string> Arguments::Value(const std::string& longName) const {
  auto it = values_.find(longName);
  // If an option was given more than once, the last value wins; Values returns them all in order.
  if (it == values_.end() || it->second.empty()) return std::nullopt;
  return it->second.back();
}

std::vector<std::string> Arguments::Values(const std::string& longName) const {
  auto it = values_.find(longName);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

int Arguments::IntValue(const std::string& longName, int def, int min, int max) const {
  auto v = Value(longName);
  if (!v) return def;
  char* end = nullptr;
  errno = 0;
  // Base 10 only. An empty value, trailing characters ("12x" stops at 'x'), an overflow reported
  // through errno, or a value outside min..max all throw. The range is checked on the long before
  // narrowing to int.
  long n = std::strtol(v->c_str(), &end, 10);
  if (v->empty() || *end != '\0' || errno != 0 || n < min || n > max)
    throw UsageError(FormatUiText(
        QT_TRANSLATE_NOOP("Kivra", "--%s must be a whole number from %d to %d, not '%s'"),
        longName.c_str(), min, max, v->c_str()));
  return static_cast<int>(n);
}

double Arguments::DoubleValue(const std::string& longName, double def, double min,
                              double max) const {
  auto v = Value(longName);
  if (!v) return def;
  char* end = nullptr;
  errno = 0;
  // strtod_l with the C locale parses "1.5" the same way under a locale that writes decimal
  // commas. Infinities and NaN are rejected on top of the range check.
  double d = strtod_l(v->c_str(), &end, CNumbers());
  if (v->empty() || *end != '\0' || errno != 0 || !std::isfinite(d) || d < min || d > max)
    throw UsageError(
        FormatUiText(QT_TRANSLATE_NOOP("Kivra", "--%s must be a number from %d to %d, not '%s'"),
                     longName.c_str(), int(min), int(max), v->c_str()));
  return d;
}

Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args,
                         bool stopAtFirstPositional) {
  QCommandLineParser parser;
  // A single dash followed by several letters, as in "-ab", is read as -a -b rather than as one
  // long option.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  if (stopAtFirstPositional)
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  for (const Option& option : options) parser.addOption(QtOption(option));
  // QCommandLineParser treats the first entry as the program name and skips it.
  QStringList list{QStringLiteral("kivra-cli")};
  for (const std::string& arg : args) list << FromBytes(arg);
  if (!parser.parse(list)) throw UsageError(ParseError(parser));

  Arguments parsed;
  for (const Option& option : options) {
    const QString name = QString::fromStdString(option.longName);
    // Only options that were given get an entry, so Value returns nullopt and Values returns an
    // empty list for the rest.
    if (!parser.isSet(name)) continue;
    std::vector<std::string>& values = parsed.values_[option.longName];
    for (const QString& value : parser.values(name)) values.push_back(ToBytes(value));
  }
  for (const QString& arg : parser.positionalArguments())
    parsed.positional_.push_back(ToBytes(arg));
  return parsed;
}

std::string OptionList(const std::vector<Option>& options) {
  constexpr std::size_t LineWidth = 79;
  constexpr std::size_t MaxLabelWidth = 26;
  std::size_t labelWidth = 0;
  // Labels longer than 26 columns do not widen the column; their descriptions start on the next
  // line instead.
  for (const Option& option : options)
    if (TextColumns(Label(option)) <= MaxLabelWidth)
      labelWidth = std::max(labelWidth, TextColumns(Label(option)));
  // The indent is two spaces, the label column, and two spaces; the descriptions are wrapped to
  // the 79 columns left after it.
  const std::size_t indent = 2 + labelWidth + 2;
  std::string list;
  for (const Option& option : options) {
    std::string row = "  " + Label(option);
    bool first = true;
    const std::string description = UiTextUtf8(option.description.c_str());
    for (const std::string& line : Wrap(description, LineWidth - indent)) {
      // The row is flushed before a continuation line, or when the label leaves less than two
      // spaces before the indent. The wrapped line is then placed after padding to the indent.
      if (!first || TextColumns(row) + 2 > indent) {
        list += row + "\n";
        row.clear();
      }
      row = PadRight(std::move(row), indent) + line;
      first = false;
    }
    list += row + "\n";
  }
  return list;
}

}  // namespace kivra::cli
