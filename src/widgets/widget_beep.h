// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The beep the input widgets give for refused input. Tests count beeps
// by installing their own handler.

#include <functional>

namespace kivra {

using BeepHandler = std::function<void()>;

void WidgetBeep();
// Installs a handler (empty: the system beep) and returns the previous one.
BeepHandler SetBeepHandler(BeepHandler handler);

}  // namespace kivra
