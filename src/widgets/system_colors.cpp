#include "widgets/system_colors.h"

#include "thumbpages/page_colors.h"

namespace kivra {

namespace {

constexpr TColorValue Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr TColorValue Sys(int index) { return SystemColorBase | index; }

}  // namespace

const std::vector<TNamedColor>& StandardColors() {
  static const std::vector<TNamedColor> colors = {
      {Rgb(0, 0, 0), "Black"},       {Rgb(128, 0, 0), "Maroon"},    {Rgb(0, 128, 0), "Green"},
      {Rgb(128, 128, 0), "Olive"},   {Rgb(0, 0, 128), "Navy"},      {Rgb(128, 0, 128), "Purple"},
      {Rgb(0, 128, 128), "Teal"},    {Rgb(128, 128, 128), "Gray"},  {Rgb(192, 192, 192), "Silver"},
      {Rgb(255, 0, 0), "Red"},       {Rgb(0, 255, 0), "Lime"},      {Rgb(255, 255, 0), "Yellow"},
      {Rgb(0, 0, 255), "Blue"},      {Rgb(255, 0, 255), "Fuchsia"}, {Rgb(0, 255, 255), "Aqua"},
      {Rgb(255, 255, 255), "White"},
  };
  return colors;
}

const std::vector<TNamedColor>& ExtendedColors() {
  static const std::vector<TNamedColor> colors = {
      {Rgb(192, 220, 192), "Money Green"},
      {Rgb(166, 202, 240), "Sky Blue"},
      {Rgb(255, 251, 240), "Cream"},
      {Rgb(160, 160, 164), "Medium Gray"},
  };
  return colors;
}

const std::vector<TNamedColor>& SystemColors() {
  static const std::vector<TNamedColor> colors = {
      {Sys(0), "Scroll Bar"},
      {Sys(1), "Background"},
      {Sys(2), "Active Caption"},
      {Sys(3), "Inactive Caption"},
      {Sys(4), "Menu"},
      {Sys(5), "Window"},
      {Sys(6), "Window Frame"},
      {Sys(7), "Menu Text"},
      {Sys(8), "Window Text"},
      {Sys(9), "Caption Text"},
      {Sys(10), "Active Border"},
      {Sys(11), "Inactive Border"},
      {Sys(12), "Application Workspace"},
      {Sys(13), "Highlight"},
      {Sys(14), "Highlight Text"},
      {Sys(15), "Button Face"},
      {Sys(16), "Button Shadow"},
      {Sys(17), "Gray Text"},
      {Sys(18), "Button Text"},
      {Sys(19), "Inactive Caption Text"},
      {Sys(20), "Button Highlight"},
      {Sys(21), "3D Dark Shadow"},
      {Sys(22), "3D Light"},
      {Sys(23), "Info Text"},
      {Sys(24), "Info Background"},
      {Sys(26), "Hot Light"},
      {Sys(27), "Gradient Active Caption"},
      {Sys(28), "Gradient Inactive Caption"},
      {Sys(29), "Menu Highlight"},
      {Sys(30), "Menu Bar"},
  };
  return colors;
}

QColor ResolveColorValue(TColorValue value) {
  // System colours resolve as the thumb pages draw them.
  const std::uint32_t rgb = value < 0 ? ResolveColor(value) : static_cast<std::uint32_t>(value);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColorValue ColorValueFromQColor(const QColor& color) {
  return Rgb(color.red(), color.green(), color.blue());
}

}  // namespace kivra
