#pragma once
// Texts of the batch options dialog; the texts it shares with the other
// dialogs are in dialog_texts.h.

namespace kivra::texts {

inline constexpr const char* BatchCaption = "Batch process";
inline constexpr const char* BatchTabProperties = "Properties";
inline constexpr const char* BatchTabRotate = "&Rotate Options";
inline constexpr const char* BatchTabFlip = "&Flip Options";
inline constexpr const char* BatchTabResize = "Resi&ze Options";

inline constexpr const char* BatchOutDir = "Output &Folder";
inline constexpr const char* BatchOutDirHint =
    "Specify path where to save output files (click on right button or press Alt-Down to "
    "browse folders)";
inline constexpr const char* BatchOutFormat = "Output for&mat";
inline constexpr const char* BatchOutFormatHint = "Choose output image format";
inline constexpr const char* BatchQuality = "&Output quality (for JPEG)";
inline constexpr const char* BatchQualityLabel = "%d";

inline constexpr const char* BatchAngle = "&Angle";
inline constexpr const char* BatchAngleLabel = "%0.1f\u00b0";

inline constexpr const char* BatchBefore = "Before";
inline constexpr const char* BatchAfter = "After";
inline constexpr const char* BatchFlip = "&Flip";
inline constexpr const char* BatchHorizontal = "H&orizontal";
inline constexpr const char* BatchVertical = "&Vertical";

inline constexpr const char* BatchPercentageHint =
    "Resize image by ampouont of percentage (rage is 5 to 400%)";
inline constexpr const char* BatchMethod = "Me&thod";
inline constexpr const char* BatchResizeFilter = "&Resize filter";

inline constexpr const char* BatchInvalidDirectory = "Invalid Directory Specified";
inline constexpr const char* BatchFolderWillBeCreated =
    "%s doesn't exist. It will be automatically created.";

}  // namespace kivra::texts
