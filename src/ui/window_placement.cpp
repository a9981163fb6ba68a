// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kivra {

namespace {
// ApplyPlacement refuses a width or height outside these bounds.
constexpr int MinimumSide = 50;
constexpr int MaximumSide = 32767;
}  // namespace

TWindowPlacement PlacementOf(const QWidget& window) {
  TWindowPlacement p;
  // A full-screen window keeps the Normal show state.
  if (window.isMaximized())
    p.showCmd = static_cast<std::int32_t>(TShowState::Maximized);
  else if (window.isMinimized())
    p.showCmd = static_cast<std::int32_t>(TShowState::Minimized);
  const bool normal = !window.isMaximized() && !window.isMinimized() && !window.isFullScreen();
  // A maximised or minimised window saves its normal rectangle, so it comes back at that size;
  // that rectangle is empty if the window was never shown normal.
  QRect r = normal ? window.geometry() : window.normalGeometry();
  if (r.isEmpty()) r = window.geometry();
  p.left = r.left();
  p.top = r.top();
  // Right and bottom are exclusive: left 10 and width 100 give right 110, one more than
  // QRect::right().
  p.right = r.left() + r.width();
  p.bottom = r.top() + r.height();
  return p;
}

bool ApplyPlacement(QWidget& window, const TWindowPlacement& placement) {
  // A record of any other length is refused.
  if (placement.length != static_cast<std::int32_t>(sizeof(TWindowPlacement))) return false;
  // This is computed in 64 bits, so a difference of extreme int32 values cannot overflow.
  const qint64 width = static_cast<qint64>(placement.right) - placement.left;
  const qint64 height = static_cast<qint64>(placement.bottom) - placement.top;
  if (width < MinimumSide || height < MinimumSide || width > MaximumSide || height > MaximumSide)
    return false;
  QRect r(placement.left, placement.top, static_cast<int>(width), static_cast<int>(height));

  // A window saved on a screen that is gone comes back on the primary one.
  bool onScreen = false;
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(r)) onScreen = true;
  if (!onScreen) {
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
      const QRect area = primary->availableGeometry();
      // A window larger than the primary screen's area is shrunk to it, then centred.
      r.setSize(r.size().boundedTo(area.size()));
      r.moveCenter(area.center());
    }
  }
  // The geometry is set before the maximised state, so restoring goes back to this rectangle.
  window.setGeometry(r);
  // A window is never brought back minimised: it would seem not to start.
  if (placement.showCmd == static_cast<std::int32_t>(TShowState::Maximized))
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
  return true;
}

}  // namespace kivra
