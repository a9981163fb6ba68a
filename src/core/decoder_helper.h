#pragma once
// The helper process's side of the decoder wall (see decoder_wall.h).

namespace kivra {

// The picture file is open on descriptor 3, the answer block on 4. Arguments:
// format, flags, mode, page, maximum pixels, maximum bytes. Sets its own
// limits before it reads a byte of the picture; exits 0 with an answer.
int RunDecoderHelper(int argc, char** argv);

// Whether this process is the helper: its loads are the decodes themselves.
bool InsideDecoderHelper();

inline constexpr int HelperPictureFd = 3;
inline constexpr int HelperAnswerFd = 4;

}  // namespace kivra
