// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the about box.

#include <QtGlobal>

namespace kivra::texts {

// QT_TRANSLATE_NOOP only marks each text for extraction under the context "Kivra"; the constant's
// value stays the English literal.
inline constexpr const char* AboutCaption = QT_TRANSLATE_NOOP("Kivra", "About");
// %s takes the version text.
inline constexpr const char* AboutVersion = QT_TRANSLATE_NOOP("Kivra", "Version %s");
inline constexpr const char* AboutSystemGroup = QT_TRANSLATE_NOOP("Kivra", "System");
inline constexpr const char* AboutNoServicePack =
    QT_TRANSLATE_NOOP("Kivra", "No service pack installed");
// This is filled with the amount as text and a whole percent; %% prints a literal percent sign, so
// 40 gives "(40%)".
inline constexpr const char* AboutMemory =
    QT_TRANSLATE_NOOP("Kivra", "Available memory: %s (%d%%)");
inline constexpr const char* AboutColumnModule = QT_TRANSLATE_NOOP("Kivra", "Module");
inline constexpr const char* AboutColumnVersion = QT_TRANSLATE_NOOP("Kivra", "Version");
inline constexpr const char* AboutColumnSize = QT_TRANSLATE_NOOP("Kivra", "Size");
inline constexpr const char* AboutColumnPath = QT_TRANSLATE_NOOP("Kivra", "Path");
inline constexpr const char* AboutWeb = QT_TRANSLATE_NOOP("Kivra", "&Web");
// %s takes the license name.
inline constexpr const char* AboutLicense =
    QT_TRANSLATE_NOOP("Kivra", "Free software under the %s; there is no warranty.");
// %s takes the address where bugs are reported.
inline constexpr const char* AboutBugAddress = QT_TRANSLATE_NOOP("Kivra", "Report bugs at %s");

}  // namespace kivra::texts
