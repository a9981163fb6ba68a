#pragma once
// Opening a page in the user's browser. xdg-open is run and watched: it
// starts whatever the desktop has for the page and fails late, after the
// start itself succeeded, when nothing can show it.

#include <QUrl>
#include <functional>

namespace kivra {

// False when the launcher cannot be started; onFailure runs later, on the
// user's thread, when it ends without having shown the page.
bool OpenInBrowser(const QUrl& page, std::function<void()> onFailure);

}  // namespace kivra
