// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thumbnail profiles manager: lists, adds, edits, removes and activates
// thumb page profiles in memory. Nothing reaches profiles.xml until the main
// window saves the list after OK.

#include <QDialog>
#include <QElapsedTimer>
#include <string>
#include <vector>

#include "profiles/profile_object.h"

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

class TfrmProfileManager : public QDialog {
  Q_OBJECT
 public:
  enum class TEditMode { Adding, Editing };

  explicit TfrmProfileManager(QWidget* parent = nullptr);
  ~TfrmProfileManager() override;

  // The commands of the dialog's buttons.
  void Add();
  void Edit();
  void Update();
  void Discard();
  void Remove();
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

  bool IsEditing() const { return editing_; }
  TEditMode Mode() const { return mode_; }
  int SelectedIndex() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPropertiesTab(QWidget* page);
  void BuildTitlesTab(QWidget* page);
  void ShowProfile(int index);
  void SetEditingState(bool editing);
  bool Validate();
  void ReadFields(TProfileObject& record) const;
  int OutputSizeChoice() const;
  void ChooseOutputSize(int choice);
  void OnOutputSizeClicked(int choice);
  void UpdateExample();
  void SetQuality(int value);
  void StoreOpenTab();
  bool IsSecondClickOfADouble(QEvent* event) const;

  std::vector<TProfileObject> profiles_;
  std::vector<TProfileObject> loadedProfiles_;
  TProfileObject working_;
  TEditMode mode_ = TEditMode::Adding;
  bool editing_ = false;
  bool loaded_ = false;  // the profiles file was read
  QLineEdit* exampleSource_ = nullptr;
  QElapsedTimer sinceListPress_;     // since the last press on the profile list
  QObject* listViewport_ = nullptr;  // of the profile list's popup

  TLabeledComboBox* cmbProfiles_ = nullptr;
  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnRemove_ = nullptr;
  QPushButton* btnEdit_ = nullptr;
  QPushButton* btnSet_ = nullptr;
  QPushButton* btnUpdate_ = nullptr;
  QPushButton* btnDiscard_ = nullptr;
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

  std::vector<QWidget*> viewControls_;
  std::vector<QWidget*> editControls_;
};

}  // namespace kivra
