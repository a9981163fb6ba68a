// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks of a PDF file's layout made without our reader: the cross-reference
// table is read line by line, as its fixed-width entries allow.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kivra::test {

// startxref points at the table, and every object in use stands where the
// table says.
inline void ExpectObjectsWhereTheTableSays(const std::string& pdf) {
  const std::size_t mark = pdf.rfind("startxref");
  ASSERT_NE(mark, std::string::npos);
  const std::size_t table = std::stoul(pdf.substr(mark + 9));
  ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0) << table;
  std::size_t line = table + 5;
  unsigned first = 0, count = 0;
  ASSERT_EQ(std::sscanf(pdf.c_str() + line, "%u %u", &first, &count), 2);
  line = pdf.find('\n', line) + 1;
  ASSERT_GT(count, 1u);
  for (unsigned n = first; n < first + count; ++n, line += 20) {
    unsigned long long offset = 0;
    unsigned generation = 0;
    char use = 0;
    ASSERT_EQ(std::sscanf(pdf.c_str() + line, "%10llu %5u %c", &offset, &generation, &use), 3);
    if (use != 'n') continue;
    const std::string header = std::to_string(n) + " " + std::to_string(generation) + " obj";
    EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << header << " at " << offset;
  }
  EXPECT_EQ(pdf.compare(line, 7, "trailer"), 0);
}

}  // namespace kivra::test
