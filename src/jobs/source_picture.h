// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one door through which the jobs decode their source pictures.

#include <functional>
#include <string>

#include "core/colour_management.h"
#include "core/fi_bitmap.h"
#include "core/geometry.h"
#include "core/image_formats.h"

namespace kivra {

struct SourcePicture {
  // Empty when the file could not be loaded, or when the decoder said it is
  // damaged: no job makes pictures of made-up pixels, as none can of a
  // cut-off PNG or TIFF, which their decoders refuse.
  FiBitmap bitmap;
  // The size as stored (upright): the layout numbers are computed from it,
  // whatever size the pixels were decoded at.
  TSize stored;
  int format = FormatUnknown;
  int reduction = 1;  // how much the decoder shrank it
  // The colours the pixels are in; null for sRGB. The pixels stay in the
  // source's space: a page or the web converts them to sRGB once they are
  // small, a batch output keeps them with the profile where it can.
  ColourSpaceRef colour;
  bool damaged = false;
};

// The size the caller will rescale a picture of the given stored size to.
using FinalSizeOf = std::function<TSize(int storedWidth, int storedHeight)>;

// Upright, whatever the file's orientation says. The format from the content
// when none is given. With a final size the decoder may deliver fewer pixels,
// never fewer than that size on either axis.
SourcePicture LoadSourcePicture(const std::string& path, int format = FormatUnknown,
                                const FinalSizeOf& finalSize = {});

// Whether the job makes a picture of its own from the decoded one, or works
// on the decoded pixels themselves (a copy at full size, encoded as loaded).
enum class WorkingResult { Apart, TheDecode };

// About the bytes that loading the picture for that final size and making a
// result of that size take, from the file's header alone; 0 when it cannot
// be told.
std::size_t EstimatedWorkingBytes(const std::string& path, const FinalSizeOf& finalSize = {},
                                  WorkingResult result = WorkingResult::Apart);

// The loaded picture averaged down to the size the decoder would deliver for
// that final size, where it would deliver fewer pixels; empty otherwise.
SourcePicture ShrunkLikeTheDecoder(const SourcePicture& picture, TSize finalSize);

}  // namespace kivra
