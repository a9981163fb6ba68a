// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our own JPEG pictures put into a PDF document in place of the ones its
// writer embedded: the writer compresses with a quality of its own.

#include <functional>
#include <string_view>
#include <vector>

namespace kivra {

struct PdfJpeg {
  int width = 0;
  int height = 0;
  std::string_view bytes;  // a JPEG file of three components
};

// Takes each piece of the new document in turn: 0 or an errno.
using PdfSink = std::function<int(std::string_view)>;

// Writes document again with the i-th image (images in the order they stand
// in the file) as jpegs[i] where the writer stored that image as JPEG; images
// stored otherwise stay as they are. Objects keep their numbers; the
// cross-reference table is made anew. 0, an errno of write, or EINVAL when
// the document is not laid out as a writer of one pass does it or its images
// are not the pictures of jpegs (number, sizes).
int ReplaceJpegPictures(std::string_view document, const std::vector<PdfJpeg>& jpegs,
                        const PdfSink& write);

}  // namespace kivra
