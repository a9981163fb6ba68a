#include "cli/input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "cli/terminal_text.h"
#include "core/image_formats.h"

namespace kivra::cli {

namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

// The order people see in file managers: digits as numbers (q6 before
// q10), letter case aside, by the collation of the user's locale. Names it
// cannot tell apart keep their byte order, so the order never depends on
// the listing's.
void SortNaturally(std::vector<std::string>& paths) {
  // The C locale collates bytes and has no numeric mode; the neutral
  // collation of English stands in for it.
  const QLocale system = QLocale::system();
  QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::pair<QString, std::string>> keyed;
  keyed.reserve(paths.size());
  for (std::string& path : paths)
    keyed.emplace_back(QString::fromStdString(std::filesystem::path(path).filename().string()),
                       std::move(path));
  std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    const int order = collator.compare(a.first, b.first);
    return order != 0 ? order < 0 : a.second < b.second;
  });
  for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = std::move(keyed[i].second);
}

// The readable pictures of a folder in natural order; empty with the reason
// when the folder cannot be listed.
std::vector<std::string> PicturesIn(const std::string& folder, std::string& reason) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string file = it->path().string();
    if (IsReadableImage(file)) found.push_back(file);
  }
  if (ec) reason = ec.message();
  SortNaturally(found);
  return found;
}

}  // namespace

std::string WhyNotAPicture(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return SystemReason(errno);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemReason(errno);
  ::close(fd);
  if (status.st_size == 0) return "empty file";
  if (!IsReadableImage(path)) return "not a picture in a format kivra-cli can read";
  return {};
}

InputFiles CollectInputFiles(const std::vector<std::string>& paths) {
  InputFiles inputs;
  for (const auto& path : paths) {
    std::error_code ec;
    std::string reason;
    if (std::filesystem::is_directory(path, ec)) {
      const std::vector<std::string> found = PicturesIn(path, reason);
      inputs.files.insert(inputs.files.end(), found.begin(), found.end());
    } else {
      reason = WhyNotAPicture(path);
      if (reason.empty()) inputs.files.push_back(path);
    }
    if (!reason.empty()) inputs.refused.push_back({path, reason});
  }
  return inputs;
}

bool ReportRefusedInputs(const InputFiles& inputs) {
  for (const RefusedInput& input : inputs.refused)
    std::fprintf(stderr, "kivra-cli: %s: %s\n", EscapeControlCharacters(input.path).c_str(),
                 input.reason.c_str());
  std::fflush(stderr);
  return !inputs.refused.empty();
}

int RunOverInputs(const InputFiles& inputs, const std::function<int()>& runJob) {
  const bool refused = ReportRefusedInputs(inputs);
  if (refused && inputs.files.empty()) return ExitJobFailed;
  const int exitCode = runJob();
  return refused ? std::max(exitCode, ExitJobFailed) : exitCode;
}

}  // namespace kivra::cli
