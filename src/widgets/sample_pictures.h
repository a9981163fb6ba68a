// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in sample pictures of the dialogs' previews, as 24-bit images.

#include <QImage>

namespace kivra {

// 128 x 128: the batch dialog's rotation and flip previews.
QImage BatchSamplePicture();
// 259 x 194 (bitmap 12025): the profile manager's resample preview.
QImage ResampleSamplePicture();

}  // namespace kivra
