// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of a command, read with Qt's command-line parser, and the
// option list of its help.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kivra::cli {

struct Option {
  char shortName;  // 0 when there is none
  std::string longName;
  std::string valueName;    // empty for a flag
  std::string description;  // wrapped by the help
};

// What a command line said, in its own bytes: names that are no valid text
// in any encoding come through unchanged.
class Arguments {
 public:
  bool Has(const std::string& longName) const { return values_.count(longName) > 0; }
  // The last value given, as GNU tools take a repeated option.
  std::optional<std::string> Value(const std::string& longName) const;
  std::vector<std::string> Values(const std::string& longName) const;
  const std::vector<std::string>& Positional() const { return positional_; }

  // Whole-number value within [min, max], else UsageError naming the option.
  int IntValue(const std::string& longName, int def, int min, int max) const;
  double DoubleValue(const std::string& longName, double def, double min, double max) const;

 private:
  friend Arguments ParseArguments(const std::vector<Option>&, const std::vector<std::string>&,
                                  bool);
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> positional_;
};

// GNU-style: "-o VALUE", "-oVALUE", "-rv", "--name VALUE", "--name=VALUE";
// "--" ends the options. With stopAtFirstPositional, everything from the
// first positional argument on is positional (a command and its own
// arguments). Throws UsageError for unknown options or a missing value.
Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args,
                         bool stopAtFirstPositional = false);

// "  -o, --output FOLDER  description", one option a row, the descriptions
// lined up and wrapped within 80 columns.
std::string OptionList(const std::vector<Option>& options);

}  // namespace kivra::cli
