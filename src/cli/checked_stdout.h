// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard output that says why a write failed (a full disk, a closed
// descriptor), so that the program can report it at its end, as GNU tools
// do, rather than end as if everything had been printed.

namespace kivra::cli {

// Puts a stream that remembers the reason of a failed write in stdout's
// place. Called first, before anything is printed.
void CheckStdoutWrites();

// Flushes and closes stdout: 0 when everything printed reached it, else the
// errno of the first failure.
int FinishStdout();

}  // namespace kivra::cli
