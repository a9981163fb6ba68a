// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui_text.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdarg>

#include "core/messages.h"

namespace kivra {

// Qt gives back the source text itself when no installed translator has it, so the English stays
// on screen.
QString UiText(const char* source) { return QCoreApplication::translate(UiTextContext, source); }

std::string UiTextUtf8(const char* source) { return UiText(source).toStdString(); }

std::string FormatUiText(const char* source, ...) {
  // The translated format lives in this string for as long as FormatTextArgs reads it.
  const std::string format = UiTextUtf8(source);
  va_list args;
  va_start(args, source);
  std::string text = FormatTextArgs(format.c_str(), args);
  va_end(args);
  return text;
}

namespace {

// The translator lives as long as the application, which owns it.
void InstallFirstFound(const QLocale& locale, const QString& name, const QString& folder) {
  // Parented to the application object, so an installed translator is freed with it; one that
  // found no file is deleted at once.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, name, "_", folder))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace

void InstallTranslations(const QLocale& locale) {
  InstallFirstFound(locale, "kivra", ":/i18n");
  // Qt's own catalogue comes from Qt's installed translations folder, Kivra's from the program's
  // resources.
  InstallFirstFound(locale, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool MessagesLocaleIsPlainC() {
  // The first variable that is set decides. Example: LC_ALL unset and LC_MESSAGES "de_DE.UTF-8"
  // give false even with LANG=C.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty()) continue;
    return value == "C" || value == "POSIX";
  }
  // None of them set counts as the C locale.
  return true;
}

void InstallTranslations() {
  if (!MessagesLocaleIsPlainC()) InstallTranslations(QLocale::system());
}

}  // namespace kivra
