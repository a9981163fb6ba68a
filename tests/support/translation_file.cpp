// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

namespace kivra::test {

// Each source element starts a message counted finished; a following translation fills in the
// latest message and stays finished only without a type attribute. Text of child elements is kept.
std::vector<TranslationMessage> GermanTranslationMessages() {
  QFile file(KIVRA_TS_FILE);
  // EXPECT rather than ASSERT: a file that will not open fails the test, yet the reading below
  // still runs.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << KIVRA_TS_FILE;
  std::vector<TranslationMessage> messages;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("source")) {
      messages.push_back({xml.readElementText(QXmlStreamReader::IncludeChildElements), {}, true});
    } else if (xml.name() == QLatin1String("translation")) {
      messages.back().finished = xml.attributes().value("type").isEmpty();
      messages.back().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  return messages;
}

}  // namespace kivra::test
