// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/page_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace kivra {

namespace {

struct SystemColorRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The Windows system colour indices (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30)
// mapped to the palette roles that play the same part.
constexpr int SystemColorCount = 31;
constexpr SystemColorRole SystemColorRoles[SystemColorCount] = {
    {QPalette::Active, QPalette::Button},             // scroll bar
    {QPalette::Active, QPalette::Dark},               // desktop
    {QPalette::Active, QPalette::Highlight},          // active caption
    {QPalette::Inactive, QPalette::Highlight},        // inactive caption
    {QPalette::Active, QPalette::Window},             // menu
    {QPalette::Active, QPalette::Base},               // window
    {QPalette::Active, QPalette::Shadow},             // window frame
    {QPalette::Active, QPalette::WindowText},         // menu text
    {QPalette::Active, QPalette::Text},               // window text
    {QPalette::Active, QPalette::HighlightedText},    // caption text
    {QPalette::Active, QPalette::Window},             // active border
    {QPalette::Inactive, QPalette::Window},           // inactive border
    {QPalette::Active, QPalette::Dark},               // application workspace
    {QPalette::Active, QPalette::Highlight},          // highlight
    {QPalette::Active, QPalette::HighlightedText},    // highlight text
    {QPalette::Active, QPalette::Button},             // button face
    {QPalette::Active, QPalette::Dark},               // button shadow
    {QPalette::Disabled, QPalette::Text},             // grey text
    {QPalette::Active, QPalette::ButtonText},         // button text
    {QPalette::Inactive, QPalette::HighlightedText},  // inactive caption text
    {QPalette::Active, QPalette::Light},              // button highlight
    {QPalette::Active, QPalette::Shadow},             // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},           // 3D light
    {QPalette::Active, QPalette::ToolTipText},        // info text
    {QPalette::Active, QPalette::ToolTipBase},        // info background
    {QPalette::Active, QPalette::NoRole},             // unused index
    {QPalette::Active, QPalette::Link},               // hot light
    {QPalette::Active, QPalette::Highlight},          // gradient active caption
    {QPalette::Inactive, QPalette::Highlight},        // gradient inactive caption
    {QPalette::Active, QPalette::Highlight},          // menu highlight
    {QPalette::Active, QPalette::Window},             // menu bar
};

}  // namespace

std::uint32_t ResolveColor(std::int32_t color) {
  if (color >= 0) return static_cast<std::uint32_t>(color);
  const int index = color & 0xFF;
  // Unknown indices are black, as the system gives them.
  if (index >= SystemColorCount || SystemColorRoles[index].role == QPalette::NoRole) return 0;
  // Without a GUI application there is no palette to ask; Qt's default one stands in.
  const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                               ? QGuiApplication::palette()
                               : QPalette(QColor(0xEF, 0xEF, 0xEF));
  const QColor c = palette.color(SystemColorRoles[index].group, SystemColorRoles[index].role);
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

std::uint32_t ContrastColor(std::uint32_t rgb) {
  const unsigned r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  return 2 * r + 5 * g + b >= 1024 ? 0x000000u : 0xFFFFFFu;
}

}  // namespace kivra
