// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the preview window.

#include <QtGlobal>

namespace kivra::texts {

inline constexpr const char* PreviewCaption = QT_TRANSLATE_NOOP("Kivra", "Preview");
// Sample values the titles are expanded with.
inline constexpr const char* PreviewFileName = "FileName.Bmp";
inline constexpr int PreviewPageCount = 5;
inline constexpr int PreviewPageNumber = 1;
// Drawn bottom left, followed by the maker's web address, when that title is empty.
inline constexpr const char* PreviewCreatedBy = "Created by Kivra - ";
// Font request: the face and 8 points counted at 70 points per inch.
inline constexpr const char* PreviewFontFace = "Microsoft Sans Serif";

}  // namespace kivra::texts
