// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thumbnail profiles manager: lists, adds, edits, removes and activates
// thumb page profiles in memory. Nothing reaches profiles.xml until the main
// window saves the list after OK.

#include <QDialog>
#include <string>
#include <vector>

#include "profiles/profile_object.h"
#include "ui/profile_list_editor.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace kivra {

class TButtonEdit;
class TFloatEdit;
class TLabeledColorBox;
class TLabeledComboBox;
class TTResampleFrame;

class TfrmProfileManager : public QDialog, private TProfileListHost {
  Q_OBJECT
 public:
  using TEditMode = TProfileListEditor::TMode;

  explicit TfrmProfileManager(QWidget* parent = nullptr);
  ~TfrmProfileManager() override;

  // The commands of the dialog's buttons.
  void Add() { editor_->Add(); }
  void Edit() { editor_->Edit(); }
  void Update() { editor_->Update(); }
  void Discard() { editor_->Discard(); }
  void Remove() { editor_->Remove(); }
  void SetActive();
  void BrowseTile();

  // The list in order; the first is the active profile once saved.
  const std::vector<TProfileObject>& Profiles() const { return profiles_; }
  // Does not open after the profiles file failed to load.
  int exec() override;
  // Esc and the close box: while an edit is open they discard that edit
  // only; with changes that OK would save they ask first.
  void reject() override;
  // Something committed differs from the file as loaded.
  bool HasChanges() const { return profiles_ != loadedProfiles_; }

  // Save all profiles; throws EProfilesDataFileError. Writes nothing and
  // returns false after a failed load or with an empty list.
  bool SaveProfiles() const;
  bool Loaded() const { return loaded_; }

  bool IsEditing() const { return editor_->Editing(); }
  TEditMode Mode() const { return editor_->Mode(); }
  int SelectedIndex() const { return editor_->Selected(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the profile list editor asks of the dialog.
  int ProfileCount() const override { return static_cast<int>(profiles_.size()); }
  std::string ProfileName(int index) const override { return profiles_[index].Name; }
  void ShowProfile(int index) override;
  void BeginAdd() override;
  void BeginEdit(int index) override;
  bool ValidateEdit() override;
  void CommitEdit(int index) override;
  void CommitNew() override;
  void RemoveProfile(int index) override;
  void EnterState(bool editing) override;
  bool HasUnsavedChanges() const override { return loaded_ && HasChanges(); }

  void PlaceControls();
  void BuildPropertiesTab(QWidget* page);
  void BuildTitlesTab(QWidget* page);
  void ReadFields(TProfileObject& record) const;
  // The fields into the working record; the tile field then shows the path as it will be used.
  void ReadWorking();
  int OutputSizeChoice() const;
  void ChooseOutputSize(int choice);
  void OnOutputSizeClicked(int choice);
  void UpdateExample();
  void SetQuality(int value);
  void StoreOpenTab();

  std::vector<TProfileObject> profiles_;
  std::vector<TProfileObject> loadedProfiles_;
  TProfileObject working_;
  bool loaded_ = false;  // the profiles file was read
  QLineEdit* exampleSource_ = nullptr;

  TLabeledComboBox* cmbProfiles_ = nullptr;
  TProfileListEditor* editor_ = nullptr;
  QPushButton* btnSet_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QPushButton* btnHelp_ = nullptr;
  QTabWidget* PageControl_ = nullptr;

  QLineEdit* edtName_ = nullptr;
  QButtonGroup* RadioOutputSize_ = nullptr;
  QGroupBox* grpOutputSize_ = nullptr;
  QGroupBox* grpCustomSizes_ = nullptr;
  TFloatEdit* edtWidth_ = nullptr;
  TFloatEdit* edtHeight_ = nullptr;
  QGroupBox* grpOtherSizes_ = nullptr;
  TFloatEdit* edtRows_ = nullptr;
  TFloatEdit* edtColumns_ = nullptr;
  TFloatEdit* edtSpace_ = nullptr;
  TLabeledColorBox* cmbBackColor_ = nullptr;
  QCheckBox* chkBordered_ = nullptr;
  QCheckBox* chkTiled_ = nullptr;
  TButtonEdit* edtTile_ = nullptr;
  QSlider* trkQuality_ = nullptr;
  QLabel* lblQuality_ = nullptr;
  std::vector<QLineEdit*> titleEdits_;
  QLabel* lblExample_ = nullptr;
  TTResampleFrame* frameResample_ = nullptr;

  std::vector<QWidget*> viewControls_;  // besides the list editor's
  std::vector<QWidget*> editControls_;
};

}  // namespace kivra
