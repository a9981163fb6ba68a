// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/os_version.h"

namespace kivra {

// Returns 88 when the version is unreadable, for NT 5 or later, and for 9x with major at least 4
// and minor at least 90; any other case gets 76 (9x 4.10 gets 76).
int FileDialogStructSize(const OsVersionInfo& os) {
  constexpr int Extended = 88;
  constexpr int Older = 76;
  if (!os.valid) return Extended;
  if (os.platform == OsPlatform::WinNT && os.major >= 5) return Extended;
  if (os.platform == OsPlatform::Win9x && os.major >= 4 && os.minor >= 90) return Extended;
  return Older;
}

}  // namespace kivra
