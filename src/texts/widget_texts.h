// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the shared input and gauge widgets.

#include <QtGlobal>

namespace kivra::texts {

inline constexpr const char* SubLabelName = "SubLabel";
inline constexpr const char* GaugePercent = "%0.0f%%";
inline constexpr const char* CustomColor = QT_TRANSLATE_NOOP("Kivra", "Custom...");
inline constexpr const char* ColorNone = QT_TRANSLATE_NOOP("Kivra", "None");
inline constexpr const char* ColorDefault = QT_TRANSLATE_NOOP("Kivra", "Default");

}  // namespace kivra::texts
