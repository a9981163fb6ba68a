// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library_stderr.h"

#include <unistd.h>

#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>
#include <vector>

#include "core/library_messages.h"

namespace kivra {

namespace {

constexpr const char* LibraryName = "decoder";

FILE* programStderr = nullptr;
std::mutex pendingMutex;
std::string pending;  // the start of a line not yet ended
// A handler (or the debug category's printer) that itself prints on stderr
// must reach the terminal, not come back here.
thread_local bool delivering = false;

std::vector<std::string> CompleteLines(const char* data, size_t size) {
  std::lock_guard lock(pendingMutex);
  pending.append(data, size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(pending.substr(start, end - start));
  pending.erase(0, start);
  return lines;
}

ssize_t WriteLibraryText(void*, const char* data, size_t size) {
  if (delivering) {
    std::fwrite(data, 1, size, programStderr);
    return static_cast<ssize_t>(size);
  }
  delivering = true;
  for (std::string& line : CompleteLines(data, size)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) DeliverLibraryMessage(LibraryName, line);
  }
  delivering = false;
  return static_cast<ssize_t>(size);
}

// std::cerr, which libheif and libde265 also use, into the same stream.
class LibraryTextBuffer : public std::streambuf {
 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) std::fputc(c, stderr);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    return static_cast<std::streamsize>(std::fwrite(data, 1, static_cast<size_t>(count), stderr));
  }
};

}  // namespace

void CatchLibraryStderr() {
  if (programStderr) return;
  FILE* own = ::fdopen(STDERR_FILENO, "w");
  FILE* library = ::fopencookie(nullptr, "w", {nullptr, WriteLibraryText, nullptr, nullptr});
  if (!own || !library) return;  // the libraries keep stderr, rather than nobody getting it
  std::setvbuf(own, nullptr, _IONBF, 0);
  std::setvbuf(library, nullptr, _IONBF, 0);
  std::fflush(stderr);
  programStderr = own;
  stderr = library;
  // Never destroyed: the standard streams are flushed at exit after this
  // file's statics are gone, and std::cerr would flush into a dead buffer.
  static LibraryTextBuffer* const buffer = new LibraryTextBuffer;
  std::cerr.rdbuf(buffer);
}

FILE* ProgramStderr() { return programStderr ? programStderr : stderr; }

}  // namespace kivra
