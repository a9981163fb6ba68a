// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list half of a profile dialog: the profile list with Add, Edit,
// Update, Discard and Remove, the view and editing states, a double click
// that edits, and what Esc does. The dialog keeps the profiles and the
// fields; the editor asks it through TProfileListHost.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <string>

class QComboBox;
class QDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace kivra {

class TProfileListHost {
 public:
  virtual ~TProfileListHost() = default;
  virtual int ProfileCount() const = 0;
  virtual std::string ProfileName(int index) const = 0;
  virtual void ShowProfile(int index) = 0;
  // The fields for a new profile (Add) or for the one at index (Edit).
  virtual void BeginAdd() = 0;
  virtual void BeginEdit(int index) = 0;
  // Whether Update may commit the fields; a refusal says why itself.
  virtual bool ValidateEdit() = 0;
  // Update: the fields into the profile at index, or into a new last one.
  virtual void CommitEdit(int index) = 0;
  virtual void CommitNew() = 0;
  // After a confirmed Discard, back in the view state.
  virtual void EditDiscarded(int /*index*/) {}
  virtual void RemoveProfile(int index) = 0;
  // The dialog's own controls for the state; the editor has set its own.
  virtual void EnterState(bool editing) = 0;
  // Committed changes that only OK saves.
  virtual bool HasUnsavedChanges() const = 0;
};

class TProfileListEditor : public QObject {
  Q_OBJECT
 public:
  enum class TMode { Adding, Editing };
  struct Captions {
    QString add, edit, remove, update, discard;
  };

  // list is the dialog's QComboBox or QListWidget, empty; the editor makes
  // the five buttons as children of the dialog, for it to place.
  TProfileListEditor(QDialog& dialog, QWidget* list, TProfileListHost& host,
                     const Captions& captions);

  // One entry per profile of the host; selects and shows the first, view state.
  void Fill();

  void Add();
  void Edit();
  void Update();
  void Discard();
  void Remove();
  // Esc and the close box: an open edit is discarded (after asking), and
  // committed changes are saved, kept open or dropped as the user answers.
  // True when the dialog may close without saving.
  bool MayReject();

  // Selects the entry and shows it; -1 or out of range selects nothing.
  void Select(int index);
  // The entry's text again from its profile's name.
  void Rename(int index);
  // The entry moves to the top, selected and shown.
  void MoveToTop(int index);
  int Selected() const;
  bool Editing() const { return editing_; }
  TMode Mode() const { return mode_; }
  // Enters the view or the editing state.
  void SetState(bool editing);

  QPushButton* AddButton() const { return btnAdd_; }
  QPushButton* EditButton() const { return btnEdit_; }
  QPushButton* RemoveButton() const { return btnRemove_; }
  QPushButton* UpdateButton() const { return btnUpdate_; }
  QPushButton* DiscardButton() const { return btnDiscard_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* List() const;
  void ConnectList();
  void OnCurrentChanged(int index);
  // The entry at index for the host's profile at index.
  void InsertEntry(int index);
  void RemoveEntry(int index);
  void SetCurrent(int index);
  bool IsSecondClickOfADouble(QEvent* event) const;

  QDialog& dialog_;
  QComboBox* combo_;
  QListWidget* listWidget_;
  TProfileListHost& host_;
  TMode mode_ = TMode::Adding;
  bool editing_ = false;
  bool quiet_ = false;            // the editor itself changes the list
  QElapsedTimer sinceListPress_;  // of a drop-down list
  QObject* popupViewport_ = nullptr;

  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnEdit_ = nullptr;
  QPushButton* btnRemove_ = nullptr;
  QPushButton* btnUpdate_ = nullptr;
  QPushButton* btnDiscard_ = nullptr;
};

// A push button of a dialog: named, with its hint, never taking Enter from OK.
QPushButton* NewDialogButton(QWidget* parent, const char* name, const QString& caption,
                             const QString& hint);

}  // namespace kivra
