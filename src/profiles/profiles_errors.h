#pragma once
// Errors of the thumb page profiles file.

#include <stdexcept>

namespace kivra {

// The file could not be written ("Cannot create ...", "Cannot write to ...").
class EProfilesDataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file could not be read: the parser's message, a missing profile or a
// number that is not one. Nothing on disc is touched when this is raised.
class EProfilesReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kivra
