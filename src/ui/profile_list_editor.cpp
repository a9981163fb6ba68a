// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/profile_list_editor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/dialog_texts.h"

namespace kivra {

// With autoDefault off, these buttons never become the dialog's default button when they take
// focus. An empty hint sets neither tooltip nor status tip.
QPushButton* NewDialogButton(QWidget* parent, const char* name, const QString& caption,
                             const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  if (!hint.isEmpty()) {
    button->setToolTip(hint);
    button->setStatusTip(hint);
  }
  return button;
}

// list must be a QComboBox or a QListWidget; the casts leave the other pointer null. The editor's
// parent is the dialog, so it is destroyed with the dialog.
TProfileListEditor::TProfileListEditor(QDialog& dialog, QWidget* list, TProfileListHost& host,
                                       const Captions& captions)
    : QObject(&dialog),
      dialog_(dialog),
      combo_(qobject_cast<QComboBox*>(list)),
      listWidget_(qobject_cast<QListWidget*>(list)),
      host_(host) {
  Q_ASSERT(combo_ || listWidget_);
  btnAdd_ = NewDialogButton(&dialog, "btnAdd", captions.add, UiText(texts::DlgAddHint));
  btnEdit_ = NewDialogButton(&dialog, "btnEdit", captions.edit, UiText(texts::DlgEditHint));
  btnRemove_ = NewDialogButton(&dialog, "btnRemove", captions.remove, UiText(texts::DlgRemoveHint));
  btnUpdate_ = NewDialogButton(&dialog, "btnUpdate", captions.update, UiText(texts::DlgUpdateHint));
  btnDiscard_ =
      NewDialogButton(&dialog, "btnDiscard", captions.discard, UiText(texts::DlgDiscardHint));
  connect(btnAdd_, &QPushButton::clicked, this, &TProfileListEditor::Add);
  connect(btnEdit_, &QPushButton::clicked, this, &TProfileListEditor::Edit);
  connect(btnRemove_, &QPushButton::clicked, this, &TProfileListEditor::Remove);
  connect(btnUpdate_, &QPushButton::clicked, this, &TProfileListEditor::Update);
  connect(btnDiscard_, &QPushButton::clicked, this, &TProfileListEditor::Discard);
  ConnectList();
}

QWidget* TProfileListEditor::List() const {
  return combo_ ? static_cast<QWidget*>(combo_) : listWidget_;
}

// A list widget gives double clicks directly. A combo box gives none, so event filters on the
// combo and on its popup's viewport detect them instead.
void TProfileListEditor::ConnectList() {
  if (listWidget_) {
    connect(listWidget_, &QListWidget::currentRowChanged, this,
            &TProfileListEditor::OnCurrentChanged);
    connect(listWidget_, &QListWidget::itemDoubleClicked, this, &TProfileListEditor::Edit);
    return;
  }
  connect(combo_, &QComboBox::currentIndexChanged, this, &TProfileListEditor::OnCurrentChanged);
  combo_->installEventFilter(this);
  popupViewport_ = combo_->view()->viewport();
  popupViewport_->installEventFilter(this);
}

// Ignored while the editor itself changes entries (quiet_) and while an edit is open.
void TProfileListEditor::OnCurrentChanged(int index) {
  if (!quiet_ && !editing_) host_.ShowProfile(index);
}

// Entries are inserted at indices 0 to count-1. Adding is the default mode, and Select(0) does
// nothing when there are no profiles.
void TProfileListEditor::Fill() {
  for (int i = 0; i < host_.ProfileCount(); ++i) InsertEntry(i);
  mode_ = TMode::Adding;
  Select(0);
  SetState(false);
}

// Gives -1 when nothing is current, or when the row lies past the host's profile count.
int TProfileListEditor::Selected() const {
  const int row = combo_ ? combo_->currentIndex() : listWidget_->currentRow();
  return row >= 0 && row < host_.ProfileCount() ? row : -1;
}

// Out-of-range indices are ignored. The entry is made current quietly and then shown once here, so
// the change signal does not show the profile a second time.
void TProfileListEditor::Select(int index) {
  if (index < 0 || index >= host_.ProfileCount()) return;
  SetCurrent(index);
  host_.ShowProfile(index);
}

void TProfileListEditor::SetCurrent(int index) {
  quiet_ = true;
  if (combo_)
    combo_->setCurrentIndex(index);
  else
    listWidget_->setCurrentRow(index);
  quiet_ = false;
}

void TProfileListEditor::InsertEntry(int index) {
  const QString text = QString::fromStdString(host_.ProfileName(index));
  quiet_ = true;
  if (combo_)
    combo_->insertItem(index, text);
  else
    listWidget_->insertItem(index, text);
  quiet_ = false;
}

void TProfileListEditor::RemoveEntry(int index) {
  quiet_ = true;
  if (combo_)
    combo_->removeItem(index);
  else
    delete listWidget_->takeItem(index);
  quiet_ = false;
}

void TProfileListEditor::Rename(int index) {
  const QString text = QString::fromStdString(host_.ProfileName(index));
  if (combo_)
    combo_->setItemText(index, text);
  else
    listWidget_->item(index)->setText(text);
}

// Assumes the host already holds this profile at index 0, because InsertEntry(0) reads the name of
// profile 0.
void TProfileListEditor::MoveToTop(int index) {
  RemoveEntry(index);
  InsertEntry(0);
  Select(0);
}

// While editing, the list and Add, Edit and Remove are disabled, and only Update and Discard are
// enabled. The host is told last.
void TProfileListEditor::SetState(bool editing) {
  editing_ = editing;
  for (QWidget* w : {List(), static_cast<QWidget*>(btnAdd_), static_cast<QWidget*>(btnEdit_),
                     static_cast<QWidget*>(btnRemove_)})
    w->setEnabled(!editing);
  btnUpdate_->setEnabled(editing);
  btnDiscard_->setEnabled(editing);
  host_.EnterState(editing);
}

void TProfileListEditor::Add() {
  mode_ = TMode::Adding;
  host_.BeginAdd();
  SetState(true);
}

void TProfileListEditor::Edit() {
  const int index = Selected();
  if (index < 0) {
    ShowError(UiTextUtf8(texts::DlgSelectToEdit));
    return;
  }
  mode_ = TMode::Editing;
  host_.BeginEdit(index);
  SetState(true);
}

// When editing with a valid selection, the entry is renamed in place. Otherwise the host's new
// profile is taken to be last: after CommitNew with 3 profiles the count is 4, so entry 3 is
// inserted and selected.
void TProfileListEditor::Update() {
  if (!editing_ || !host_.ValidateEdit()) return;
  const int index = Selected();
  if (mode_ == TMode::Editing && index >= 0) {
    host_.CommitEdit(index);
    Rename(index);
    SetState(false);
    return;
  }
  host_.CommitNew();
  const int added = host_.ProfileCount() - 1;
  InsertEntry(added);
  SetState(false);
  Select(added);
}

// Nothing changes unless the user answers Yes. The host then gets the current selection, which may
// be -1.
void TProfileListEditor::Discard() {
  if (AskYesNo(UiTextUtf8(texts::DlgConfirmDiscard)) != DialogButton::Yes) return;
  SetState(false);
  host_.EditDiscarded(Selected());
}

// At least one profile must remain. After removing entry 2, entry 1 is selected; after removing
// entry 0, the new first entry is selected.
void TProfileListEditor::Remove() {
  if (host_.ProfileCount() < 2) {
    ShowError(UiTextUtf8(texts::DlgAtLeastOne));
    return;
  }
  const int index = Selected();
  if (index < 0) {
    ShowError(UiTextUtf8(texts::DlgSelectToDelete));
    return;
  }
  if (AskYesNo(FormatUiText(texts::DlgConfirmDelete, host_.ProfileName(index).c_str())) !=
      DialogButton::Yes)
    return;
  host_.RemoveProfile(index);
  RemoveEntry(index);
  Select(std::max(index - 1, 0));
}

// Returns whether the dialog may be rejected. An open edit always refuses, even once discarded.
// For unsaved changes, Yes accepts the dialog and refuses the reject, No allows it, and Cancel
// refuses.
bool TProfileListEditor::MayReject() {
  if (editing_) {
    Discard();
    return false;
  }
  if (!host_.HasUnsavedChanges()) return true;
  const DialogButton answer = AskSaveChanges(UiTextUtf8(texts::DlgSaveChanges));
  if (answer == DialogButton::Yes) dialog_.accept();
  return answer == DialogButton::No;
}

// Each press on the combo restarts the timer that IsSecondClickOfADouble reads. A double click
// closes the popup, opens the edit only if the combo is enabled, and is consumed.
bool TProfileListEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combo_ && event->type() == QEvent::MouseButtonPress) sinceListPress_.start();
  const bool doubleClick = (watched == combo_ && event->type() == QEvent::MouseButtonDblClick) ||
                           (watched == popupViewport_ && IsSecondClickOfADouble(event));
  if (!doubleClick) return QObject::eventFilter(watched, event);
  combo_->hidePopup();
  if (combo_->isEnabled()) Edit();
  return true;
}

// The first press of a double click opens the drop-down list, whose popup then
// takes the second: a press on the current entry that soon after counts as one.
bool TProfileListEditor::IsSecondClickOfADouble(QEvent* event) const {
  // Some platforms deliver the popup's second click as a double click event, so both kinds count.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
    return false;
  // The timer must have started and must lie within the desktop's double-click interval.
  if (!sinceListPress_.isValid() || sinceListPress_.elapsed() > QApplication::doubleClickInterval())
    return false;
  // The click counts only on the row already current, which is the row the first press opened the
  // popup on.
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  return combo_->view()->indexAt(at).row() == combo_->currentIndex();
}

}  // namespace kivra
