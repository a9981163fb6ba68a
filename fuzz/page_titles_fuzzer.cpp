// SPDX-License-Identifier: GPL-3.0-or-later
// The page-title macros on any title, file name and numbers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "thumbpages/page_titles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three numbers first, then the title and the file name split at the first NUL.
  int numbers[3] = {};
  const std::size_t head = std::min(size, sizeof numbers);
  std::memcpy(numbers, data, head);
  const std::string rest(reinterpret_cast<const char*>(data) + head, size - head);
  const std::size_t split = rest.find('\0');
  const std::string title = rest.substr(0, split);
  const std::string fileName = split == std::string::npos ? "" : rest.substr(split + 1);

  const std::string expanded =
      kivra::ExpandPageTitle(title, numbers[0], numbers[1], fileName, numbers[2]);
  // Without a "$" there is nothing to expand.
  if (title.find('$') == std::string::npos && expanded != title) std::abort();
  return 0;
}
