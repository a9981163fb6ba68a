// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a page in the user's browser, or a folder in the file manager.
// xdg-open is run and watched: it starts whatever the desktop has for the
// address and fails late, after the start itself succeeded, when nothing
// can show it.

#include <QUrl>
#include <functional>

namespace kivra {

// False when the launcher cannot be started; onFailure runs later, on the
// user's thread, when it ends without having shown the page.
bool OpenOnDesktop(const QUrl& page, std::function<void()> onFailure);

}  // namespace kivra
