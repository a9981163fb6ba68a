// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary files this process is writing, noted where a signal handler
// can remove them: a program ended at once (a second Ctrl+C) leaves none.

#include <string>

namespace kivra {

// A slot for the path, -1 when every slot is taken (the file is then only
// left to the next save's sweep).
int NoteTempFile(const std::string& path);
void ForgetTempFile(int slot);
// Removes every noted file; safe in a signal handler.
void RemoveNotedTempFiles();

}  // namespace kivra
