#pragma once
// The pictures named on the command line, and the names that give none.

#include <functional>
#include <string>
#include <vector>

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
// (not recursive) and says nothing of its other files.
InputFiles CollectInputFiles(const std::vector<std::string>& paths);

// Why the named file gives no picture, or empty when it may.
std::string WhyNotAPicture(const std::string& path);

// One line on stderr for each refused input; true when there was one.
bool ReportRefusedInputs(const InputFiles& inputs);

// Reports the refused inputs, then runs the job over the others unless none
// is left. A refused input makes the run fail whatever the job does.
int RunOverInputs(const InputFiles& inputs, const std::function<int()>& runJob);

}  // namespace kivra::cli
