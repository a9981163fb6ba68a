// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows that files and folders named on kivra's command line (or handed
// over by a second start) make, and why a name makes none: such a name is
// told on stderr and in the status bar, never skipped without a word.

#include <QStringList>
#include <string>
#include <vector>

namespace kivra {

struct TCommandLineFiles {
  QStringList files;                  // in the order named, folders in natural order
  std::vector<std::string> refusals;  // one sentence per name that adds nothing
};

TCommandLineFiles ExpandCommandLineFiles(const QStringList& paths);
// Why the name adds no row; empty when it is a readable picture or a
// folder that can be listed. Needs the image library started.
std::string RefusalOf(const QString& path);

// The status bar's line for the refusals: the first, and how many more.
std::string RefusalsSummary(const std::vector<std::string>& refusals);

}  // namespace kivra
