// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/byte_stream.h"

namespace kivra {

// Three seeks: the first reads the position, the end's offset is the size, and the last restores
// the position.
int64_t TStream::Size() {
  const int64_t position = Seek(0, TSeekOrigin::Current);
  const int64_t size = Seek(0, TSeekOrigin::End);
  Seek(position, TSeekOrigin::Beginning);
  return size;
}

}  // namespace kivra
