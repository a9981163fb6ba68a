// The desktop entry offers Kivra for every picture type it reads, named as
// the machine's MIME database names them, and for nothing else.

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QMimeDatabase>
#include <QSet>
#include <QStringList>

#include "core/image_formats.h"

namespace kivra {
namespace {

QStringList DesktopEntryMimeTypes() {
  QFile file(KIVRA_DESKTOP_ENTRY);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith("MimeType=")) return line.mid(9).split(';', Qt::SkipEmptyParts);
  }
  return {};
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

}  // namespace
}  // namespace kivra
