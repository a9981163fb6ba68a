// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/system_colors.h"

#include "thumbpages/page_colors.h"

// The names are shown in the user's language; what is stored is the value.
namespace kivra {

namespace {

// Packs red into the low byte: Rgb(255,0,0) is 0x0000FF and Rgb(0,0,128) is 0x800000. Components
// must be 0..255, or they spill into the next byte.
constexpr TColorValue Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
// OR-ing with SystemColorBase sets the top byte, which makes the value negative with the index in
// the low bits: Sys(13) is 0xFF00000D.
constexpr TColorValue Sys(int index) { return SystemColorBase | index; }

}  // namespace

// A function-local static is built once on the first call and handed out by reference.
// QT_TRANSLATE_NOOP only marks each name for extraction under the context "Kivra", so the stored
// pointers are the untranslated source strings and translation happens where a name is shown.
const std::vector<TNamedColor>& StandardColors() {
  static const std::vector<TNamedColor> colors = {
      {Rgb(0, 0, 0), QT_TRANSLATE_NOOP("Kivra", "Black")},
      {Rgb(128, 0, 0), QT_TRANSLATE_NOOP("Kivra", "Maroon")},
      {Rgb(0, 128, 0), QT_TRANSLATE_NOOP("Kivra", "Green")},
      {Rgb(128, 128, 0), QT_TRANSLATE_NOOP("Kivra", "Olive")},
      {Rgb(0, 0, 128), QT_TRANSLATE_NOOP("Kivra", "Navy")},
      {Rgb(128, 0, 128), QT_TRANSLATE_NOOP("Kivra", "Purple")},
      {Rgb(0, 128, 128), QT_TRANSLATE_NOOP("Kivra", "Teal")},
      {Rgb(128, 128, 128), QT_TRANSLATE_NOOP("Kivra", "Gray")},
      {Rgb(192, 192, 192), QT_TRANSLATE_NOOP("Kivra", "Silver")},
      {Rgb(255, 0, 0), QT_TRANSLATE_NOOP("Kivra", "Red")},
      {Rgb(0, 255, 0), QT_TRANSLATE_NOOP("Kivra", "Lime")},
      {Rgb(255, 255, 0), QT_TRANSLATE_NOOP("Kivra", "Yellow")},
      {Rgb(0, 0, 255), QT_TRANSLATE_NOOP("Kivra", "Blue")},
      {Rgb(255, 0, 255), QT_TRANSLATE_NOOP("Kivra", "Fuchsia")},
      {Rgb(0, 255, 255), QT_TRANSLATE_NOOP("Kivra", "Aqua")},
      {Rgb(255, 255, 255), QT_TRANSLATE_NOOP("Kivra", "White")},
  };
  return colors;
}

// Same pattern as StandardColors: built once, names marked but stored untranslated.
const std::vector<TNamedColor>& ExtendedColors() {
  static const std::vector<TNamedColor> colors = {
      {Rgb(192, 220, 192), QT_TRANSLATE_NOOP("Kivra", "Money Green")},
      {Rgb(166, 202, 240), QT_TRANSLATE_NOOP("Kivra", "Sky Blue")},
      {Rgb(255, 251, 240), QT_TRANSLATE_NOOP("Kivra", "Cream")},
      {Rgb(160, 160, 164), QT_TRANSLATE_NOOP("Kivra", "Medium Gray")},
  };
  return colors;
}

// Indices run 0 to 30 with no entry for 25. Each value is negative, so ResolveColorValue sends it
// to ResolveColor.
const std::vector<TNamedColor>& SystemColors() {
  static const std::vector<TNamedColor> colors = {
      {Sys(0), QT_TRANSLATE_NOOP("Kivra", "Scroll Bar")},
      {Sys(1), QT_TRANSLATE_NOOP("Kivra", "Background")},
      {Sys(2), QT_TRANSLATE_NOOP("Kivra", "Active Caption")},
      {Sys(3), QT_TRANSLATE_NOOP("Kivra", "Inactive Caption")},
      {Sys(4), QT_TRANSLATE_NOOP("Kivra", "Menu")},
      {Sys(5), QT_TRANSLATE_NOOP("Kivra", "Window")},
      {Sys(6), QT_TRANSLATE_NOOP("Kivra", "Window Frame")},
      {Sys(7), QT_TRANSLATE_NOOP("Kivra", "Menu Text")},
      {Sys(8), QT_TRANSLATE_NOOP("Kivra", "Window Text")},
      {Sys(9), QT_TRANSLATE_NOOP("Kivra", "Caption Text")},
      {Sys(10), QT_TRANSLATE_NOOP("Kivra", "Active Border")},
      {Sys(11), QT_TRANSLATE_NOOP("Kivra", "Inactive Border")},
      {Sys(12), QT_TRANSLATE_NOOP("Kivra", "Application Workspace")},
      {Sys(13), QT_TRANSLATE_NOOP("Kivra", "Highlight")},
      {Sys(14), QT_TRANSLATE_NOOP("Kivra", "Highlight Text")},
      {Sys(15), QT_TRANSLATE_NOOP("Kivra", "Button Face")},
      {Sys(16), QT_TRANSLATE_NOOP("Kivra", "Button Shadow")},
      {Sys(17), QT_TRANSLATE_NOOP("Kivra", "Gray Text")},
      {Sys(18), QT_TRANSLATE_NOOP("Kivra", "Button Text")},
      {Sys(19), QT_TRANSLATE_NOOP("Kivra", "Inactive Caption Text")},
      {Sys(20), QT_TRANSLATE_NOOP("Kivra", "Button Highlight")},
      {Sys(21), QT_TRANSLATE_NOOP("Kivra", "3D Dark Shadow")},
      {Sys(22), QT_TRANSLATE_NOOP("Kivra", "3D Light")},
      {Sys(23), QT_TRANSLATE_NOOP("Kivra", "Info Text")},
      {Sys(24), QT_TRANSLATE_NOOP("Kivra", "Info Background")},
      {Sys(26), QT_TRANSLATE_NOOP("Kivra", "Hot Light")},
      {Sys(27), QT_TRANSLATE_NOOP("Kivra", "Gradient Active Caption")},
      {Sys(28), QT_TRANSLATE_NOOP("Kivra", "Gradient Inactive Caption")},
      {Sys(29), QT_TRANSLATE_NOOP("Kivra", "Menu Highlight")},
      {Sys(30), QT_TRANSLATE_NOOP("Kivra", "Menu Bar")},
  };
  return colors;
}

// The sign picks the path: negative values are system colours and resolve through ResolveColor,
// and any value of zero or more is read directly as 0x00BBGGRR.
QColor ResolveColorValue(TColorValue value) {
  // System colours resolve as the thumb pages draw them.
  const std::uint32_t rgb = value < 0 ? ResolveColor(value) : static_cast<std::uint32_t>(value);
  // Unpacks with red in the low byte, so 0x800000 becomes QColor(0,0,128). The result is opaque.
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColorValue ColorValueFromQColor(const QColor& color) {
  // Drops alpha; for an opaque colour it is the inverse of ResolveColorValue's unpacking.
  return Rgb(color.red(), color.green(), color.blue());
}

}  // namespace kivra
