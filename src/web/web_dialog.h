// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web creation dialog: lists the web profiles, edits them in memory,
// writes web_profiles.xml only when closed with OK, and makes a gallery from
// the process list with the selected profile. Its parts live in files of
// their own: the pages (web_dialog_pages.cpp), the binding of controls to
// profile values (web_dialog_fields.cpp), what each mode enables
// (web_dialog_modes.cpp) and Make (web_dialog_job.cpp).

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/profile_list_editor.h"
#include "web/web_profile_fields.h"
#include "web/web_profiles.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kivra {

class TFloatEdit;
class TLabeledComboBox;

class TfrmWebCreation : public QDialog, private TProfileListHost {
  Q_OBJECT
 public:
  static constexpr int NavigationCount = 7;
  static constexpr int ButtonPictureCount = 7;
  // The dialog's keys in the settings store.
  static constexpr const char* SettingsSection = "frmWebCreation";

  explicit TfrmWebCreation(QWidget* parent = nullptr);
  ~TfrmWebCreation() override;

  // Where Make takes the files of the process list from (full paths, in list order).
  void SetFileListSource(std::function<std::vector<std::string>()> source) {
    fileListSource_ = std::move(source);
  }

  void ShowProfile(int index) override;
  void StoreProfile(TXMLWebProfileType profile) {
    if (!profile.IsNull()) StoreFields(fields_, profile);
  }
  void SetEditMode(bool on) { editor_->SetState(on); }
  bool ValidateProfile();

  void Add();
  void Edit() { editor_->Edit(); }
  void Update() { editor_->Update(); }
  void Discard() { editor_->Discard(); }
  void Remove() { editor_->Remove(); }
  // In web_dialog_job.cpp.
  void Make();

  // OK writes the profiles first and stays open when that fails.
  void done(int result) override;
  // Esc and the close box: while an edit is open they discard that edit
  // only; with changes that OK would save they ask first.
  void reject() override;
  bool HasChanges() const { return changed_; }
  // Does not open after web_profiles.xml failed to load: the error box said
  // why, and an empty dialog could save nothing.
  int exec() override;

  bool EditMode() const { return editor_->Editing(); }
  int SelectedIndex() const { return editor_->Selected(); }
  TXMLWebProfilesType& Root() { return root_; }

 private:
  enum Page { PageGeneral = 0, PageNavigation, PageSmall, PageLarge, PageImage, PageHeading };
  static constexpr int PageCount = 6;

  struct ButtonSet {
    QCheckBox* useDefault = nullptr;
    std::array<QLineEdit*, ButtonPictureCount> pictures{};
  };

  // What the profile list editor asks of the dialog.
  int ProfileCount() const override { return static_cast<int>(entries_.size()); }
  std::string ProfileName(int index) const override { return entries_[index].Name(); }
  void BeginAdd() override;
  void BeginEdit(int) override {}
  bool ValidateEdit() override { return ValidateProfile(); }
  void CommitEdit(int index) override;
  void CommitNew() override;
  void EditDiscarded(int index) override { ShowProfile(index); }
  void RemoveProfile(int index) override;
  void EnterState(bool editing) override;
  bool HasUnsavedChanges() const override { return changed_ && !root_.IsNull(); }

  void BuildProfileList();
  void BuildPages();
  void BuildButtons();
  void PlaceControls();
  void OpenProfiles();
  void BuildGeneralPage(QWidget* page);
  void BuildNavigationPage(QWidget* page);
  void BuildButtonsPage(QWidget* page, ButtonSet& set, const char* prefix, const QString& caption,
                        const QString& hint);
  void BuildImagePage(QWidget* page);
  void BuildHeadingPage(QWidget* page);
  // The table of every control bound to a profile value, in the order the
  // values are shown and stored.
  TWebProfileFields ProfileFields();
  // After showing a profile: what the shown values enable in the current mode.
  void EnableByShownValues();
  // The number edits follow the method and whether the method group is enabled.
  void ApplyNumberRule();
  void EnablePictures(ButtonSet& set, bool enabled);
  bool RepairButtons(ButtonSet& set, const char* kind, int page);
  std::vector<QLineEdit*> SingleLineEdits() const;

  TXMLWebProfilesType root_;
  std::vector<TXMLWebProfileType> entries_;
  bool changed_ = false;  // an Update or Remove that only OK saves
  std::function<std::vector<std::string>()> fileListSource_;
  TWebProfileFields fields_;

  QListWidget* lstProfiles_ = nullptr;
  TProfileListEditor* editor_ = nullptr;
  QTabWidget* PageControl_ = nullptr;
  QPushButton* btnMake_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QPushButton* btnHelp_ = nullptr;

  QLineEdit* edtProfileName_ = nullptr;
  QLineEdit* edtPageTitle_ = nullptr;
  QGroupBox* grpGalleryKind_ = nullptr;
  QButtonGroup* RadioGalleryKind_ = nullptr;
  QGroupBox* grpColorScheme_ = nullptr;
  QButtonGroup* RadioColorScheme_ = nullptr;
  QRadioButton* RadioDefaultCSS_ = nullptr;
  QRadioButton* RadioCustomCSS_ = nullptr;
  QLineEdit* edtCssUrl_ = nullptr;
  QCheckBox* chkCreateZip_ = nullptr;
  QCheckBox* chkCreateSlideShow_ = nullptr;
  QLineEdit* edtLinkToTopPage_ = nullptr;
  std::array<QLineEdit*, NavigationCount> navigationTexts_{};
  std::array<QLineEdit*, NavigationCount> navigationAlts_{};
  ButtonSet small_;
  ButtonSet large_;
  QCheckBox* chkReshrink_ = nullptr;
  QGroupBox* grpReshrinkMethod_ = nullptr;
  QButtonGroup* RadioReshrinkMethod_ = nullptr;
  TFloatEdit* edtPercentage_ = nullptr;
  TFloatEdit* edtWidthXY_ = nullptr;
  TLabeledComboBox* cmbReshrinkFilter_ = nullptr;
  QCheckBox* chkConvert_ = nullptr;
  QGroupBox* grpConvertFormat_ = nullptr;
  QButtonGroup* RadioConvertFormat_ = nullptr;
  QCheckBox* chkKeepLocation_ = nullptr;
  QCheckBox* chkHeaderFooter_ = nullptr;
  QPlainTextEdit* memCustomHeader_ = nullptr;
  QPlainTextEdit* memCustomFooter_ = nullptr;

  // Enabled only in browse mode (besides the list editor's own), and only in
  // edit mode; the picture and CSS address edits follow rules of their own.
  std::vector<QWidget*> browseModeControls_;
  std::vector<QWidget*> editModeControls_;
};

}  // namespace kivra
