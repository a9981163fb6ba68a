// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors of the thumb page profiles file.

#include <stdexcept>
#include <string>

namespace kivra {

// The file could not be written ("Cannot create ...", "Cannot write to ...").
class EProfilesDataFileError : public std::runtime_error {
 public:
  explicit EProfilesDataFileError(const std::string& text, int code = 0)
      : std::runtime_error(text), code_(code) {}
  // The errno value of the failure.
  int Code() const { return code_; }

 private:
  int code_;
};

// The file could not be read: the parser's message, a missing profile or a
// number that is not one. Nothing on disc is touched when this is raised.
class EProfilesReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kivra
