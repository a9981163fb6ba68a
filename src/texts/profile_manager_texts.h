// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the thumbnail profiles manager and its resample frame; the texts it
// shares with the other dialogs are in dialog_texts.h.

#include <QtGlobal>

namespace kivra::texts {

// Caption of the manager window.
inline constexpr const char* ProfileManagerCaption =
    QT_TRANSLATE_NOOP("Kivra", "Thumbnail profiles manager");

// The & picks each button's access key: P, A, R, E, S, U and D.
inline constexpr const char* PmProfiles = QT_TRANSLATE_NOOP("Kivra", "&Profiles");
inline constexpr const char* PmAdd = QT_TRANSLATE_NOOP("Kivra", "&Add");
inline constexpr const char* PmRemove = QT_TRANSLATE_NOOP("Kivra", "&Remove");
inline constexpr const char* PmEdit = QT_TRANSLATE_NOOP("Kivra", "&Edit");
inline constexpr const char* PmSet = QT_TRANSLATE_NOOP("Kivra", "&Set");
inline constexpr const char* PmSetHint = QT_TRANSLATE_NOOP("Kivra", "Set this profile as active");
inline constexpr const char* PmUpdate = QT_TRANSLATE_NOOP("Kivra", "&Update");
inline constexpr const char* PmDiscard = QT_TRANSLATE_NOOP("Kivra", "&Discard");
inline constexpr const char* PmHelpHint = QT_TRANSLATE_NOOP("Kivra", "Online Help");

// Tab captions, without access keys.
inline constexpr const char* PmTabProperties = QT_TRANSLATE_NOOP("Kivra", "Properties");
inline constexpr const char* PmTabTitles = QT_TRANSLATE_NOOP("Kivra", "Page titles");
inline constexpr const char* PmTabResample = QT_TRANSLATE_NOOP("Kivra", "Resample method");

// The access key is f.
inline constexpr const char* PmProfileName = QT_TRANSLATE_NOOP("Kivra", "Pro&file name");
inline constexpr const char* PmProfileNameHint =
    QT_TRANSLATE_NOOP("Kivra", "Name of current profile (28 chars max)");
inline constexpr const char* PmOutputSize = QT_TRANSLATE_NOOP("Kivra", "Output size");
inline constexpr const char* PmOutputSizeHint =
    QT_TRANSLATE_NOOP("Kivra", "Size in pixels of output images containing thumbnails");
// Six choices whose access keys are 6, 8, 1, 2, 0 and C, all distinct, so each can be picked from
// the keyboard. &Custom comes last, after the five fixed sizes.
inline constexpr const char* PmSizeChoices[] = {
    QT_TRANSLATE_NOOP("Kivra", "&640x480"),   QT_TRANSLATE_NOOP("Kivra", "&800x600"),
    QT_TRANSLATE_NOOP("Kivra", "&1024x768"),  QT_TRANSLATE_NOOP("Kivra", "1&280x960"),
    QT_TRANSLATE_NOOP("Kivra", "128&0x1024"), QT_TRANSLATE_NOOP("Kivra", "&Custom")};
// Caption over the Width and Height fields, whose hints describe a custom output size.
inline constexpr const char* PmCustomSizes = QT_TRANSLATE_NOOP("Kivra", "Custom sizes");
inline constexpr const char* PmWidth = QT_TRANSLATE_NOOP("Kivra", "&Width");
inline constexpr const char* PmWidthHint = QT_TRANSLATE_NOOP("Kivra", "Custom output image width");
inline constexpr const char* PmHeight = QT_TRANSLATE_NOOP("Kivra", "Hei&ght");
inline constexpr const char* PmHeightHint =
    QT_TRANSLATE_NOOP("Kivra", "Custom output image height");
inline constexpr const char* PmOtherSizes = QT_TRANSLATE_NOOP("Kivra", "Other sizes");
// Rows, Columns and Space take o, C and S as access keys.
inline constexpr const char* PmRows = QT_TRANSLATE_NOOP("Kivra", "R&ows");
inline constexpr const char* PmRowsHint =
    QT_TRANSLATE_NOOP("Kivra", "How many rows to include into output");
inline constexpr const char* PmColumns = QT_TRANSLATE_NOOP("Kivra", "&Columns");
inline constexpr const char* PmColumnsHint =
    QT_TRANSLATE_NOOP("Kivra", "How many columns to include into output");
inline constexpr const char* PmSpace = QT_TRANSLATE_NOOP("Kivra", "&Space");
inline constexpr const char* PmSpaceHint =
    QT_TRANSLATE_NOOP("Kivra", "Space in pixels between each thumbnail");
// Access keys k, B, l and T for the next four labels.
inline constexpr const char* PmBackColor = QT_TRANSLATE_NOOP("Kivra", "Bac&kground color");
inline constexpr const char* PmBackColorHint =
    QT_TRANSLATE_NOOP("Kivra", "Background color to paint thumb page with");
inline constexpr const char* PmBordered = QT_TRANSLATE_NOOP("Kivra", "&Bordered");
inline constexpr const char* PmBorderedHint =
    QT_TRANSLATE_NOOP("Kivra", "Thumbnails are surrounded by a border");
inline constexpr const char* PmTiled = QT_TRANSLATE_NOOP("Kivra", "Ti&led");
inline constexpr const char* PmTiledHint =
    QT_TRANSLATE_NOOP("Kivra", "Output image is tiled by a wallpaper");
inline constexpr const char* PmTile = QT_TRANSLATE_NOOP("Kivra", "&Tile");
inline constexpr const char* PmTileHint =
    QT_TRANSLATE_NOOP("Kivra", "Path to tile image (click on right button to browse folders)");
inline constexpr const char* PmTileButtonHint =
    QT_TRANSLATE_NOOP("Kivra", "Browse for folders (can also press Alt-Down)");
inline constexpr const char* PmQuality = QT_TRANSLATE_NOOP("Kivra", "Output quality");
// This is not marked for translation; %% prints a percent sign, so 75 reads "75%".
inline constexpr const char* PmQualityLabel = "%d%%";

// Captions of the top and bottom title groups.
inline constexpr const char* PmTopOfPage = QT_TRANSLATE_NOOP("Kivra", "Top of Page");
inline constexpr const char* PmBottomOfPage = QT_TRANSLATE_NOOP("Kivra", "Bottom of Page");
// Six labels in the order top left, top center, top right, bottom left, bottom center, bottom
// right, which is the order of the getters of TXMLProfileTitlesType. Their access keys are L, T,
// g, B, n and m.
inline constexpr const char* PmTitleLabels[] = {
    QT_TRANSLATE_NOOP("Kivra", "Top &Left"),      QT_TRANSLATE_NOOP("Kivra", "&Top Center"),
    QT_TRANSLATE_NOOP("Kivra", "Top Ri&ght"),     QT_TRANSLATE_NOOP("Kivra", "&Bottom Left"),
    QT_TRANSLATE_NOOP("Kivra", "Bottom Ce&nter"), QT_TRANSLATE_NOOP("Kivra", "Botto&m Right")};
// Index i here is the hint for PmTitleLabels[i].
inline constexpr const char* PmTitleHints[] = {
    QT_TRANSLATE_NOOP("Kivra", "What to write in the top left side of the page"),
    QT_TRANSLATE_NOOP("Kivra", "What to write in the top center side of the page"),
    QT_TRANSLATE_NOOP("Kivra", "What to write in the top right side of the page"),
    QT_TRANSLATE_NOOP("Kivra", "What to write in the bottom left side of the page"),
    QT_TRANSLATE_NOOP("Kivra", "What to write in the bottom center side of the page"),
    QT_TRANSLATE_NOOP("Kivra", "What to write in the bottom right side of the page")};
inline constexpr const char* PmMacros = QT_TRANSLATE_NOOP("Kivra", "Macros");
// Seven lines, one per macro. The last line says "$$" stands for a single $ in a title.
inline constexpr const char* PmMacroLines[] = {
    QT_TRANSLATE_NOOP("Kivra", "$D = insert date"),
    QT_TRANSLATE_NOOP("Kivra", "$T = insert time"),
    QT_TRANSLATE_NOOP("Kivra", "$P = insert page number"),
    QT_TRANSLATE_NOOP("Kivra", "$N = insert pages count"),
    QT_TRANSLATE_NOOP("Kivra", "$F = insert file name"),
    QT_TRANSLATE_NOOP("Kivra", "$A = insert thumbs count"),
    QT_TRANSLATE_NOOP("Kivra", "$$ = insert $")};
inline constexpr const char* PmExample = QT_TRANSLATE_NOOP("Kivra", "Example");
// Initial text of the example field, not marked for translation.
inline constexpr const char* PmExampleInitial = "***";
// Sample values of the title example.
inline constexpr const char* PmExampleFileName = "filename.jpg";
// Five pages, page one and 48 thumbs, in line with the $N, $P and $A lines above.
inline constexpr int PmExamplePageCount = 5;
inline constexpr int PmExamplePageNumber = 1;
inline constexpr int PmExampleThumbCount = 48;

// Each message names its field the way the label does, minus the & access key. There is one
// message for each of Width, Height, Rows, Columns and Space.
inline constexpr const char* PmWidthZero =
    QT_TRANSLATE_NOOP("Kivra", "Width field must not be zero");
inline constexpr const char* PmHeightZero =
    QT_TRANSLATE_NOOP("Kivra", "Height field must not be zero");
inline constexpr const char* PmRowsZero = QT_TRANSLATE_NOOP("Kivra", "Rows field must not be zero");
inline constexpr const char* PmColumnsZero =
    QT_TRANSLATE_NOOP("Kivra", "Columns field must not be zero");
inline constexpr const char* PmSpaceZero =
    QT_TRANSLATE_NOOP("Kivra", "Space field must not be zero");

// Read by TTResampleFrame: this is the label of its filter combo box, with access key m, and the
// next two caption its Original and Resampled views.
inline constexpr const char* ResampleFilterLabel = QT_TRANSLATE_NOOP("Kivra", "Resa&mple filter");
inline constexpr const char* ResampleOriginal = QT_TRANSLATE_NOOP("Kivra", "Original");
inline constexpr const char* ResampleResampled = QT_TRANSLATE_NOOP("Kivra", "Resampled");

}  // namespace kivra::texts
