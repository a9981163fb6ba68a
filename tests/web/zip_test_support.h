// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent readers that check our archives: Info-ZIP's unzip and Python's
// zipfile module.

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace kivra::test {

inline std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// Runs a shell command; returns its exit status and what it printed.
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `unzip -t` tests every entry's data and CRC.
inline int UnzipTest(const std::string& archive, std::string* output = nullptr) {
  return RunCommand("unzip -tqq '" + archive + "'", output);
}

// One line per entry as Python reads it back (reading checks the CRC):
// "<name> <size> <crc32 in hex>", then "entries <count>".
inline int PythonListing(const std::string& archive, std::string& listing) {
  const std::string script =
      "import sys, zipfile, zlib\n"
      "with zipfile.ZipFile(sys.argv[1]) as z:\n"
      "    infos = z.infolist()\n"
      "    for i in infos:\n"
      "        data = z.open(i).read()\n"
      "        print(i.filename, len(data), '%08x' % zlib.crc32(data))\n"
      "    print('entries', len(infos))\n";
  const std::string scriptPath = archive + ".check.py";
  if (FILE* file = fopen(scriptPath.c_str(), "w")) {
    fputs(script.c_str(), file);
    fclose(file);
  }
  const int status = RunCommand("python3 '" + scriptPath + "' '" + archive + "'", &listing);
  std::remove(scriptPath.c_str());
  return status;
}

}  // namespace kivra::test
