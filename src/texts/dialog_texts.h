#pragma once
// Texts that the profile manager, the web creation dialog and the batch dialog share.

namespace kivra::texts {

inline constexpr const char* DlgOk = "OK";
inline constexpr const char* DlgOkHint = "Accept changes and return";
inline constexpr const char* DlgCancel = "Cancel";
inline constexpr const char* DlgCancelHint = "Cancel (discard changes)";
inline constexpr const char* DlgHelp = "Help";
inline constexpr const char* DlgAddHint = "Add a new profile";
inline constexpr const char* DlgEditHint = "Edit selected profile";
inline constexpr const char* DlgRemoveHint = "Remove selected profile";
inline constexpr const char* DlgUpdateHint = "Update current entry";
inline constexpr const char* DlgDiscardHint = "Discard changes to current entry";

inline constexpr const char* DlgNameMissing = "You must supply a name for this profile";
inline constexpr const char* DlgSelectToDelete = "First, select a profile to delete";
inline constexpr const char* DlgSelectToSet = "First, select a profile to set as active";
inline constexpr const char* DlgAtLeastOne = "You must have at least one profile";
inline constexpr const char* DlgConfirmDiscard = "Do you really want to discard changes?";
inline constexpr const char* DlgConfirmDelete = "Do you really want to delete profile %s?";

inline constexpr const char* DlgByPercentage = "&By percentage";
inline constexpr const char* DlgByWidthHeight = "B&y Width/Height";
inline constexpr const char* DlgResizeMethodHint = "How to resize the images";
inline constexpr const char* DlgPercentage = "P&ercentage";
inline constexpr const char* DlgWidthHeight = "&Width/Height";
inline constexpr const char* DlgWidthHeightHint =
    "Resize image by specified height or width (range 16-16384)";

}  // namespace kivra::texts
