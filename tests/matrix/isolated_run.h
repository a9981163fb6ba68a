// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a piece of a test in a child process, so that a crash or a sanitizer
// report fails one cell of a table instead of ending the whole test program.

#include <functional>
#include <string>

namespace kivra::test {

// body returns "" when all went well, else what went wrong. The result is
// body's text, or how the child ended when it did not end normally.
std::string RunIsolated(const std::function<std::string()>& body);

}  // namespace kivra::test
