// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

#include "core/messages.h"
#include "core/ui_text.h"
#include "core/xml_ini_file.h"
#include "texts/dialog_texts.h"
#include "texts/web_dialog_texts.h"
#include "texts/web_texts.h"
#include "ui/help_system.h"
#include "ui/text_fit.h"
#include "widgets/dialog_fields.h"

namespace kivra {

namespace {

// BuildPages gives tab i the context HelpFirstTab + i, so the Heading tab (index 5) gets 206.
enum WebHelp { HelpDialog = 200, HelpFirstTab = 201 };

// What a new profile's navigation edits start with: text, tooltip.
constexpr const char* BuiltInNavigation[][2] = {
    {texts::TopPageText, texts::TopPageAlt},   {texts::FirstPageText, texts::FirstPageAlt},
    {texts::PrevPageText, texts::PrevPageAlt}, {texts::NextPageText, texts::NextPageAlt},
    {texts::LastPageText, texts::LastPageAlt}, {texts::SlideShowText, texts::SlideShowAlt},
    {texts::ZipFileText, texts::ZipFileAlt}};

}  // namespace

TfrmWebCreation::TfrmWebCreation(QWidget* parent) : QDialog(parent) {
  setObjectName("frmWebCreation");
  setWindowTitle(UiText(texts::WebCaption));
  SetHelpContext(this, HelpDialog);
  BuildProfileList();
  BuildPages();
  BuildButtons();
  PlaceControls();
  // ProfileFields binds controls that the Build steps created, so it must follow them.
  // OpenProfiles fills the list with fields_ already set.
  fields_ = ProfileFields();
  OpenProfiles();
  // The tab bar is not part of the layout's size: its captions are fitted.
  FitTexts(this);
}

// Saves the open tab for OpenProfiles to restore next time. A destructor must not throw, so every
// settings error is swallowed.
TfrmWebCreation::~TfrmWebCreation() {
  try {
    auto settings = OpenSettings();
    settings->WriteInteger(SettingsSection, "PageControl", PageControl_->currentIndex());
    settings->UpdateFile();
  } catch (...) {
    // Losing the open tab is not worth a message.
  }
}

void TfrmWebCreation::BuildProfileList() {
  lstProfiles_ = new QListWidget(this);
  lstProfiles_->setObjectName("lstProfiles");
  // As wide as it was drawn: a longer name is elided, not a wider dialog.
  lstProfiles_->setFixedWidth(150);
  lstProfiles_->setMinimumHeight(390);
  SetHint(lstProfiles_, UiText(texts::WebProfilesHint));
  // The captions are given in the order Add, Edit, Remove, Update, Discard. PlaceControls asks for
  // the buttons made from them.
  editor_ = new TProfileListEditor(
      *this, lstProfiles_, *this,
      {UiText(texts::WebAdd), UiText(texts::WebEdit), UiText(texts::WebRemove),
       UiText(texts::WebUpdate), UiText(texts::WebDiscard)});
}

void TfrmWebCreation::BuildPages() {
  PageControl_ = new QTabWidget(this);
  PageControl_->setObjectName("PageControl");
  PageControl_->setMinimumSize(700, 412);
  // Both arrays follow the Page enum, because the pages are looked up below by
  // PageGeneral..PageHeading as tab indices.
  const char* pageNames[] = {"tabGeneral", "tabNavigation", "tabSmall",
                             "tabLarge",   "tabImage",      "tabHeading"};
  const QString captions[] = {UiText(texts::WebTabGeneral), UiText(texts::WebTabNavigation),
                              UiText(texts::WebTabSmall),   UiText(texts::WebTabLarge),
                              UiText(texts::WebTabImage),   UiText(texts::WebTabHeading)};
  for (int i = 0; i < PageCount; ++i) {
    auto* page = new QWidget;
    page->setObjectName(pageNames[i]);
    SetHelpContext(page, HelpFirstTab + i);
    PageControl_->addTab(page, captions[i]);
  }
  BuildGeneralPage(PageControl_->widget(PageGeneral));
  BuildNavigationPage(PageControl_->widget(PageNavigation));
  BuildButtonsPage(PageControl_->widget(PageSmall), small_, "Small",
                   UiText(texts::WebUseDefaultSmall), UiText(texts::WebUseDefaultSmallHint));
  BuildButtonsPage(PageControl_->widget(PageLarge), large_, "Large",
                   UiText(texts::WebUseDefaultLarge), UiText(texts::WebUseDefaultLargeHint));
  BuildImagePage(PageControl_->widget(PageImage));
  BuildHeadingPage(PageControl_->widget(PageHeading));
}

void TfrmWebCreation::BuildButtons() {
  btnMake_ = NewDialogButton(this, "btnMake", UiText(texts::WebMake), UiText(texts::WebMakeHint));
  btnOK_ = NewDialogButton(this, "btnOK", UiText(texts::DlgOk), UiText(texts::DlgOkHint));
  btnCancel_ =
      NewDialogButton(this, "btnCancel", UiText(texts::DlgCancel), UiText(texts::DlgCancelHint));
  btnHelp_ = NewDialogButton(this, "btnHelp", UiText(texts::DlgHelp), {});
  btnOK_->setDefault(true);

  connect(btnMake_, &QPushButton::clicked, this, &TfrmWebCreation::Make);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  // Cancel says it discards the changes: it asks nothing.
  connect(btnCancel_, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  connect(btnHelp_, &QPushButton::clicked, this, [this] { ShowHelpContext(HelpContextOf(this)); });
  // These are the controls that are enabled only in browse mode.
  browseModeControls_ = {btnMake_, btnOK_, btnCancel_, btnHelp_};
}

// The list on the left, the pages in the middle, the buttons in a column on
// the right; the dialog takes the size they need, never less than the Parts'.
void TfrmWebCreation::PlaceControls() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 10);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  auto* label = new QLabel(UiText(texts::WebProfilesLabel), this);
  label->setBuddy(lstProfiles_);
  grid->addWidget(label, 0, 0);
  grid->addWidget(lstProfiles_, 1, 0);
  grid->addWidget(PageControl_, 0, 1, 2, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  // Each group is followed by 12 pixels of space. The stretch after them pushes OK, Cancel and
  // Help to the bottom of the column.
  const std::vector<std::vector<QPushButton*>> groups = {
      {editor_->AddButton(), editor_->EditButton(), editor_->RemoveButton()},
      {editor_->UpdateButton(), editor_->DiscardButton()},
      {btnMake_}};
  for (const auto& group : groups) {
    for (QPushButton* button : group) buttons->addWidget(button);
    buttons->addSpacing(12);
  }
  buttons->addStretch();
  for (QPushButton* button : {btnOK_, btnCancel_, btnHelp_}) buttons->addWidget(button);
  // Spacing and stretch items have no widget and are skipped. Every button in the column,
  // including the list editor's, gets at least 76 x 26.
  for (int i = 0; i < buttons->count(); ++i)
    if (QWidget* button = buttons->itemAt(i)->widget()) button->setMinimumSize(76, 26);
  grid->addLayout(buttons, 1, 2);
  grid->activate();
}

void TfrmWebCreation::OpenProfiles() {
  // If loading fails, root_ stays null. entries_ then stays empty, and exec returns Rejected
  // without opening.
  try {
    root_ = OpenWebProfiles();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  if (!root_.IsNull())
    for (int i = 0; i < root_.Count(); ++i) entries_.push_back(root_.Profile(i));
  editor_->Fill();
  int tab = 0;
  try {
    tab = OpenSettings()->ReadInteger(SettingsSection, "PageControl", 0);
  } catch (...) {
  }
  // A stored index out of range is clamped, e.g. 9 becomes 5 (Heading) and -1 becomes 0.
  PageControl_->setCurrentIndex(std::clamp(tab, 0, PageCount - 1));
}

std::vector<QLineEdit*> TfrmWebCreation::SingleLineEdits() const {
  std::vector<QLineEdit*> edits = {edtProfileName_, edtPageTitle_, edtCssUrl_, edtLinkToTopPage_};
  edits.insert(edits.end(), navigationTexts_.begin(), navigationTexts_.end());
  edits.insert(edits.end(), navigationAlts_.begin(), navigationAlts_.end());
  edits.insert(edits.end(), small_.pictures.begin(), small_.pictures.end());
  edits.insert(edits.end(), large_.pictures.begin(), large_.pictures.end());
  return edits;
}

// Returns true only when the set was switched back to the default buttons. The kind fills both
// placeholders of the warning.
bool TfrmWebCreation::RepairButtons(ButtonSet& set, const char* kind, int page) {
  if (set.useDefault->isChecked()) return false;
  const bool anyEmpty = std::any_of(set.pictures.begin(), set.pictures.end(),
                                    [](QLineEdit* e) { return e->text().trimmed().isEmpty(); });
  if (!anyEmpty) return false;
  ShowWarningFmt(texts::WebButtonsRepaired, kind, kind);
  PageControl_->setCurrentIndex(page);
  set.useDefault->setChecked(true);
  EnablePictures(set, false);
  return true;
}

bool TfrmWebCreation::ValidateProfile() {
  bool valid = true;
  // A missing name makes the profile invalid. The button repairs below still run and do not change
  // the result.
  if (edtProfileName_->text().trimmed().isEmpty()) {
    PageControl_->setCurrentIndex(PageGeneral);
    edtProfileName_->setFocus();
    ShowError(UiTextUtf8(texts::DlgNameMissing));
    valid = false;
  }
  // Empty picture fields are repaired, not refused.
  RepairButtons(small_, UiTextUtf8(texts::WebSmall).c_str(), PageSmall);
  RepairButtons(large_, UiTextUtf8(texts::WebLarge).c_str(), PageLarge);
  return valid;
}

void TfrmWebCreation::Add() {
  // Does nothing when the profiles failed to load, since there is no root to add to.
  if (!root_.IsNull()) editor_->Add();
}

void TfrmWebCreation::BeginAdd() {
  for (QLineEdit* edit : SingleLineEdits()) edit->clear();
  edtProfileName_->setText(texts::WebNewProfileName);
  // The default buttons, so the picture edits stay disabled in edit mode.
  small_.useDefault->setChecked(true);
  large_.useDefault->setChecked(true);
  for (int i = 0; i < NavigationCount; ++i) {
    navigationTexts_[i]->setText(BuiltInNavigation[i][0]);
    navigationAlts_[i]->setText(BuiltInNavigation[i][1]);
  }
}

void TfrmWebCreation::CommitEdit(int index) {
  // The change stays in memory; only done with Accepted writes it to the file.
  StoreProfile(entries_[index]);
  changed_ = true;
}

void TfrmWebCreation::CommitNew() {
  // The new profile is added to root_ and appended to entries_, so the two keep the same order.
  TXMLWebProfileType added = root_.Add();
  StoreProfile(added);
  entries_.push_back(added);
  changed_ = true;
}

void TfrmWebCreation::RemoveProfile(int index) {
  // The profile is removed from both, so later indices stay aligned.
  root_.Remove(entries_[index]);
  entries_.erase(entries_.begin() + index);
  changed_ = true;
}

int TfrmWebCreation::exec() {
  if (root_.IsNull()) return QDialog::Rejected;
  return QDialog::exec();
}

void TfrmWebCreation::reject() {
  // MayReject decides between discarding an open edit, asking about unsaved changes, or closing.
  if (editor_->MayReject()) QDialog::reject();
}

void TfrmWebCreation::done(int result) {
  if (result == QDialog::Accepted && !root_.IsNull()) {
    int code = 0;
    // On failure, code holds the error number shown through strerror.
    if (!SaveWebProfiles(root_, &code)) {
      // Every change of this visit would be lost: say why and let the user retry or cancel.
      ShowError(
          FormatUiText(texts::WebSaveFailed, WebProfilesFileName().c_str(), std::strerror(code)));
      // Returning without QDialog::done keeps the dialog open with every change still in memory.
      return;
    }
  }
  QDialog::done(result);
}

}  // namespace kivra
