// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
// The helper process's side of the decoder wall (see decoder_wall.h).

namespace kivra {

// The picture file is open on descriptor 3, the answer block on 4. Arguments:
// format, flags, mode, page, maximum pixels, maximum bytes. Sets its own
// limits before it reads a byte of the picture; exits 0 with an answer.
int RunDecoderHelper(int argc, char** argv);

// CPU seconds a helper may spend on a picture of that many pixels: a floor
// for headers and small pictures, then in proportion to the pixels.
int WallCpuSeconds(std::int64_t pixels);

inline constexpr int HelperPictureFd = 3;
inline constexpr int HelperAnswerFd = 4;

}  // namespace kivra
