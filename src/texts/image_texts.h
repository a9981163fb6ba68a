// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the image layer: the open-dialog filter and the resample filter names.

#include <QtGlobal>

namespace kivra::texts {

// Label of the open-dialog filter entry for image files.
inline constexpr const char* AllImageFiles = QT_TRANSLATE_NOOP("Kivra", "All image files");
// The text has the form description|pattern| with a trailing |. A translation has to keep the
// pipes and the *.* pattern as they are.
inline constexpr const char* AllFilesFilter = QT_TRANSLATE_NOOP("Kivra", "All files (*.*)|*.*|");

// Display names of the resample filters, one constant per filter, each marked for translation.
inline constexpr const char* ResampleBox = QT_TRANSLATE_NOOP("Kivra", "Box 1st order B-SpLine");
inline constexpr const char* ResampleBilinear = QT_TRANSLATE_NOOP("Kivra", "Bilinear Resampling");
inline constexpr const char* ResampleBicubic = QT_TRANSLATE_NOOP("Kivra", "Bicubic Resampling");
inline constexpr const char* ResampleMitchell =
    QT_TRANSLATE_NOOP("Kivra", "Mitchell and Netravali's two-param cubic");
inline constexpr const char* ResampleCatmullRom = QT_TRANSLATE_NOOP("Kivra", "Catmull-Rom Spline");
inline constexpr const char* ResampleLanczos =
    QT_TRANSLATE_NOOP("Kivra", "Lanczos-windowed sinc filter");

}  // namespace kivra::texts
