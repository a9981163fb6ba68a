// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Named colours of the colour picker in the BackColor encoding: 0x00BBGGRR,
// or a negative value whose low 8 bits index a system colour.

#include <QColor>
#include <cstdint>
#include <vector>

namespace kivra {

using TColorValue = std::int32_t;

struct TNamedColor {
  TColorValue value;
  const char* name;  // the tables' names are marked for translation
};

inline constexpr TColorValue SystemColorBase = static_cast<TColorValue>(0xFF000000u);
inline constexpr TColorValue clNone = 0x1FFFFFFF;
inline constexpr TColorValue clDefault = 0x20000000;

const std::vector<TNamedColor>& StandardColors();  // the 16 standard colours
const std::vector<TNamedColor>& ExtendedColors();  // money green, sky blue, cream, medium grey
const std::vector<TNamedColor>& SystemColors();    // the desktop's colours by index

// The colour as it is drawn now; system colours come from the application palette.
QColor ResolveColorValue(TColorValue value);
TColorValue ColorValueFromQColor(const QColor& color);

}  // namespace kivra
