// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collision-free output names: the plain name when it is free, else the
// first free one of its numbered series. Each series goes on from where it
// stopped, so n sources of one name cost about n tries, not n * n / 2.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace kivra {

class TFreeNames {
 public:
  using NameOf = std::function<std::string(std::uint64_t counter)>;  // 0: the plain name
  using Taken = std::function<bool(const std::string& name)>;

  // The first name of series (a key for the plain name) that taken does not
  // claim: the plain one, else the numbered ones from 1 on, skipping those
  // an earlier call found taken (names do not come free during a job).
  std::string Next(const std::string& series, const NameOf& nameOf, const Taken& taken);
  void Clear() { next_.clear(); }

 private:
  std::unordered_map<std::string, std::uint64_t> next_;  // the next counter of each series
};

}  // namespace kivra
