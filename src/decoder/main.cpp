// kivra-decoder: the decoder wall's helper. The programs start it for each
// picture of a format the image library decodes with its own codecs; it is
// no tool to be run by hand.

#include "core/decoder_helper.h"

int main(int argc, char** argv) { return kivra::RunDecoderHelper(argc, argv); }
