// SPDX-License-Identifier: GPL-3.0-or-later
// What browse mode and edit mode enable in the web creation dialog, and the
// controls whose values enable others.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "web/web_dialog.h"
#include "widgets/dialog_fields.h"
#include "widgets/float_edit.h"

namespace kivra {

// When on is true (edit mode), browse controls are disabled and edit controls enabled; when false,
// the reverse. After that, each dependent control follows the value that governs it, but only in
// edit mode; in browse mode the groups are disabled as well.
void TfrmWebCreation::EnterState(bool on) {
  for (QWidget* w : browseModeControls_) w->setEnabled(!on);
  for (QWidget* w : editModeControls_) w->setEnabled(on);
  for (QLineEdit* edit : small_.pictures) edit->setEnabled(on);
  for (QLineEdit* edit : large_.pictures) edit->setEnabled(on);
  edtCssUrl_->setEnabled(on);
  // Every single-line edit passes its new enabled state through SetFieldEnabled once more.
  for (QLineEdit* edit : SingleLineEdits()) SetFieldEnabled(edit, edit->isEnabled());
  if (on) {
    grpReshrinkMethod_->setEnabled(chkReshrink_->isChecked());
    // This must come after the group is enabled, because ApplyNumberRule reads
    // grpReshrinkMethod_->isEnabled().
    ApplyNumberRule();
    grpConvertFormat_->setEnabled(chkConvert_->isChecked());
    EnablePictures(small_, !small_.useDefault->isChecked());
    EnablePictures(large_, !large_.useDefault->isChecked());
    SetFieldEnabled(edtCssUrl_, RadioCustomCSS_->isChecked());
  } else {
    grpReshrinkMethod_->setEnabled(false);
    grpConvertFormat_->setEnabled(false);
    // With the group disabled, both number edits end up disabled.
    ApplyNumberRule();
  }
  const bool memos = on && chkHeaderFooter_->isChecked();
  SetFieldEnabled(memCustomHeader_, memos);
  SetFieldEnabled(memCustomFooter_, memos);
}

// Id 0 enables the percentage edit and id 1 the longest-side edit. With no radio checked,
// checkedId() is -1 and both stay disabled.
void TfrmWebCreation::ApplyNumberRule() {
  const bool group = grpReshrinkMethod_->isEnabled();
  const int method = RadioReshrinkMethod_->checkedId();
  edtPercentage_->setEnabled(group && method == 0);
  edtWidthXY_->setEnabled(group && method == 1);
}

void TfrmWebCreation::EnablePictures(ButtonSet& set, bool enabled) {
  for (QLineEdit* edit : set.pictures) SetFieldEnabled(edit, enabled);
}

// This works from the enabled states that EnterState left on the groups and checks, so it follows
// the current mode without taking it as an argument.
void TfrmWebCreation::EnableByShownValues() {
  SetFieldEnabled(edtCssUrl_, RadioCustomCSS_->isChecked() && grpColorScheme_->isEnabled());
  grpReshrinkMethod_->setEnabled(chkReshrink_->isChecked() && chkReshrink_->isEnabled());
  ApplyNumberRule();
  SetFieldEnabled(memCustomHeader_, chkHeaderFooter_->isEnabled());
  SetFieldEnabled(memCustomFooter_, chkHeaderFooter_->isEnabled());
}

}  // namespace kivra
