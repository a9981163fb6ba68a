// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of the German translation file, as the tests of the windows
// and of kivra-cli compare the program's texts against them.

#include <QString>
#include <vector>

namespace kivra::test {

struct TranslationMessage {
  QString source;
  QString translation;
  bool finished;
};

std::vector<TranslationMessage> GermanTranslationMessages();

}  // namespace kivra::test
