// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the batch options dialog; the texts it shares with the other
// dialogs are in dialog_texts.h.

#include <QtGlobal>

namespace kivra::texts {

// The & marks the next letter as the tab's access key: R, F and z here, while Properties has none.
inline constexpr const char* BatchCaption = QT_TRANSLATE_NOOP("Kivra", "Batch process");
inline constexpr const char* BatchTabProperties = QT_TRANSLATE_NOOP("Kivra", "Properties");
inline constexpr const char* BatchTabRotate = QT_TRANSLATE_NOOP("Kivra", "&Rotate Options");
inline constexpr const char* BatchTabFlip = QT_TRANSLATE_NOOP("Kivra", "&Flip Options");
inline constexpr const char* BatchTabResize = QT_TRANSLATE_NOOP("Kivra", "Resi&ze Options");

inline constexpr const char* BatchOutDir = QT_TRANSLATE_NOOP("Kivra", "Output &Folder");
// This is one literal split over lines; the compiler joins the pieces into a single text, and that
// joined text is the key a translation is found by.
inline constexpr const char* BatchOutDirHint = QT_TRANSLATE_NOOP(
    "Kivra",
    "Specify path where to save output files (click on right button or press Alt-Down to "
    "browse folders)");
inline constexpr const char* BatchOutFormat = QT_TRANSLATE_NOOP("Kivra", "Output for&mat");
inline constexpr const char* BatchOutFormatHint =
    QT_TRANSLATE_NOOP("Kivra", "Choose output image format");
// The access key is O.
inline constexpr const char* BatchQuality =
    QT_TRANSLATE_NOOP("Kivra", "&Output quality (for JPEG)");
// This is not marked for translation, since it only formats the quality number: 85 reads "85".
inline constexpr const char* BatchQualityLabel = "%d";

inline constexpr const char* BatchAngle = QT_TRANSLATE_NOOP("Kivra", "&Angle");
// This prints one digit after the point and a degree sign, so 12.5 gives "12.5°"; it is also left
// out of translation.
inline constexpr const char* BatchAngleLabel = "%0.1f\u00b0";
inline constexpr const char* BatchAngleFieldHint =
    QT_TRANSLATE_NOOP("Kivra", "Angle in degrees (-360 to 360)");

// Captions of the two preview pictures.
inline constexpr const char* BatchBefore = QT_TRANSLATE_NOOP("Kivra", "Before");
inline constexpr const char* BatchAfter = QT_TRANSLATE_NOOP("Kivra", "After");
inline constexpr const char* BatchFlip = QT_TRANSLATE_NOOP("Kivra", "&Flip");
// H&orizontal and &Vertical take o and V as access keys.
inline constexpr const char* BatchHorizontal = QT_TRANSLATE_NOOP("Kivra", "H&orizontal");
inline constexpr const char* BatchVertical = QT_TRANSLATE_NOOP("Kivra", "&Vertical");

inline constexpr const char* BatchPercentageHint =
    QT_TRANSLATE_NOOP("Kivra", "Resize image by ampouont of percentage (rage is 5 to 400%)");
// The access keys are t here and R in the filter label below.
inline constexpr const char* BatchMethod = QT_TRANSLATE_NOOP("Kivra", "Me&thod");
inline constexpr const char* BatchResizeFilter = QT_TRANSLATE_NOOP("Kivra", "&Resize filter");

inline constexpr const char* BatchInvalidDirectory =
    QT_TRANSLATE_NOOP("Kivra", "Invalid Directory Specified");
// %s takes the folder path.
inline constexpr const char* BatchFolderWillBeCreated =
    QT_TRANSLATE_NOOP("Kivra", "%s doesn't exist. It will be automatically created.");

}  // namespace kivra::texts
