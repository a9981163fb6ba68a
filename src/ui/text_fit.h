// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows laid out at fixed pixel positions for the default font. A larger
// font, a scale factor or a longer translation would cut their texts, so a
// control whose text does not fit grows, the controls to its right and below
// make room, and the window grows with them. Nothing ever shrinks below the
// size it was laid out at. In a window with Qt layouts the layouts do this;
// a part of it still placed by pixel gets the room it needs as its minimum.

#include <QSize>

class QWidget;

namespace kivra {

// Fits the window now if it is shown, and again whenever it or one of its
// pages is shown and whenever a shown control's text, font or style changes.
// Call once, at the end of the window's constructor.
void FitTexts(QWidget* window);

// The size a control needs to show its text whole; its current size when it
// shows no text. Texts of labels with word wrap keep their width and take
// the height they need for it.
QSize TextNeed(const QWidget* control);

}  // namespace kivra
