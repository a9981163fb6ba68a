// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/profile_manager.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "core/messages.h"
#include "core/ui_text.h"
#include "core/user_paths.h"
#include "core/xml_ini_file.h"
#include "profiles/profiles_errors.h"
#include "profiles/resample_frame.h"
#include "texts/dialog_texts.h"
#include "texts/profile_manager_texts.h"
#include "thumbpages/page_titles.h"
#include "ui/file_dialogs.h"
#include "ui/help_system.h"
#include "ui/profile_list_editor.h"
#include "ui/text_fit.h"
#include "widgets/button_edit.h"
#include "widgets/dialog_fields.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_color_box.h"
#include "widgets/labeled_combo_box.h"
#include "widgets/sample_pictures.h"

namespace kivra {

namespace {

// This settings section holds the open tab and the tile browser's last folder and filter.
constexpr const char* SettingsSection = "frmProfileManager";
// This must match the number of tabs the constructor adds, because the stored tab index is clamped
// to it.
constexpr int TabCount = 3;
// Radio ids below this one are presets and index PresetSizes; this id itself means the width and
// height fields are used.
constexpr int CustomChoice = static_cast<int>(OutputSizeChoice::Custom);

struct PresetSize {
  int width, height;
};
// OnOutputSizeClicked indexes this table by any radio id below CustomChoice. It therefore needs
// one entry for each preset, in radio order.
constexpr PresetSize PresetSizes[] = {
    {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}};

// Help topics of the dialog, its tabs and the resample frame.
enum ManagerHelp { HelpDialog = 40, HelpProperties = 41, HelpTitles = 42, HelpResample = 43 };

}  // namespace

// The widgets are built and wired first, then the tab is restored and the profiles are loaded. If
// loading fails, loaded_ stays false: exec then refuses to open and SaveProfiles refuses to write.
TfrmProfileManager::TfrmProfileManager(QWidget* parent) : QDialog(parent) {
  setObjectName("frmProfileManager");
  setWindowTitle(UiText(texts::ProfileManagerCaption));
  SetHelpContext(this, HelpDialog);

  cmbProfiles_ = new TLabeledComboBox(this);
  cmbProfiles_->setObjectName("cmbProfiles");
  cmbProfiles_->setMinimumWidth(180);
  cmbProfiles_->Binding()->SetText(UiText(texts::PmProfiles));
  // The editor gets the combo box and the captions for the add, edit, remove, update and discard
  // buttons.
  editor_ =
      new TProfileListEditor(*this, cmbProfiles_, *this,
                             {UiText(texts::PmAdd), UiText(texts::PmEdit), UiText(texts::PmRemove),
                              UiText(texts::PmUpdate), UiText(texts::PmDiscard)});
  btnSet_ = NewDialogButton(this, "btnSet", UiText(texts::PmSet), UiText(texts::PmSetHint));

  PageControl_ = new QTabWidget(this);
  PageControl_->setObjectName("PageControl");
  PageControl_->setMinimumSize(584, 340);
  auto* properties = new QWidget;
  properties->setObjectName("tabProperties");
  SetHelpContext(properties, HelpProperties);
  BuildPropertiesTab(properties);
  PageControl_->addTab(properties, UiText(texts::PmTabProperties));
  auto* titles = new QWidget;
  titles->setObjectName("tabTitles");
  SetHelpContext(titles, HelpTitles);
  BuildTitlesTab(titles);
  PageControl_->addTab(titles, UiText(texts::PmTabTitles));
  auto* resample = new QWidget;
  resample->setObjectName("tabResample");
  // The frame is placed by absolute position on its page, not by a layout.
  frameResample_ = new TTResampleFrame(resample);
  frameResample_->setObjectName("frameResample");
  SetHelpContext(frameResample_, HelpResample);
  frameResample_->move(8, 8);
  PageControl_->addTab(resample, UiText(texts::PmTabResample));

  btnOK_ = NewDialogButton(this, "btnOK", UiText(texts::DlgOk), UiText(texts::DlgOkHint));
  btnCancel_ =
      NewDialogButton(this, "btnCancel", UiText(texts::DlgCancel), UiText(texts::DlgCancelHint));
  btnHelp_ = NewDialogButton(this, "btnHelp", UiText(texts::DlgHelp), UiText(texts::PmHelpHint));
  btnOK_->setDefault(true);
  PlaceControls();

  connect(btnSet_, &QPushButton::clicked, this, &TfrmProfileManager::SetActive);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  // Cancel says it discards the changes: it asks nothing.
  connect(btnCancel_, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  connect(btnHelp_, &QPushButton::clicked, this, [this] { ShowHelpContext(HelpContextOf(this)); });

  // viewControls_ are enabled only outside editing and editControls_ only while editing;
  // EnterState switches both.
  viewControls_ = {btnSet_, btnOK_, btnCancel_};

  // Opening.
  int tab = 0;
  try {
    // If the settings cannot be read, the first tab opens. Any stored value is clamped to the tabs
    // that exist.
    tab = OpenSettings()->ReadInteger(SettingsSection, "PageControl", 0);
  } catch (...) {
  }
  PageControl_->setCurrentIndex(std::clamp(tab, 0, TabCount - 1));
  frameResample_->SetOriginal(ResampleSamplePicture());
  try {
    // A copy of the list as loaded is kept beside the one the dialog changes.
    profiles_ = LoadAllProfiles();
    loadedProfiles_ = profiles_;
    loaded_ = true;
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  // Fill also runs after a load error, which leaves the list empty.
  editor_->Fill();
  // This runs after every widget exists, so all captions are fitted.
  FitTexts(this);
}

// The open tab is stored on every close, including Cancel.
TfrmProfileManager::~TfrmProfileManager() { StoreOpenTab(); }

// The list and its commands above the pages, OK, Cancel and Help below them.
void TfrmProfileManager::PlaceControls() {
  // SetFixedSize makes the dialog take the size its contents ask for and stops the user resizing
  // it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(10);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* list = new QHBoxLayout;
  list->setSpacing(0);
  list->addLayout(LabeledField(cmbProfiles_->Binding()->Label(), cmbProfiles_));
  list->addSpacing(8);
  // The buttons sit in this order, not the order they were created in. AlignBottom lines them up
  // with the combo box, which sits under its label.
  for (QPushButton* button : {editor_->AddButton(), editor_->RemoveButton(), editor_->EditButton(),
                              btnSet_, editor_->UpdateButton(), editor_->DiscardButton()}) {
    button->setMinimumSize(66, 26);
    list->addWidget(button, 0, Qt::AlignBottom);
  }
  layout->addLayout(list);
  layout->addWidget(PageControl_);
  auto* closing = new QHBoxLayout;
  closing->setSpacing(10);
  closing->addStretch();
  for (QPushButton* button : {btnOK_, btnCancel_, btnHelp_}) {
    button->setMinimumSize(70, 26);
    closing->addWidget(button);
  }
  layout->addLayout(closing);
  // Activating now gives the dialog its fixed size before it is first shown.
  layout->activate();
}

void TfrmProfileManager::BuildPropertiesTab(QWidget* page) {
  edtName_ = new QLineEdit(page);
  edtName_->setObjectName("edtName");
  edtName_->setGeometry(8, 26, 200, 22);
  edtName_->setMaxLength(28);
  SetHint(edtName_, UiText(texts::PmProfileNameHint));
  // The label goes into editControls_ too, so it greys out together with its field.
  editControls_.push_back(AddFieldLabel(edtName_, UiText(texts::PmProfileName)));
  editControls_.push_back(edtName_);

  grpOutputSize_ = new QGroupBox(UiText(texts::PmOutputSize), page);
  grpOutputSize_->setObjectName("RadioOutputSize");
  grpOutputSize_->setGeometry(8, 56, 200, 100);
  SetHint(grpOutputSize_, UiText(texts::PmOutputSizeHint));
  RadioOutputSize_ = new QButtonGroup(this);
  // Six choices are laid out as two columns of three: id i goes in column i/3 and row i%3, so id 4
  // lands at x 106, y 46.
  for (int i = 0; i < 6; ++i) {
    auto* radio = new QRadioButton(UiText(texts::PmSizeChoices[i]), grpOutputSize_);
    radio->setObjectName(QString("RadioOutputSize%1").arg(i));
    radio->setGeometry(10 + (i / 3) * 96, 22 + (i % 3) * 24, 92, 22);
    RadioOutputSize_->addButton(radio, i);
  }
  // idClicked comes only from the user's clicks, not from setChecked in ChooseOutputSize. Showing
  // a profile therefore never overwrites its sizes with a preset.
  connect(RadioOutputSize_, &QButtonGroup::idClicked, this,
          &TfrmProfileManager::OnOutputSizeClicked);
  editControls_.push_back(grpOutputSize_);

  grpCustomSizes_ = new QGroupBox(UiText(texts::PmCustomSizes), page);
  grpCustomSizes_->setObjectName("grpCustomSizes");
  grpCustomSizes_->setGeometry(8, 164, 200, 74);
  // The custom group is not in editControls_: EnterState and ChooseOutputSize enable it only for
  // Custom while editing.
  edtWidth_ = AddNumberField(grpCustomSizes_, "edtWidth", {10, 42, 84, 22}, 0, 4096,
                             UiText(texts::PmWidth), UiText(texts::PmWidthHint));
  edtHeight_ = AddNumberField(grpCustomSizes_, "edtHeight", {104, 42, 84, 22}, 0, 4096,
                              UiText(texts::PmHeight), UiText(texts::PmHeightHint));

  grpOtherSizes_ = new QGroupBox(UiText(texts::PmOtherSizes), page);
  grpOtherSizes_->setObjectName("grpOtherSizes");
  grpOtherSizes_->setGeometry(220, 8, 200, 74);
  // The fields accept 0, but ValidateEdit refuses 0 rows or columns.
  edtRows_ = AddNumberField(grpOtherSizes_, "edtRows", {10, 42, 56, 22}, 0, 4096,
                            UiText(texts::PmRows), UiText(texts::PmRowsHint));
  edtColumns_ = AddNumberField(grpOtherSizes_, "edtColumns", {72, 42, 56, 22}, 0, 4096,
                               UiText(texts::PmColumns), UiText(texts::PmColumnsHint));
  edtSpace_ = AddNumberField(grpOtherSizes_, "edtSpace", {134, 42, 56, 22}, 0, 64,
                             UiText(texts::PmSpace), UiText(texts::PmSpaceHint));
  editControls_.push_back(grpOtherSizes_);

  cmbBackColor_ = new TLabeledColorBox(page);
  cmbBackColor_->setObjectName("cmbBackColor");
  cmbBackColor_->SetStyle(cbStandardColors | cbSystemColors | cbCustomColor | cbPrettyNames);
  cmbBackColor_->setGeometry(220, 108, 200, 24);
  cmbBackColor_->Binding()->SetText(UiText(texts::PmBackColor));
  SetHint(cmbBackColor_, UiText(texts::PmBackColorHint));
  editControls_.push_back(cmbBackColor_);

  chkBordered_ = new QCheckBox(UiText(texts::PmBordered), page);
  chkBordered_->setObjectName("chkBordered");
  chkBordered_->setGeometry(220, 142, 96, 22);
  SetHint(chkBordered_, UiText(texts::PmBorderedHint));
  chkTiled_ = new QCheckBox(UiText(texts::PmTiled), page);
  chkTiled_->setObjectName("chkTiled");
  chkTiled_->setGeometry(320, 142, 96, 22);
  SetHint(chkTiled_, UiText(texts::PmTiledHint));
  // The tile path can be edited only while editing and only with Tiled checked. That is also why
  // edtTile_ is not in editControls_.
  connect(chkTiled_, &QCheckBox::toggled, this,
          [this](bool on) { SetFieldEnabled(edtTile_, IsEditing() && on); });
  editControls_.push_back(chkBordered_);
  editControls_.push_back(chkTiled_);

  edtTile_ = new TButtonEdit(page);
  edtTile_->setObjectName("edtTile");
  edtTile_->setGeometry(220, 192, 350, 22);
  edtTile_->SetGlyphKind(TGlyphKind::gkEllipsis);
  edtTile_->Binding()->SetText(UiText(texts::PmTile));
  SetHint(edtTile_, UiText(texts::PmTileHint));
  edtTile_->SetButtonHint(UiText(texts::PmTileButtonHint));
  connect(edtTile_, &TButtonEdit::ButtonClick, this, &TfrmProfileManager::BrowseTile);
  edtTile_->SetExpandsUserPaths(true);

  auto* qualityCaption = new QLabel(UiText(texts::PmQuality), page);
  qualityCaption->setGeometry(432, 8, 136, 16);
  trkQuality_ = new QSlider(Qt::Horizontal, page);
  trkQuality_->setObjectName("trkQuality");
  trkQuality_->setGeometry(432, 28, 136, 24);
  trkQuality_->setRange(0, MaxOutputQuality);
  trkQuality_->setSingleStep(12);
  trkQuality_->setPageStep(1);
  lblQuality_ = new QLabel(page);
  lblQuality_->setObjectName("lblQuality");
  lblQuality_->setGeometry(432, 54, 136, 16);
  lblQuality_->setAlignment(Qt::AlignHCenter);
  // Moving the slider runs SetQuality, which rewrites the label.
  connect(trkQuality_, &QSlider::valueChanged, this, &TfrmProfileManager::SetQuality);
  editControls_.push_back(qualityCaption);
  editControls_.push_back(trkQuality_);
  editControls_.push_back(lblQuality_);
}

void TfrmProfileManager::BuildTitlesTab(QWidget* page) {
  auto* top = new QGroupBox(UiText(texts::PmTopOfPage), page);
  top->setGeometry(8, 8, 280, 170);
  auto* bottom = new QGroupBox(UiText(texts::PmBottomOfPage), page);
  bottom->setGeometry(292, 8, 280, 170);
  const char* names[] = {"edtTopLeft",    "edtTopCenter",    "edtTopRight",
                         "edtBottomLeft", "edtBottomCenter", "edtBottomRight"};
  // The first three edits go in the top box and the last three in the bottom one. Each is filtered
  // so that focus picks the edit the example follows.
  for (int i = 0; i < 6; ++i) {
    QGroupBox* group = i < 3 ? top : bottom;
    auto* edit = new QLineEdit(group);
    edit->setObjectName(names[i]);
    edit->setGeometry(10, 42 + (i % 3) * 44, 260, 22);
    SetHint(edit, UiText(texts::PmTitleHints[i]));
    edit->installEventFilter(this);
    // Only typing in the focused example source refreshes the example. A setText from ShowProfile
    // into an unfocused edit leaves it alone.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (exampleSource_ == edit && edit->hasFocus()) UpdateExample();
    });
    editControls_.push_back(AddFieldLabel(edit, UiText(texts::PmTitleLabels[i])));
    editControls_.push_back(edit);
    titleEdits_.push_back(edit);
  }
  editControls_.push_back(top);
  editControls_.push_back(bottom);

  // Two columns that stay in line whatever the language makes their widths.
  auto* macros = new QGroupBox(UiText(texts::PmMacros), page);
  macros->setGeometry(8, 186, 350, 116);
  auto* grid = new QGridLayout(macros);
  grid->setContentsMargins(10, 4, 10, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  for (int i = 0; i < 7; ++i)
    grid->addWidget(new QLabel(UiText(texts::PmMacroLines[i]), macros), i % 4, i / 4);
  editControls_.push_back(macros);

  auto* example = new QGroupBox(UiText(texts::PmExample), page);
  example->setGeometry(366, 186, 206, 60);
  lblExample_ = new QLabel(texts::PmExampleInitial, example);
  lblExample_->setObjectName("lblExample");
  lblExample_->setGeometry(8, 26, 190, 18);
  lblExample_->setAlignment(Qt::AlignHCenter);
  // The example is shown as plain text, so a title that looks like markup appears exactly as
  // typed.
  lblExample_->setTextFormat(Qt::PlainText);
  editControls_.push_back(example);
}

// An index outside the list is ignored. The stored size choice and resample index are clamped to
// the ranges the controls have.
void TfrmProfileManager::ShowProfile(int index) {
  if (index < 0 || index >= static_cast<int>(profiles_.size())) return;
  const TProfileObject& profile = profiles_[index];
  edtName_->setText(QString::fromStdString(profile.Name));
  ChooseOutputSize(std::clamp(profile.OutputSize, 0, CustomChoice));
  edtWidth_->SetValue(profile.Width);
  edtHeight_->SetValue(profile.Height);
  edtRows_->SetValue(profile.Rows);
  edtColumns_->SetValue(profile.Cols);
  edtSpace_->SetValue(profile.Space);
  cmbBackColor_->SetSelected(profile.BackColor);
  chkBordered_->setChecked(profile.Flags & ProfileBordered);
  chkTiled_->setChecked(profile.Flags & ProfileTiled);
  edtTile_->setText(QString::fromStdString(profile.TilePath));
  // This moves the slider, and SetQuality is called again through valueChanged.
  SetQuality(profile.OutputQuality);
  frameResample_->SetFilterIndex(std::clamp(profile.OutputResample, 0, MaxOutputResample));
  const std::string* titles[] = {&profile.TopLeft,    &profile.TopCenter,    &profile.TopRight,
                                 &profile.BottomLeft, &profile.BottomCenter, &profile.BottomRight};
  for (int i = 0; i < 6; ++i) titleEdits_[i]->setText(QString::fromStdString(*titles[i]));
}

// The order of these steps matters. btnOK_ is in viewControls_ and edtTile_ is handled separately,
// so the lines after the loops override the general rule for them: OK also needs a loaded list,
// and the tile field also needs Tiled checked.
void TfrmProfileManager::EnterState(bool editing) {
  for (QWidget* w : viewControls_) SetFieldEnabled(w, !editing);
  for (QWidget* w : editControls_) SetFieldEnabled(w, editing);
  SetFieldEnabled(btnOK_, !editing && loaded_);
  SetFieldEnabled(edtTile_, editing && chkTiled_->isChecked());
  frameResample_->FilterList()->setEnabled(editing);
  const bool custom = editing && OutputSizeChoice() == CustomChoice;
  grpCustomSizes_->setEnabled(custom);
  edtWidth_->setEnabled(custom);
  edtHeight_->setEnabled(custom);
  if (editing) edtName_->setFocus();
}

// checkedId gives -1 when no radio is checked.
int TfrmProfileManager::OutputSizeChoice() const { return RadioOutputSize_->checkedId(); }

void TfrmProfileManager::ChooseOutputSize(int choice) {
  // An id with no button returns null, and then no radio changes.
  if (QAbstractButton* button = RadioOutputSize_->button(choice)) button->setChecked(true);
  const bool custom = IsEditing() && choice == CustomChoice;
  grpCustomSizes_->setEnabled(custom);
  edtWidth_->setEnabled(custom);
  edtHeight_->setEnabled(custom);
}

void TfrmProfileManager::OnOutputSizeClicked(int choice) {
  ChooseOutputSize(choice);
  // A preset writes its size; Custom keeps whatever the fields hold.
  if (choice >= 0 && choice < CustomChoice) {
    // Choice 2, for example, writes 1024 by 768.
    edtWidth_->SetValue(PresetSizes[choice].width);
    edtHeight_->SetValue(PresetSizes[choice].height);
  }
}

void TfrmProfileManager::SetQuality(int value) {
  // setValue sends valueChanged back into this method, and that second call only sets the label.
  // The label reads the slider, so a value beyond its range shows as the clamped one.
  if (trkQuality_->value() != value) trkQuality_->setValue(value);  // comes back here
  lblQuality_->setText(FormatText(texts::PmQualityLabel, trkQuality_->value()).c_str());
}

void TfrmProfileManager::UpdateExample() {
  if (!exampleSource_) return;
  // The title is expanded with fixed sample page, file and thumbnail values, so the user sees what
  // the macros become.
  lblExample_->setText(QString::fromStdString(ExpandPageTitle(
      exampleSource_->text().toStdString(), texts::PmExamplePageCount, texts::PmExamplePageNumber,
      texts::PmExampleFileName, texts::PmExampleThumbCount)));
}

// Focus on a title edit picks which edit the example follows. The event is always passed on, never
// consumed.
bool TfrmProfileManager::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && std::find(titleEdits_.begin(), titleEdits_.end(), edit) != titleEdits_.end()) {
    if (event->type() == QEvent::FocusIn) {
      exampleSource_ = edit;
      UpdateExample();
    } else if (event->type() == QEvent::FocusOut) {
      exampleSource_ = nullptr;  // the example keeps its last text
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Starting a new profile resets the fields to Custom 1024 by 768, 5 rows, 7 columns, space 7 and
// quality 70. The titles and the resample filter keep what they showed.
void TfrmProfileManager::BeginAdd() {
  edtName_->clear();
  ChooseOutputSize(CustomChoice);
  edtWidth_->SetValue(1024);
  edtHeight_->SetValue(768);
  edtRows_->SetValue(5);
  edtColumns_->SetValue(7);
  edtSpace_->SetValue(7);
  cmbBackColor_->SetSelected(0);
  chkBordered_->setChecked(false);
  chkTiled_->setChecked(false);
  edtTile_->clear();
  SetQuality(70);
}

void TfrmProfileManager::BeginEdit(int index) {
  // working_ starts as a copy of the profile, and ReadWorking later writes the fields over it. The
  // index is not range-checked here.
  CopyProfile(working_, profiles_[index]);
  ShowProfile(index);
}

// The checks run in order, and the first failure focuses its field, shows the message and stops.
// Width, height and space count only for Custom; a missing name also switches to the first tab.
bool TfrmProfileManager::ValidateEdit() {
  auto refuse = [](QWidget* field, const std::string& text) {
    field->setFocus();
    ShowError(text);
    return false;
  };
  const bool custom = OutputSizeChoice() == CustomChoice;
  if (edtName_->text().trimmed().isEmpty()) {
    PageControl_->setCurrentIndex(0);
    return refuse(edtName_, UiTextUtf8(texts::DlgNameMissing));
  }
  if (custom && edtWidth_->Value() <= 0) return refuse(edtWidth_, UiTextUtf8(texts::PmWidthZero));
  if (custom && edtHeight_->Value() <= 0)
    return refuse(edtHeight_, UiTextUtf8(texts::PmHeightZero));
  if (edtRows_->Value() <= 0) return refuse(edtRows_, UiTextUtf8(texts::PmRowsZero));
  if (edtColumns_->Value() <= 0) return refuse(edtColumns_, UiTextUtf8(texts::PmColumnsZero));
  if (custom && edtSpace_->Value() <= 0) return refuse(edtSpace_, UiTextUtf8(texts::PmSpaceZero));
  return true;
}

void TfrmProfileManager::ReadFields(TProfileObject& record) const {
  record.Name = edtName_->text().toStdString();
  record.Width = edtWidth_->ValueAsInteger();
  record.Height = edtHeight_->ValueAsInteger();
  // The fields allow at most 4096, which fits the 16-bit members.
  record.Rows = static_cast<std::uint16_t>(edtRows_->ValueAsInteger());
  record.Cols = static_cast<std::uint16_t>(edtColumns_->ValueAsInteger());
  record.Space = static_cast<std::uint16_t>(edtSpace_->ValueAsInteger());
  record.BackColor = cmbBackColor_->Selected();
  record.Flags = (chkBordered_->isChecked() ? ProfileBordered : 0) |
                 (chkTiled_->isChecked() ? ProfileTiled : 0);
  record.OutputSize = OutputSizeChoice();
  record.OutputQuality = trkQuality_->value();
  // The tile path is stored with user paths expanded.
  record.TilePath = ExpandUserPath(edtTile_->text().toStdString());
  std::string* titles[] = {&record.TopLeft,    &record.TopCenter,    &record.TopRight,
                           &record.BottomLeft, &record.BottomCenter, &record.BottomRight};
  for (int i = 0; i < 6; ++i) *titles[i] = titleEdits_[i]->text().toStdString();
  record.OutputResample = std::clamp(frameResample_->FilterIndex(), 0, MaxOutputResample);
}

void TfrmProfileManager::ReadWorking() {
  ReadFields(working_);
  // The field is given the expanded path, so it shows what was stored.
  edtTile_->setText(QString::fromStdString(working_.TilePath));
}

void TfrmProfileManager::CommitEdit(int index) {
  ReadWorking();
  // The fields are read into working_, which is then copied over the profile at index.
  CopyProfile(profiles_[index], working_);
}

void TfrmProfileManager::CommitNew() {
  ReadWorking();
  TProfileObject added;
  CopyProfile(added, working_);
  // A new profile is added at the end of the list.
  profiles_.push_back(added);
}

// The index is not range-checked here.
void TfrmProfileManager::RemoveProfile(int index) { profiles_.erase(profiles_.begin() + index); }

void TfrmProfileManager::SetActive() {
  const int index = SelectedIndex();
  if (index < 0) {
    ShowError(UiTextUtf8(texts::DlgSelectToSet));
    return;
  }
  // The chosen profile is copied before the erase, then put first: setting index 2 of A, B, C, D
  // gives C, A, B, D. MoveToTop keeps the editor's rows in the same order.
  TProfileObject chosen = profiles_[index];
  profiles_.erase(profiles_.begin() + index);
  profiles_.insert(profiles_.begin(), chosen);
  editor_->MoveToTop(index);
}

void TfrmProfileManager::BrowseTile() {
  std::string start;
  int filterIndex = 0;
  try {
    auto settings = OpenSettings();
    // If the settings cannot be read, the dialog starts with no folder and filter 0.
    start = settings->ReadString(SettingsSection, "OpenDialog", "");
    filterIndex = settings->ReadInteger(SettingsSection, "OpenDialog.Index", 0);
  } catch (...) {
  }
  // The main window's open dialog, without a filter: any file can be a wallpaper.
  QStringList chosen;
  // On Cancel or with no file chosen, the tile field keeps its text and nothing is stored.
  if (!FileDialogs().OpenFiles(this, QString(), QString::fromStdString(start), {}, filterIndex,
                               chosen) ||
      chosen.isEmpty())
    return;
  const std::string path = chosen.first().toStdString();
  edtTile_->setText(QString::fromStdString(path));
  try {
    auto settings = OpenSettings();
    // The chosen file's folder is stored so the next browse starts there. A write error is shown,
    // but the field keeps the new path.
    settings->WriteString(SettingsSection, "OpenDialog",
                          std::filesystem::path(path).parent_path().string());
    settings->WriteInteger(SettingsSection, "OpenDialog.Index", filterIndex);
    settings->UpdateFile();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

int TfrmProfileManager::exec() {
  // After the load error there is nothing to show and nothing that may be saved.
  if (!loaded_) return QDialog::Rejected;
  return QDialog::exec();
}

void TfrmProfileManager::reject() {
  // The dialog closes only when the editor's MayReject allows it.
  if (editor_->MayReject()) QDialog::reject();
}

bool TfrmProfileManager::SaveProfiles() const {
  // The list stands for the whole file: an empty one, or one that never got
  // the file's profiles, would replace them all.
  if (!loaded_ || profiles_.empty()) return false;
  SaveAllProfiles(profiles_);
  return true;
}

void TfrmProfileManager::StoreOpenTab() {
  try {
    auto settings = OpenSettings();
    // This is the tab the constructor reopens next time.
    settings->WriteInteger(SettingsSection, "PageControl", PageControl_->currentIndex());
    settings->UpdateFile();
  } catch (...) {
    // Losing the open tab is not worth a message.
  }
}

}  // namespace kivra
