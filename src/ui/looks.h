// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four looks of the look menu, behind the numbers the settings keep.

class QPalette;

namespace kivra {

enum class TLookAndFeel : int { Flat = 0, Standard = 1, UltraFlat = 2, Office11 = 3 };

// 3 or more gives Office 11, 0 or less Flat.
TLookAndFeel LookFromNumber(int number);

// Remembers the desktop's own style and palette; call once before any look is applied.
// The painted looks take a dark variant when the desktop's palette is dark.
void RememberNativeLook();
// Takes palette as the desktop's own, as a change of the desktop's theme does.
void RememberNativePalette(const QPalette& palette);
// Style, palette and bar colours for the whole application.
void ApplyLook(TLookAndFeel look);
TLookAndFeel CurrentLook();

}  // namespace kivra
