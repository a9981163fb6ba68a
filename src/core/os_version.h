// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kivra {

enum class OsPlatform { Unknown, Win9x, WinNT };

struct OsVersionInfo {
  bool valid = false;  // false when the version could not be read
  OsPlatform platform = OsPlatform::Unknown;
  int major = 0;
  int minor = 0;
};

// Size of the file-open dialog record the given system expects: 88 or 76.
int FileDialogStructSize(const OsVersionInfo& os);

}  // namespace kivra
