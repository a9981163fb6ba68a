#pragma once
// The four looks of the look menu, behind the numbers the settings keep.

namespace kivra {

enum class TLookAndFeel : int { Flat = 0, Standard = 1, UltraFlat = 2, Office11 = 3 };

// 3 or more gives Office 11, 0 or less Flat.
TLookAndFeel LookFromNumber(int number);

// Remembers the desktop's own style and palette; call once before any look is applied.
void RememberNativeLook();
// Style, palette and bar colours for the whole application.
void ApplyLook(TLookAndFeel look);
TLookAndFeel CurrentLook();

}  // namespace kivra
