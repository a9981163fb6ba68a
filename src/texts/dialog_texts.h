// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that the profile manager, the web creation dialog and the batch dialog share.

#include <QtGlobal>

namespace kivra::texts {

// None of these shared captions and hints carries an & access key.
inline constexpr const char* DlgOk = QT_TRANSLATE_NOOP("Kivra", "OK");
inline constexpr const char* DlgOkHint = QT_TRANSLATE_NOOP("Kivra", "Accept changes and return");
inline constexpr const char* DlgCancel = QT_TRANSLATE_NOOP("Kivra", "Cancel");
inline constexpr const char* DlgCancelHint = QT_TRANSLATE_NOOP("Kivra", "Cancel (discard changes)");
inline constexpr const char* DlgHelp = QT_TRANSLATE_NOOP("Kivra", "Help");
inline constexpr const char* DlgAddHint = QT_TRANSLATE_NOOP("Kivra", "Add a new profile");
inline constexpr const char* DlgEditHint = QT_TRANSLATE_NOOP("Kivra", "Edit selected profile");
inline constexpr const char* DlgRemoveHint = QT_TRANSLATE_NOOP("Kivra", "Remove selected profile");
inline constexpr const char* DlgUpdateHint = QT_TRANSLATE_NOOP("Kivra", "Update current entry");
inline constexpr const char* DlgDiscardHint =
    QT_TRANSLATE_NOOP("Kivra", "Discard changes to current entry");

// None of these messages has a format placeholder; DlgConfirmDelete, with its %s, is the only one
// here that does.
inline constexpr const char* DlgNameMissing =
    QT_TRANSLATE_NOOP("Kivra", "You must supply a name for this profile");
inline constexpr const char* DlgSelectToEdit =
    QT_TRANSLATE_NOOP("Kivra", "First, select a profile to edit");
inline constexpr const char* DlgSelectToDelete =
    QT_TRANSLATE_NOOP("Kivra", "First, select a profile to delete");
inline constexpr const char* DlgSelectToSet =
    QT_TRANSLATE_NOOP("Kivra", "First, select a profile to set as active");
inline constexpr const char* DlgAtLeastOne =
    QT_TRANSLATE_NOOP("Kivra", "You must have at least one profile");
inline constexpr const char* DlgConfirmDiscard =
    QT_TRANSLATE_NOOP("Kivra", "Do you really want to discard changes?");
// Closing a dialog whose committed changes only OK would save.
inline constexpr const char* DlgSaveChanges =
    QT_TRANSLATE_NOOP("Kivra", "The profiles have been changed. Do you want to save your changes?");
// %s takes the profile's name.
inline constexpr const char* DlgConfirmDelete =
    QT_TRANSLATE_NOOP("Kivra", "Do you really want to delete profile %s?");

// The two method choices use B and y as access keys, so they stay distinct when shown together.
inline constexpr const char* DlgByPercentage = QT_TRANSLATE_NOOP("Kivra", "&By percentage");
inline constexpr const char* DlgByWidthHeight = QT_TRANSLATE_NOOP("Kivra", "B&y Width/Height");
inline constexpr const char* DlgResizeMethodHint =
    QT_TRANSLATE_NOOP("Kivra", "How to resize the images");
// The field labels take e and W as access keys.
inline constexpr const char* DlgPercentage = QT_TRANSLATE_NOOP("Kivra", "P&ercentage");
inline constexpr const char* DlgWidthHeight = QT_TRANSLATE_NOOP("Kivra", "&Width/Height");
// The range 16 to 16384 appears only in the hint text; nothing in this file enforces it.
inline constexpr const char* DlgWidthHeightHint =
    QT_TRANSLATE_NOOP("Kivra", "Resize image by specified height or width (range 16-16384)");

}  // namespace kivra::texts
