// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the user reads, in the user's language. The tables of src/texts mark
// them with QT_TRANSLATE_NOOP(UiTextContext, ...); they are looked up here where
// they are shown, and stay the English source texts while no translation is
// installed. Texts written into files never come through here.

#include <QLocale>
#include <QString>
#include <string>

namespace kivra {

inline constexpr const char* UiTextContext = "Kivra";

QString UiText(const char* source);
std::string UiTextUtf8(const char* source);
// FormatText with the translated format; the compiler checks the arguments
// against the source text, and the translations keep its placeholders.
std::string FormatUiText(const char* source, ...) __attribute__((format(printf, 1, 2)));

// Installs Kivra's translation and Qt's own (standard buttons and dialogs) for
// the first of the user's languages that has them; English needs none.
void InstallTranslations(const QLocale& locale);
// The same for the languages of the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG); none while the messages' locale is C or POSIX.
void InstallTranslations();

// True when LC_ALL, else LC_MESSAGES, else LANG names the C or POSIX locale
// or none is set: the program speaks its source language, whatever LANGUAGE
// lists, as the C library's own messages do (scripts run "LC_ALL=C tool" for
// stable output). C.UTF-8 is a locale of its own there and follows LANGUAGE.
bool MessagesLocaleIsPlainC();

}  // namespace kivra
