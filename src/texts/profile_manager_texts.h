#pragma once
// Texts of the thumbnail profiles manager and its resample frame; the texts it
// shares with the other dialogs are in dialog_texts.h.

namespace kivra::texts {

inline constexpr const char* ProfileManagerCaption = "Thumbnail profiles manager";

inline constexpr const char* PmProfiles = "&Profiles";
inline constexpr const char* PmAdd = "&Add";
inline constexpr const char* PmRemove = "&Remove";
inline constexpr const char* PmEdit = "&Edit";
inline constexpr const char* PmSet = "&Set";
inline constexpr const char* PmSetHint = "Set this profile as active";
inline constexpr const char* PmUpdate = "&Update";
inline constexpr const char* PmDiscard = "&Discard";
inline constexpr const char* PmHelpHint = "Online Help";

inline constexpr const char* PmTabProperties = "Properties";
inline constexpr const char* PmTabTitles = "Page titles";
inline constexpr const char* PmTabResample = "Resample method";

inline constexpr const char* PmProfileName = "Pro&file name";
inline constexpr const char* PmProfileNameHint = "Name of current profile (28 chars max)";
inline constexpr const char* PmOutputSize = "Output size";
inline constexpr const char* PmOutputSizeHint =
    "Size in pixels of output images containing thumbnails";
inline constexpr const char* PmSizeChoices[] = {"&640x480",  "&800x600",   "&1024x768",
                                                "1&280x960", "128&0x1024", "&Custom"};
inline constexpr const char* PmCustomSizes = "Custom sizes";
inline constexpr const char* PmWidth = "&Width";
inline constexpr const char* PmWidthHint = "Custom output image width";
inline constexpr const char* PmHeight = "Hei&ght";
inline constexpr const char* PmHeightHint = "Custom output image height";
inline constexpr const char* PmOtherSizes = "Other sizes";
inline constexpr const char* PmRows = "R&ows";
inline constexpr const char* PmRowsHint = "How many rows to include into output";
inline constexpr const char* PmColumns = "&Columns";
inline constexpr const char* PmColumnsHint = "How many columns to include into output";
inline constexpr const char* PmSpace = "&Space";
inline constexpr const char* PmSpaceHint = "Space in pixels between each thumbnail";
inline constexpr const char* PmBackColor = "Bac&kground color";
inline constexpr const char* PmBackColorHint = "Background color to paint thumb page with";
inline constexpr const char* PmBordered = "&Bordered";
inline constexpr const char* PmBorderedHint = "Thumbnails are surrounded by a border";
inline constexpr const char* PmTiled = "Ti&led";
inline constexpr const char* PmTiledHint = "Output image is tiled by a wallpaper";
inline constexpr const char* PmTile = "&Tile";
inline constexpr const char* PmTileHint =
    "Path to tile image (click on right button to browse folders)";
inline constexpr const char* PmTileButtonHint = "Browse for folders (can also press Alt-Down)";
inline constexpr const char* PmQuality = "Output quality";
inline constexpr const char* PmQualityLabel = "%d%%";

inline constexpr const char* PmTopOfPage = "Top of Page";
inline constexpr const char* PmBottomOfPage = "Bottom of Page";
inline constexpr const char* PmTitleLabels[] = {"Top &Left",    "&Top Center",    "Top Ri&ght",
                                                "&Bottom Left", "Bottom Ce&nter", "Botto&m Right"};
inline constexpr const char* PmTitleHints[] = {
    "What to write in the top left side of the page",
    "What to write in the top center side of the page",
    "What to write in the top right side of the page",
    "What to write in the bottom left side of the page",
    "What to write in the bottom center side of the page",
    "What to write in the bottom right side of the page"};
inline constexpr const char* PmMacros = "Macros";
inline constexpr const char* PmMacroLines[] = {"$D = insert date",
                                               "$T = insert time",
                                               "$P = insert page number",
                                               "$N = insert pages count",
                                               "$F = insert file name",
                                               "$A = insert thumbs count",
                                               "$$ = insert $"};
inline constexpr const char* PmExample = "Example";
inline constexpr const char* PmExampleInitial = "***";
// Sample values of the title example.
inline constexpr const char* PmExampleFileName = "filename.jpg";
inline constexpr int PmExamplePageCount = 5;
inline constexpr int PmExamplePageNumber = 1;
inline constexpr int PmExampleThumbCount = 48;

inline constexpr const char* PmWidthZero = "Width field must not be zero";
inline constexpr const char* PmHeightZero = "Height field must not be zero";
inline constexpr const char* PmRowsZero = "Rows field must not be zero";
inline constexpr const char* PmColumnsZero = "Columns field must not be zero";
inline constexpr const char* PmSpaceZero = "Space field must not be zero";
inline constexpr const char* PmSelectToEdit = "First, select a profile to edit";

inline constexpr const char* ResampleFilterLabel = "Resa&mple filter";
inline constexpr const char* ResampleOriginal = "Original";
inline constexpr const char* ResampleResampled = "Resampled";

}  // namespace kivra::texts
