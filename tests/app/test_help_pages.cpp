// SPDX-License-Identifier: GPL-3.0-or-later
// The help as a reader meets it: every page well-formed, every link inside
// the help leading somewhere, and every format the program offers named on
// the page about it, whose format table holds no other.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "core/image_formats.h"
#include "core/ui_text.h"
#include "texts/thumbpages_texts.h"
#include "texts/web_dialog_texts.h"
#include "thumbpages/thumb_page_thread.h"

namespace kivra {
namespace {

// Checks the help pages in KIVRA_HELP_DIR as a reader would meet them. ReadPage and PageNames feed
// every test. FormFault keeps a stack of open tag names over each page and then checks every
// ampersand; its own test feeds it a good page and three spoiled copies, so the checker is shown
// to catch faults. Link targets are split at '#' into a page and an anchor, which are looked up
// among the listed files and their id attributes. The format test compares the first table cells,
// turned into visible text, with the format lists the program itself offers.
QString ReadPage(const QString& name) {
  QFile file(QDir(KIVRA_HELP_DIR).filePath(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return QString::fromUtf8(file.readAll());
}

// Sorted by name, and only plain files ending in .html, so help.css and folders are left out.
QStringList PageNames() {
  return QDir(KIVRA_HELP_DIR).entryList({"*.html"}, QDir::Files, QDir::Name);
}

// The page's text as a reader sees it: no tags, entities replaced, blanks
// and line ends made one blank.
QString VisibleText(QString html) {
  // Tags are stripped before entities are replaced, so an escaped "&lt;b&gt;" ends as the text
  // "<b>" rather than being removed as a tag.
  html.remove(QRegularExpression("<[^>]*>"));
  const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}};
  for (const auto& [entity, text] : entities) html.replace(entity, text);
  return html.simplified();
}

// Tags nest and close as HTML wants them; every "&" starts an entity.
QString FormFault(const QString& html) {
  // Void elements: an opening tag of one of these is never pushed, so it needs no closing tag.
  static const QSet<QString> empty = {"meta", "link", "br", "hr", "img", "input", "wbr"};
  // A whole tag is an optional slash for a closing tag, a name, then only lower-case attributes
  // with double-quoted values, then an optional self-closing slash; an unquoted value such as
  // class=x fails it.
  static const QRegularExpression tag(
      R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)((?:\s+[a-z-]+="[^"<>]*")*)\s*(/?)>)");
  // Finds every tag start except "<!", so the doctype and comments are passed over while every
  // other '<' is held to the strict pattern.
  static const QRegularExpression anyTag("<[^!][^>]*>");
  // A named entity such as &amp; or a decimal one such as &#160;; the hexadecimal form does not
  // match.
  static const QRegularExpression entity("&(?:[a-zA-Z]+|#[0-9]+);");
  // The doctype must be the very first characters, followed by a line end.
  if (!html.startsWith("<!DOCTYPE html>\n")) return "no <!DOCTYPE html> first";
  QStringList open;
  auto it = anyTag.globalMatch(html);
  while (it.hasNext()) {
    const QRegularExpressionMatch any = it.next();
    // The strict pattern is anchored at the loose match's start and must end where that match
    // ends; <p class=x> fails there and is reported whole.
    const QRegularExpressionMatch m =
        tag.match(html, any.capturedStart(), QRegularExpression::NormalMatch,
                  QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch() || m.capturedEnd() != any.capturedEnd())
      return "malformed tag " + any.captured();
    const QString name = m.captured(2).toLower();
    // An empty first group marks an opening tag; a closing tag must name the last one still open,
    // so <b><i></b></i> fails at </b>.
    if (m.captured(1).isEmpty()) {
      if (!empty.contains(name)) open << name;
    } else if (open.isEmpty() || open.takeLast() != name) {
      return "</" + name + "> closes nothing open";
    }
  }
  // Anything still open at the end is listed, e.g. a page that lacks its last two closing tags
  // gives "<html> <body> left open".
  if (!open.isEmpty()) return "<" + open.join("> <") + "> left open";
  // Each '&' must begin an entity matched right at it; the number reported is its offset in
  // characters.
  for (qsizetype at = html.indexOf('&'); at >= 0; at = html.indexOf('&', at + 1))
    if (!entity
             .match(html, at, QRegularExpression::NormalMatch,
                    QRegularExpression::AnchorAtOffsetMatchOption)
             .hasMatch())
      return "a bare & at " + QString::number(at);
  // The required pieces are plain substring checks and may appear anywhere in the page.
  for (const char* part : {"<html lang=", "<title>", "<meta charset=\"utf-8\">", "<main>"})
    if (!html.contains(part)) return QString("no ") + part;
  return {};
}

TEST(HelpPages, EveryPageIsWellFormed) {
  // A floor on the page count stops the loop from passing over an empty or wrong folder.
  ASSERT_GT(PageNames().size(), 30);
  for (const QString& name : PageNames())
    EXPECT_EQ(FormFault(ReadPage(name)).toStdString(), "") << name.toStdString();
}

TEST(HelpPages, TheFormCheckFindsFaults) {
  // Each spoiled copy trips a different rule: without </p>, </main> arrives while <p> is open; a
  // bare & is not an entity; an unquoted attribute fails the strict tag pattern.
  const QString good =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>t</title></head>"
      "<body><main><p>a &amp; b</p></main></body></html>";
  EXPECT_EQ(FormFault(good), "");
  EXPECT_NE(FormFault(QString(good).replace("</p>", "")), "");
  EXPECT_NE(FormFault(QString(good).replace("&amp;", "&")), "");
  EXPECT_NE(FormFault(QString(good).replace("<p>", "<p class=x>")), "");
}

TEST(HelpPages, EveryLinkInsideTheHelpLeadsToAPageAndAnchor) {
  // Only double-quoted href values are collected.
  static const QRegularExpression link("href=\"([^\"]*)\"");
  static const QRegularExpression external("^(https?|mailto):");
  const QStringList names = PageNames();
  const QSet<QString> pages(names.begin(), names.end());
  int links = 0;
  for (const QString& name : PageNames()) {
    auto it = link.globalMatch(ReadPage(name));
    while (it.hasNext()) {
      const QString target = it.next().captured(1);
      // Web and mail links and the style sheet are not help pages, so they are neither checked nor
      // counted.
      if (external.match(target).hasMatch() || target == "help.css") continue;
      ++links;
      // A target of only "#x" has an empty page part and means the page itself; "a.html#x" gives
      // page a.html and anchor x.
      const QString page = target.section('#', 0, 0).isEmpty() ? name : target.section('#', 0, 0);
      const QString anchor = target.section('#', 1);
      // ASSERT ends the test at the first link to a page not in the folder, before ReadPage is
      // asked for it.
      ASSERT_TRUE(pages.contains(page))
          << name.toStdString() << " links to " << target.toStdString();
      if (!anchor.isEmpty())
        EXPECT_TRUE(ReadPage(page).contains("id=\"" + anchor + "\""))
            << name.toStdString() << " links to " << target.toStdString();
    }
  }
  // Guards against a link pattern that matches almost nothing.
  EXPECT_GT(links, 50);
}

// Every page but the contents is reached from the contents.
TEST(HelpPages, TheContentsReachEveryPage) {
  // The search is for the exact href="name", so a link carrying an anchor, such as name#x, does
  // not count here.
  const QString contents = ReadPage("index.html");
  for (const QString& name : PageNames())
    if (name != "index.html")
      EXPECT_TRUE(contents.contains("href=\"" + name + "\"")) << name.toStdString();
}

// The first cells of the rows of the page's format table.
QStringList FormatTableNames(const QString& page) {
  // Only rows whose first cell is a bare <td> with no markup inside count, so header rows with
  // <th> are left out.
  static const QRegularExpression row("<tr><td>([^<]*)</td>");
  QStringList names;
  auto it = row.globalMatch(ReadPage(page));
  while (it.hasNext()) names << VisibleText(it.next().captured(1));
  return names;
}

void ExpectNamed(const QString& page, const QString& name) {
  // The name is sought in the visible text, so an '&' in a name matches an &amp; in the page.
  EXPECT_TRUE(VisibleText(ReadPage(page)).contains(name))
      << page.toStdString() << " does not name " << name.toStdString();
}

TEST(HelpPages, EveryFormatOfferedIsNamedOnItsPage) {
  for (const ThumbPageFormat& format : ThumbPageFormats)
    ExpectNamed("make-thumb-pages.html", QString::fromUtf8(format.filter));
  // Every '&' is removed from the item text before the search.
  for (const char* item : texts::WebDestinationFormatItems)
    ExpectNamed("web-image-options.html", QString::fromUtf8(item).remove('&'));
  ASSERT_FALSE(ExportFormats().empty());
  QStringList written;
  for (const TExportFormat& format : ExportFormats())
    written << QString::fromUtf8(format.description, qstrnlen(format.description, 32));
  QStringList read;
  for (const ReadableFormatInfo& format : ReadableFormats())
    read << QString::fromStdString(format.description);
  // Both lists must match row for row and in order, so a format missing from a page, an extra row
  // or a changed order each fail.
  EXPECT_EQ(FormatTableNames("batch-convert-options.html"), written);
  EXPECT_EQ(FormatTableNames("picture-formats.html"), read);
}

}  // namespace
}  // namespace kivra
