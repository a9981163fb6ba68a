// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures named on the command line, and the names that give none.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace kivra {
class TKvThread;
}

namespace kivra::cli {

// A named file that is no picture the jobs can read, and why.
struct RefusedInput {
  std::string path;
  std::string reason;
};

struct InputFiles {
  std::vector<std::string> files;
  std::vector<RefusedInput> refused;
};

// A named file is taken when it is a readable picture, else refused with the
// reason; a folder contributes its readable pictures in natural name order
// and says nothing of its other files; recursive, then those of its
// subfolders, each in turn, in natural order.
InputFiles CollectInputFiles(const std::vector<std::string>& paths, bool recursive = false);

// The command's own options followed by those of every command that runs a
// job over files and folders: -r, --files-from, -0, --quiet and -j.
std::vector<Option> WithJobOptions(std::vector<Option> options);

// The cores the job may use: -j N, else every core this process may use.
// UsageError for a value that is no whole number from 1 to 1024.
unsigned JobCores(const Arguments& args);

// The files and folders given as arguments, then the names of each
// --files-from list in turn, collected (recursive with -r). UsageError when
// neither an argument nor a list is given, or when they name no file at all
// (NoPicturesFound: an empty folder or list).
InputFiles CollectNamedInputs(const Arguments& args);

// Why the named file gives no picture, or empty when it may.
std::string WhyNotAPicture(const std::string& path);

// One line on stderr for each refused input; true when there was one.
bool ReportRefusedInputs(const InputFiles& inputs);

// "no pictures found in the files and folders given", in the user's language.
std::string NoPicturesFound();

// Reports the refused inputs, then runs the job over the others unless none
// is left. A refused input makes the run fail whatever the job does.
int RunOverInputs(const InputFiles& inputs, const std::function<int()>& runJob);

// The same for a job that writes into folder: the folder is made first (see
// CreateOutputFolder, which failure goes with), then the job that makeJob
// gives runs to its end with a console sink, quiet with --quiet.
int RunJobOverInputs(const InputFiles& inputs, const Arguments& args, const std::string& folder,
                     const char* failure,
                     const std::function<std::unique_ptr<TKvThread>()>& makeJob);

}  // namespace kivra::cli
