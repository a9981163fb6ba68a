// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "cli/cli.h"
#include "cli/console_sink.h"
#include "cli/file_list.h"
#include "cli/terminal_text.h"
#include "core/folder_pictures.h"
#include "core/image_formats.h"
#include "core/library_stderr.h"
#include "core/ui_text.h"
#include "jobs/kv_thread.h"
#include "jobs/prefetch_options.h"

namespace kivra::cli {

namespace {

// An errno value as the system's text for it.
std::string SystemReason(int error) { return std::generic_category().message(error); }

// A folder as the file system knows it, whatever the path that led there.
using FolderId = std::pair<dev_t, ino_t>;

// Adds the readable pictures of the folder in natural order; recursive, then
// those of its subfolders, taken in natural order too. Links to folders are
// followed, but a folder reached a second time (a link back up the tree, two
// links to one folder) is not walked again. A folder that cannot be listed
// is refused with the reason.
void AddFolder(const std::string& folder, bool recursive, std::set<FolderId>& walked,
               InputFiles& inputs) {
  namespace fs = std::filesystem;
  // stat follows links, so a link to a folder yields the target's device and inode and is caught
  // as a repeat.
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) {
    inputs.refused.push_back({folder, SystemReason(errno)});
    return;
  }
  // The insert fails for a folder already walked. Returning before listing it stops loops through
  // links.
  if (!walked.insert({status.st_dev, status.st_ino}).second) return;

  std::vector<std::string> pictures;
  std::vector<std::string> subfolders;
  std::error_code ec;
  // Iteration stops at the first listing error. The entries read so far are still used.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Each entry has its own error code. An entry whose type cannot be read tests false and is
    // skipped, without ending the walk.
    std::error_code entryEc;
    const std::string path = it->path().string();
    if (it->is_regular_file(entryEc)) {
      // Files that are no readable picture are dropped without being refused.
      if (IsReadableImage(path)) pictures.push_back(path);
    } else if (recursive && it->is_directory(entryEc)) {
      subfolders.push_back(path);
    }
  }
  // A listing that failed partway is refused with its reason, yet the pictures it gave are still
  // added.
  if (ec) inputs.refused.push_back({folder, ec.message()});
  SortNaturally(pictures);
  inputs.files.insert(inputs.files.end(), pictures.begin(), pictures.end());
  SortNaturally(subfolders);
  // Subfolders are collected only when recursive is set, so passing true here keeps the walk going
  // down.
  for (const std::string& subfolder : subfolders) AddFolder(subfolder, true, walked, inputs);
}

}  // namespace

std::string WhyNotAPicture(const std::string& path) {
  struct stat status {};
  // Checks run in turn: exists, regular file, can be opened, not empty, readable format. The first
  // that fails gives the reason, and an empty string means none failed.
  if (::stat(path.c_str(), &status) != 0) return SystemReason(errno);
  if (!S_ISREG(status.st_mode)) return UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "not a regular file"));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The file is opened only to test access and is closed at once.
  if (fd < 0) return SystemReason(errno);
  ::close(fd);
  if (status.st_size == 0) return UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "empty file"));
  if (!IsReadableImage(path))
    return UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "not a picture in a format kivra-cli can read"));
  return {};
}

InputFiles CollectInputFiles(const std::vector<std::string>& paths, bool recursive) {
  InputFiles inputs;
  for (const auto& path : paths) {
    std::error_code ec;
    // An error makes is_directory false, so the path goes to WhyNotAPicture, which reports stat's
    // reason.
    if (std::filesystem::is_directory(path, ec)) {
      // A fresh set for each named path, so one folder named twice is walked twice.
      std::set<FolderId> walked;
      AddFolder(path, recursive, walked, inputs);
    } else if (std::string reason = WhyNotAPicture(path); !reason.empty()) {
      inputs.refused.push_back({path, reason});
    } else {
      inputs.files.push_back(path);
    }
  }
  return inputs;
}

bool ReportRefusedInputs(const InputFiles& inputs) {
  for (const RefusedInput& input : inputs.refused)
    std::fprintf(ProgramStderr(), "kivra-cli: %s: %s\n",
                 EscapeControlCharacters(input.path).c_str(), input.reason.c_str());
  std::fflush(ProgramStderr());
  return !inputs.refused.empty();
}

