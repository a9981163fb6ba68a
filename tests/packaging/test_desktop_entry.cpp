// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop entry offers Kivra for every picture type it reads, named as
// the machine's MIME database names them, and for nothing else; it names the
// program by its one app id, and its actions start commands kivra knows.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QMimeDatabase>
#include <QSet>
#include <QStringList>

#include "app/command_line.h"
#include "core/image_formats.h"
#include "version.h"

namespace kivra {
namespace {

// The keys of each group of the entry ("Desktop Entry", "Desktop Action x").
QMap<QString, QMap<QString, QString>> DesktopEntry() {
  QFile file(KIVRA_DESKTOP_ENTRY);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QMap<QString, QMap<QString, QString>> groups;
  QString group;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('['))
      group = line.mid(1, line.size() - 2);
    else if (line.contains('='))
      groups[group][line.section('=', 0, 0)] = line.section('=', 1);
  }
  return groups;
}

QStringList DesktopEntryMimeTypes() {
  return DesktopEntry()["Desktop Entry"]["MimeType"].split(';', Qt::SkipEmptyParts);
}

// Type of each extension the image library reads, as the database gives it.
QMap<QString, QString> TypesOfReadableExtensions() {
  const QMimeDatabase db;
  QMap<QString, QString> types;
  for (const ReadableFormatInfo& format : ReadableFormats())
    for (const std::string& ext : SplitExtensionList(format.extensionList)) {
      const QString name = "x." + QString::fromStdString(ext);
      const QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
      if (!type.isDefault()) types[QString::fromStdString(ext)] = type.name();
    }
  return types;
}

TEST(DesktopEntry, OffersEveryReadablePictureTypeByItsDatabaseName) {
  const QStringList listed = DesktopEntryMimeTypes();
  ASSERT_FALSE(listed.isEmpty());
  const QMap<QString, QString> readable = TypesOfReadableExtensions();
  // HEIC and AVIF come from our own plugin; they must be among them.
  EXPECT_EQ(readable.value("heic"), "image/heif");
  EXPECT_EQ(readable.value("avif"), "image/avif");

  for (auto it = readable.begin(); it != readable.end(); ++it) {
    if (!it.value().startsWith("image/")) continue;
    EXPECT_TRUE(listed.contains(it.value()))
        << it.key().toStdString() << " " << it.value().toStdString();
  }

  const QMimeDatabase db;
  const QSet<QString> readableTypes(readable.begin(), readable.end());
  for (const QString& name : listed) {
    // Aliases work, but the canonical name is what file managers match first.
    EXPECT_EQ(db.mimeTypeForName(name).name(), name) << name.toStdString();
    EXPECT_TRUE(readableTypes.contains(name)) << name.toStdString() << " is read by no format";
  }
  EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
}

TEST(DesktopEntry, NamesTheProgramByItsAppIdEverywhere) {
  const auto entry = DesktopEntry()["Desktop Entry"];
  EXPECT_EQ(entry["Icon"], build::AppId);
  EXPECT_EQ(entry["StartupWMClass"], build::AppId);
  EXPECT_EQ(QFileInfo(KIVRA_DESKTOP_ENTRY).completeBaseName(), build::AppId);
  QFile metainfo(KIVRA_METAINFO);
  ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
  const QByteArray xml = metainfo.readAll();
  EXPECT_TRUE(xml.contains(QByteArray("<id>") + build::AppId + "</id>"));
  EXPECT_TRUE(xml.contains(QByteArray("desktop-id\">") + build::AppId + ".desktop<"));
}

// Each action opens the program on the files with one of kivra's start
// commands, the one that opens the dialog its name promises.
TEST(DesktopEntry, ActionsStartTheMatchingCommand) {
  const auto groups = DesktopEntry();
  const QStringList actions = groups["Desktop Entry"]["Actions"].split(';', Qt::SkipEmptyParts);
  EXPECT_EQ(actions, StartCommands());
  const QMap<QString, QString> names = {{"thumb-pages", "Make thumb pages"},
                                        {"web-gallery", "Make web gallery"},
                                        {"batch-convert", "Batch convert"}};
  for (const QString& action : actions) {
    const auto group = groups["Desktop Action " + action];
    EXPECT_EQ(group["Name"], names.value(action)) << action.toStdString();
    EXPECT_EQ(group["Exec"], "kivra --" + action + " %F") << action.toStdString();
  }
}

// The scalable icon is the drawing of the PNG sizes.
TEST(DesktopEntry, ScalableIconLooksLikeThePngs) {
  QImageReader reader(KIVRA_ICON_DIR "/kivra.svg");
  reader.setScaledSize(QSize(48, 48));
  const QImage svg = reader.read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(svg.isNull()) << reader.errorString().toStdString();
  const QImage png = QImage(KIVRA_ICON_DIR "/kivra-48.png").convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(png.size(), svg.size());
  long long difference = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const QRgb a = svg.pixel(x, y), b = png.pixel(x, y);
      difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
    }
  EXPECT_LT(difference / (48 * 48 * 4), 6);
}

}  // namespace
}  // namespace kivra
