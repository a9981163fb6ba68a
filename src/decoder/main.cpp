// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-decoder: the decoder wall's helper. The programs start it for each
// picture of a format the image library decodes with its own codecs; it is
// no tool to be run by hand.

#include <cstdio>
#include <cstring>

#include "core/decoder_helper.h"
#include "version.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kivra-decoder (%s) %s\n", kivra::build::ProductName, kivra::build::Version);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "Usage: kivra-decoder FORMAT FLAGS MODE PAGE MAX-PIXELS MAX-BYTES\n\n"
        "Decodes one picture for kivra and kivra-cli, under hard limits of memory,\n"
        "time and rights, and hands it back through shared memory. The programs\n"
        "start it themselves, with the picture on descriptor 3 and the answer's\n"
        "block on descriptor 4; it is not run by hand.\n");
    return 0;
  }
  return kivra::RunDecoderHelper(argc, argv);
}