std::vector<Option> WithJobOptions(std::vector<Option> options) {
  // Built once. These follow the command's own options in the help and in parsing.
  static const std::vector<Option> jobOptions = {
      {'r', "recursive", "",
       QT_TRANSLATE_NOOP("Kivra",
                         "folders contribute the pictures of their subfolders too, folder by "
                         "folder in natural order; links to folders are followed, and a "
                         "folder reached twice is taken once")},
      {0, "files-from", QT_TRANSLATE_NOOP("Kivra", "LIST"),
       QT_TRANSLATE_NOOP("Kivra",
                         "also take the files and folders named in LIST, one a line, "
                         "after those given as arguments; '-' reads standard input")},
      {'0', "null", "",
       QT_TRANSLATE_NOOP("Kivra",
                         "names in LIST end with a NUL byte instead of a line end (as 'find "
                         "-print0' writes them), so any name can be listed")},
      {0, "quiet", "",
       QT_TRANSLATE_NOOP("Kivra", "print error rows only: no other rows, no progress bar")},
      {'j', "jobs", "N",
       QT_TRANSLATE_NOOP("Kivra",
                         "make N pictures at once, on N threads (default: one for each core "
                         "this process may use); 1 makes them one after the other on a single "
                         "thread. The files come out the same either way")},
  };
  options.insert(options.end(), jobOptions.begin(), jobOptions.end());
  return options;
}

unsigned JobCores(const Arguments& args) {
  constexpr int MostJobs = 1024;
  // The default is the available cores capped at 1024: with 8 cores, -j absent gives 8. IntValue
  // rejects values outside 1 to 1024.
  return static_cast<unsigned>(args.IntValue(
      "jobs", static_cast<int>(std::min<unsigned>(AvailableCores(), MostJobs)), 1, MostJobs));
}

InputFiles CollectNamedInputs(const Arguments& args) {
  const std::vector<std::string> lists = args.Values("files-from");
  if (args.Positional().empty() && lists.empty())
    throw UsageError(UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "no files or folders given")));
  // -0 only changes how lists are split, so it is refused without one.
  if (args.Has("null") && lists.empty())
    throw UsageError(UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "-0 applies to --files-from lists")));
  std::vector<std::string> names = args.Positional();
  // One separator serves every list.
  const char separator = args.Has("null") ? '\0' : '\n';
  for (const std::string& list : lists) {
    const std::vector<std::string> listed = ReadFileList(list, separator);
    names.insert(names.end(), listed.begin(), listed.end());
  }
  // Positional names come first, then the listed names in list order.
  InputFiles inputs = CollectInputFiles(names, args.Has("recursive"));
  // The same for every command: nothing to work on is no job that was done.
  if (inputs.files.empty() && inputs.refused.empty()) throw UsageError(NoPicturesFound());
  return inputs;
}

std::string NoPicturesFound() {
  return UiTextUtf8(QT_TRANSLATE_NOOP("Kivra", "no pictures found in the files and folders given"));
}

int RunJobOverInputs(const InputFiles& inputs, const Arguments& args, const std::string& folder,
                     const char* failure,
                     const std::function<std::unique_ptr<TKvThread>()>& makeJob) {
  return RunOverInputs(inputs, [&] {
    // The lambda runs only when RunOverInputs gets that far, so with every input refused no folder
    // is made.
    CreateOutputFolder(folder, failure);
    const std::unique_ptr<TKvThread> job = makeJob();
    // The sink lives until RunJob returns.
    ConsoleSink sink(args.Has("quiet"));
    return RunJob(*job, sink);
  });
}

int RunOverInputs(const InputFiles& inputs, const std::function<int()>& runJob) {
  const bool refused = ReportRefusedInputs(inputs);
  // With every input refused, the job is not run at all.
  if (refused && inputs.files.empty()) return ExitJobFailed;
  const int exitCode = runJob();
  // A refused input lifts a job's success to ExitJobFailed, while a larger code from the job is
  // kept.
  return refused ? std::max(exitCode, ExitJobFailed) : exitCode;
}

}  // namespace kivra::cli
