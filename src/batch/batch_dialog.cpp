// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_dialog.h"

#include <FreeImage.h>

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "batch/rotate_thread.h"
#include "core/file_helpers.h"
#include "core/image_drawing.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/resample_filters.h"
#include "core/ui_text.h"
#include "core/user_paths.h"
#include "core/xml_ini_file.h"
#include "texts/batch_dialog_texts.h"
#include "texts/dialog_texts.h"
#include "ui/help_system.h"
#include "ui/text_fit.h"
#include "widgets/button_edit.h"
#include "widgets/dialog_fields.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"
#include "widgets/sample_pictures.h"

namespace kivra {

namespace {

// The settings section that every key of this dialog is read from and written to.
constexpr const char* Section = "frmImageDirSaveDialog";
// Page i gets context 300 + i, and ShowOperation adds the operation's number to the same base, so
// Resize (3) gets 303, the context of the resize page.
constexpr int HelpContextBase = 300;
// Side in pixels of the square rotate preview; UpdateRotation centres the turned sample inside it.
constexpr int PreviewArea = 182;
// The slider's positions are tenths of a degree.
constexpr int AngleSlider = MaxRotateAngle * AngleStepsPerDegree;
// Characters a folder name cannot carry on the other system; they become "_".
constexpr const char* ForbiddenFolderChars = "!\"'*<>?|";

// Puts the export format list into the combo box.
class ComboItems : public ExportFormatItemList {
 public:
  // The combo box stays owned by its page; this only adds items to it.
  explicit ComboItems(TLabeledComboBox* combo) : combo_(combo) {}
  void AddItem(const std::string& text, int id) override {
    // The item's data carries the format id, which OutputFormatId reads back through currentData.
    combo_->addItem(QString::fromStdString(text), id);
  }

 private:
  TLabeledComboBox* combo_;
};

// Two radio buttons with ids 0 and 1, stacked 24 px apart, named after the box plus their index,
// for example "RadioFlip0"; the group is parented to the box, so it goes with it.
QButtonGroup* AddChoices(QGroupBox* box, const QString& first, const QString& second) {
  auto* group = new QButtonGroup(box);
  const QString captions[] = {first, second};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(captions[i], box);
    radio->setObjectName(QString("%1%2").arg(box->objectName()).arg(i));
    radio->setGeometry(10, 22 + i * 24, box->width() - 16, 22);
    group->addButton(radio, i);
  }
  // With one button always checked, checkedId gives 0 or 1 and never -1, which Choices and
  // StoreSettings rely on.
  group->button(0)->setChecked(true);
  return group;
}

// The slider counts tenths of a degree, so position 455 reads as 45.5 degrees.
double AngleAt(const QSlider* slider) { return double(slider->value()) / AngleStepsPerDegree; }

void ShowPicture(QLabel* view, FIBITMAP* dib) {
  const QImage image = BitmapToImage(dib);
  view->setPixmap(QPixmap::fromImage(image));
  // The label takes the picture's size so that UpdateRotation can centre it from its width and
  // height.
  view->resize(image.size());
}

// In the same order as pages_ and the TBatchOperation values, so ShowOperation can put a page back
// under its caption by the operation's number.
const char* const PageCaptions[] = {texts::BatchTabProperties, texts::BatchTabRotate,
                                    texts::BatchTabFlip, texts::BatchTabResize};

}  // namespace

TfrmImageDirSaveDialog::TfrmImageDirSaveDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImageDirSaveDialog");
  setWindowTitle(UiText(texts::BatchCaption));
  setFixedSize(420, 330);

  PageControl_ = new QTabWidget(this);
  PageControl_->setObjectName("PageControl");
  PageControl_->setGeometry(8, 8, 404, 274);
  const char* pageNames[] = {"tabProperties", "tabRotate", "tabFlip", "tabResize"};
  // Every page is added here so that each gets its caption and help context; ShowOperation later
  // removes the ones it does not show.
  for (int i = 0; i < 4; ++i) {
    pages_[i] = new QWidget;
    pages_[i]->setObjectName(pageNames[i]);
    SetHelpContext(pages_[i], HelpContextBase + i);
    PageControl_->addTab(pages_[i], UiText(PageCaptions[i]));
  }
  // The pages are built after the tabs exist, and BuildPropertiesPage must run before the format
  // list below is filled.
  BuildPropertiesPage(pages_[0]);
  BuildRotatePage(pages_[1]);
  BuildFlipPage(pages_[2]);
  BuildResizePage(pages_[3]);

  auto* ok = new QPushButton(UiText(texts::DlgOk), this);
  ok->setObjectName("btnOK");
  ok->setGeometry(176, 294, 75, 26);
  ok->setDefault(true);
  SetHint(ok, UiText(texts::DlgOkHint));
  auto* cancel = new QPushButton(UiText(texts::DlgCancel), this);
  cancel->setObjectName("btnCancel");
  cancel->setGeometry(256, 294, 75, 26);
  SetHint(cancel, UiText(texts::DlgCancelHint));
  auto* help = new QPushButton(UiText(texts::DlgHelp), this);
  help->setObjectName("btnHelp");
  help->setGeometry(336, 294, 75, 26);
  btnHelp_ = help;
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The context is read when the button is clicked, so the one that LoadSettings copies from the
  // dialog is the one used.
  connect(help, &QPushButton::clicked, this, [help] { ShowHelpContext(HelpContextOf(help)); });

  // One item per export format, in table order, carrying the format's id.
  ComboItems items(cmbOutFormat_);
  // The count lets LoadSettings skip restoring the format index when no export format exists.
  formatCount_ = ForEachExportFormat(AddExportFormatItem, &items);
  // Runs last, once every caption and label has its text.
  FitTexts(this);
}

TfrmImageDirSaveDialog::~TfrmImageDirSaveDialog() = default;

void TfrmImageDirSaveDialog::BuildPropertiesPage(QWidget* page) {
  edtOutDir_ = new TButtonEdit(page);
  edtOutDir_->setObjectName("edtOutDir");
  edtOutDir_->setGeometry(8, 28, 380, 22);
  edtOutDir_->SetGlyphKind(TGlyphKind::gkEllipsis);
  edtOutDir_->Binding()->SetText(UiText(texts::BatchOutDir));
  SetHint(edtOutDir_, UiText(texts::BatchOutDirHint));
  // The edit's button opens the folder chooser, starting from the folder already typed.
  connect(edtOutDir_, &TButtonEdit::ButtonClick, this, &TfrmImageDirSaveDialog::BrowseOutputFolder);
  edtOutDir_->SetExpandsUserPaths(true);

  cmbOutFormat_ = new TLabeledComboBox(page);
  cmbOutFormat_->setObjectName("cmbOutFormat");
  cmbOutFormat_->setGeometry(8, 80, 380, 24);
  cmbOutFormat_->Binding()->SetText(UiText(texts::BatchOutFormat));
  SetHint(cmbOutFormat_, UiText(texts::BatchOutFormatHint));

  trkQuality_ = new QSlider(Qt::Horizontal, page);
  trkQuality_->setObjectName("trkQuality");
  trkQuality_->setGeometry(8, 134, 380, 30);
  trkQuality_->setRange(MinJpegQuality, MaxJpegQuality);
  trkQuality_->setSingleStep(12);
  trkQuality_->setPageStep(1);
  trkQuality_->setTickPosition(QSlider::TicksBelow);
  trkQuality_->setTickInterval(100);  // marks at the two ends only
  AddFieldLabel(trkQuality_, UiText(texts::BatchQuality));
  lblQuality_ = new QLabel(page);
  lblQuality_->setObjectName("lblQuality");
  lblQuality_->setGeometry(8, 166, 380, 18);
  lblQuality_->setAlignment(Qt::AlignHCenter);
  // Follows every move of the slider; LoadSettings still sets the text itself, because setValue
  // emits valueChanged only when the value actually changes.
  connect(trkQuality_, &QSlider::valueChanged, this, [this](int value) {
    lblQuality_->setText(FormatText(texts::BatchQualityLabel, value).c_str());
  });
}

void TfrmImageDirSaveDialog::BuildRotatePage(QWidget* page) {
  auto* area = new QFrame(page);
  area->setGeometry(8, 8, PreviewArea, PreviewArea);
  ImageRotate_ = new QLabel(area);
  ImageRotate_->setObjectName("ImageRotate");
  ImageRotate_->setGeometry(0, 0, PreviewArea, PreviewArea);

  trkRotation_ = new QSlider(Qt::Vertical, page);
  trkRotation_->setObjectName("trkRotation");
  trkRotation_->setGeometry(214, 28, 36, 200);
  // Symmetric around zero, so the middle position means no rotation.
  trkRotation_->setRange(-AngleSlider, AngleSlider);
  trkRotation_->setPageStep(10);
  trkRotation_->setTickPosition(QSlider::TicksBothSides);
  trkRotation_->setTickInterval(500);
  AddFieldLabel(trkRotation_, UiText(texts::BatchAngle));
  lblRotation_ = new QLabel(page);
  lblRotation_->setObjectName("lblRotation");
  lblRotation_->setGeometry(262, 118, 100, 18);
  // Every slider move updates the spin box, the label and the preview.
  connect(trkRotation_, &QSlider::valueChanged, this, &TfrmImageDirSaveDialog::UpdateRotation);

  // 90 degrees typed rather than 900 steps of the slider.
  edtAngle_ = new QDoubleSpinBox(page);
  edtAngle_->setObjectName("edtAngle");
  edtAngle_->setGeometry(262, 140, 100, 24);
  // The same range as the slider, in degrees instead of slider steps.
  edtAngle_->setRange(-MaxRotateAngle, MaxRotateAngle);
  edtAngle_->setDecimals(1);
  edtAngle_->setSuffix(QString::fromUtf8("\u00b0"));
  // The value is taken only when editing ends, so typing 45 does not turn the preview to 4 degrees
  // on the way.
  edtAngle_->setKeyboardTracking(false);
  SetHint(edtAngle_, UiText(texts::BatchAngleFieldHint));
  connect(edtAngle_, &QDoubleSpinBox::valueChanged, this, [this](double angle) {
    // Rounded rather than truncated, so that 12.3 * 10 = 122.999… becomes 123 and not 122; the
    // slider's change then calls UpdateRotation, which writes back into the spin box under a
    // signal blocker, so the two never loop.
    trkRotation_->setValue(static_cast<int>(std::lround(angle * AngleStepsPerDegree)));
  });
}

void TfrmImageDirSaveDialog::BuildFlipPage(QWidget* page) {
  auto* before = new QLabel(UiText(texts::BatchBefore), page);
  before->setGeometry(8, 8, 128, 16);
  ImageFlipOriginal_ = new QLabel(page);
  ImageFlipOriginal_->setObjectName("ImageFlipOriginal");
  ImageFlipOriginal_->setGeometry(8, 26, 128, 128);
  auto* after = new QLabel(UiText(texts::BatchAfter), page);
  after->setGeometry(146, 8, 128, 16);
  ImageFlip_ = new QLabel(page);
  ImageFlip_->setObjectName("ImageFlip");
  ImageFlip_->setGeometry(146, 26, 128, 128);

  auto* box = new QGroupBox(UiText(texts::BatchFlip), page);
  box->setObjectName("RadioFlip");
  box->setGeometry(284, 20, 110, 76);
  // Id 0 flips left to right and id 1 top to bottom, the way UpdateFlip and Choices read it.
  RadioFlip_ = AddChoices(box, UiText(texts::BatchHorizontal), UiText(texts::BatchVertical));
  // Only a click calls UpdateFlip; LoadSettings calls it directly after setChecked, which emits no
  // click.
  connect(RadioFlip_, &QButtonGroup::idClicked, this, &TfrmImageDirSaveDialog::UpdateFlip);
}

void TfrmImageDirSaveDialog::BuildResizePage(QWidget* page) {
  auto* box = new QGroupBox(UiText(texts::BatchMethod), page);
  box->setObjectName("RadioResize");
  box->setGeometry(8, 8, 190, 76);
  SetHint(box, UiText(texts::DlgResizeMethodHint));
  // Id 0 resizes by percentage and id 1 by width and height, as ApplyResizeMethod reads it.
  RadioResize_ = AddChoices(box, UiText(texts::DlgByPercentage), UiText(texts::DlgByWidthHeight));
  connect(RadioResize_, &QButtonGroup::idClicked, this, &TfrmImageDirSaveDialog::ApplyResizeMethod);

  edtResizeToPercentage_ = AddNumberField(
      page, "edtResizeToPercentage", {214, 28, 100, 22}, MinResizePercent, MaxResizePercent,
      UiText(texts::DlgPercentage), UiText(texts::BatchPercentageHint));
  // Defaults for a dialog whose settings are never loaded; LoadSettings replaces them on the
  // resize page.
  edtResizeToPercentage_->SetValue(DefaultResizePercent);
  edtResizeToXY_ =
      AddNumberField(page, "edtResizeToXY", {214, 76, 100, 22}, MinLongestSide, MaxLongestSide,
                     UiText(texts::DlgWidthHeight), UiText(texts::DlgWidthHeightHint));
  edtResizeToXY_->SetValue(DefaultLongestSide);

  // The filter names are added on the first LoadSettings of a resize, not here.
  cmbResample_ = new TLabeledComboBox(page);
  cmbResample_->setObjectName("cmbResample");
  cmbResample_->setGeometry(8, 120, 306, 24);
  cmbResample_->Binding()->SetText(UiText(texts::BatchResizeFilter));
}

void TfrmImageDirSaveDialog::ShowOperation(TBatchOperation operation) {
  operation_ = operation;
  // The operation's number is also its page index: Convert (0) shows only the properties page, and
  // Rotate (1) adds pages_[1].
  const int shown = static_cast<int>(operation);
  // The other operations' pages are taken out rather than hidden, so that
  // Ctrl+Tab never lands on one; they stay children of the tab widget.
  while (PageControl_->count() > 1) PageControl_->removeTab(1);
  // The removed pages keep their places in pages_, so each one can be added back by its index.
  if (shown > 0) PageControl_->addTab(pages_[shown], UiText(PageCaptions[shown]));
  // For example, Flip sets context 302 on the dialog, the tab widget, the first page and its three
  // fields.
  const int context = HelpContextBase + shown;
  for (QWidget* w : std::initializer_list<QWidget*>{this, PageControl_, PageControl_->widget(0),
                                                    edtOutDir_, cmbOutFormat_, trkQuality_})
    SetHelpContext(w, context);
}

// Must follow ShowOperation, since it reads operation_ and copies the dialog's help context to the
// help button.
void TfrmImageDirSaveDialog::LoadSettings() {
  SetHelpContext(btnHelp_, HelpContextOf(this));
  auto settings = OpenSettings();
  // A stored value outside the range comes back at its nearest end, so a quality stored above
  // MaxJpegQuality is read as MaxJpegQuality.
  auto readClamped = [&](const char* key, int def, int low, int high) {
    return std::clamp(settings->ReadInteger(Section, key, def), low, high);
  };
  edtOutDir_->setText(QString::fromStdString(settings->ReadString(Section, "edtOutDir", "")));
  // With no items the range would be 0 to -1, and std::clamp needs its low end at or below its
  // high end.
  if (formatCount_ > 0)
    cmbOutFormat_->setCurrentIndex(readClamped("cmbOutFormat", 0, 0, cmbOutFormat_->count() - 1));
  trkQuality_->setValue(
      readClamped("trkQuality", DefaultBatchQuality, MinJpegQuality, MaxJpegQuality));
  // Set here because setValue emits nothing when the restored value equals the slider's current
  // one.
  lblQuality_->setText(FormatText(texts::BatchQualityLabel, trkQuality_->value()).c_str());

  switch (operation_) {
    case TBatchOperation::Rotate:
      // The label shows the plain sample until the first turned preview replaces it.
      ImageRotate_->setPixmap(QPixmap::fromImage(BatchSamplePicture()));
      // Both previews work from this bitmap; until it exists, UpdateRotation and UpdateFlip show
      // no preview.
      MakeSampleImage();
      trkRotation_->setValue(readClamped("trkRotation", 0, -AngleSlider, AngleSlider));
      UpdateRotation();  // also when the position did not change
      break;
    case TBatchOperation::Flip:
      ImageFlipOriginal_->setPixmap(QPixmap::fromImage(BatchSamplePicture()));
      MakeSampleImage();
      // Clamped to 0..1, so button() always finds a button to check.
      RadioFlip_->button(readClamped("RadioFlip", 0, 0, 1))->setChecked(true);
      UpdateFlip();
      break;
    case TBatchOperation::Resize:
      // Filled only once, so a second LoadSettings does not list every filter twice.
      if (cmbResample_->count() == 0)
        for (const char* name : ResampleFilterNames) cmbResample_->addItem(UiText(name));
      cmbResample_->setCurrentIndex(
          readClamped("cmbResample", DefaultResizeFilterIndex, 0, ResampleFilterCount - 1));
      RadioResize_->button(readClamped("RadioResize", 0, 0, 1))->setChecked(true);
      edtResizeToPercentage_->SetValue(readClamped("edtResizeToPercentage", DefaultResizePercent,
                                                   MinResizePercent, MaxResizePercent));
      edtResizeToXY_->SetValue(
          readClamped("edtResizeToXY", DefaultLongestSide, MinLongestSide, MaxLongestSide));
      // Enables the field of the restored method, since setChecked emits no click.
      ApplyResizeMethod();
      break;
    case TBatchOperation::Convert:
      break;
  }
}

// Only the first page and the shown operation's keys are written; the other operations keep what
// they stored before.
void TfrmImageDirSaveDialog::StoreSettings() {
  auto settings = OpenSettings();
  settings->WriteString(Section, "edtOutDir", edtOutDir_->text().toStdString());
  // With an empty format list -1 is written, and LoadSettings skips it while formatCount_ is 0.
  settings->WriteInteger(Section, "cmbOutFormat", cmbOutFormat_->currentIndex());
  settings->WriteInteger(Section, "trkQuality", trkQuality_->value());
  switch (operation_) {
    case TBatchOperation::Rotate:
      settings->WriteInteger(Section, "trkRotation", trkRotation_->value());
      break;
    case TBatchOperation::Flip:
      settings->WriteInteger(Section, "RadioFlip", RadioFlip_->checkedId());
      break;
    case TBatchOperation::Resize:
      settings->WriteInteger(Section, "RadioResize", RadioResize_->checkedId());
      settings->WriteInteger(Section, "edtResizeToPercentage",
                             edtResizeToPercentage_->ValueAsInteger());
      settings->WriteInteger(Section, "edtResizeToXY", edtResizeToXY_->ValueAsInteger());
      settings->WriteInteger(Section, "cmbResample", cmbResample_->currentIndex());
      break;
    case TBatchOperation::Convert:
      break;
  }
  // Saved as the store goes: a file that cannot be written is reported
  // there and the user's batch still runs.
}

void TfrmImageDirSaveDialog::MakeSampleImage() {
  // Made once per dialog and kept until it closes; Rotate and Flip both use it.
  if (!sample_) sample_.reset(SurfaceToBitmap(BatchSamplePicture()));
}

void TfrmImageDirSaveDialog::UpdateRotation() {
  const double angle = AngleAt(trkRotation_);
  if (edtAngle_ && edtAngle_->value() != angle) {
    // Keeps the spin box's own valueChanged from setting the slider again while the slider is what
    // moved.
    const QSignalBlocker quiet(edtAngle_);
    edtAngle_->setValue(angle);
  }
  lblRotation_->setText(QString::fromUtf8(FormatText(texts::BatchAngleLabel, angle).c_str()));
  if (!sample_) return;
  // Turned from the unchanged sample each time, never from the last preview, so repeated moves do
  // not stack.
  FiBitmap turned = RotateImage(sample_.get(), angle);
  if (!turned) return;
  ShowPicture(ImageRotate_, turned.get());
  // A 120×80 picture sits at (31, 51) in the 182-pixel area; a larger one gets negative offsets
  // and is cut evenly at both sides.
  ImageRotate_->move((PreviewArea - ImageRotate_->width()) / 2,
                     (PreviewArea - ImageRotate_->height()) / 2);
}

void TfrmImageDirSaveDialog::UpdateFlip() {
  if (!sample_) return;
  // A copy is flipped, so the sample stays as loaded for the next choice.
  FiBitmap flipped(FreeImage_Clone(sample_.get()));
  if (!flipped) return;
  if (RadioFlip_->checkedId() == 1)
    FreeImage_FlipVertical(flipped.get());
  else
    FreeImage_FlipHorizontal(flipped.get());
  ShowPicture(ImageFlip_, flipped.get());
}

void TfrmImageDirSaveDialog::ApplyResizeMethod() {
  const bool byPercentage = RadioResize_->checkedId() == 0;
  edtResizeToPercentage_->setEnabled(byPercentage);
  // Exactly one of the two fields can be edited at any time.
  edtResizeToXY_->setEnabled(!edtResizeToPercentage_->isEnabled());
}

void TfrmImageDirSaveDialog::BrowseOutputFolder() {
  std::string chosen;
  // The field changes only when the chooser returns true, so cancelling keeps the typed folder.
  if (BrowseForFolder("", edtOutDir_->text().toStdString(), chosen))
    edtOutDir_->setText(QString::fromStdString(chosen));
}

// Both the OK button and Enter on the default button come through here; returning without calling
// QDialog::done keeps the dialog open, and Cancel passes straight through.
void TfrmImageDirSaveDialog::done(int result) {
  if (result == QDialog::Accepted) {
    // A blank or all-space folder is refused before anything else.
    if (edtOutDir_->text().trimmed().isEmpty()) {
      ShowError(UiTextUtf8(texts::BatchInvalidDirectory));
      return;
    }
    // The field shows the folder the job will write to, as an absolute path.
    std::string folder = ExpandUserPath(edtOutDir_->text().toStdString());
    std::error_code ec;
    // An error while checking the folder counts as not existing.
    const bool exists = std::filesystem::is_directory(folder, ec);
    // Only a folder that does not exist yet has its name changed; an existing one keeps its
    // characters.
    if (!exists) {
      // Characters the folder may not carry become "_"; the other system's separator ours.
      for (char& c : folder) {
        // For example, pics\new* becomes pics/new_.
        if (std::string_view(ForbiddenFolderChars).find(c) != std::string_view::npos) c = '_';
        if (c == '\\') c = '/';
      }
      // Expanded again, since the replacements may have changed the path.
      folder = ExpandUserPath(folder);
    }
    // Choices, OutputFolder and StoreSettings all read the field, so they see the cleaned absolute
    // path.
    edtOutDir_->setText(QString::fromStdString(folder));
    // Only a notice: RunUnderProgressWindow creates the folder when the job starts.
    if (!exists) ShowInfoFmt(texts::BatchFolderWillBeCreated, folder.c_str());
  }
  QDialog::done(result);
}

std::string TfrmImageDirSaveDialog::OutputFolder() const {
  // The same path as Choices gives, with the separator AddTrailingBackslash adds.
  return AddTrailingBackslash(ExpandUserPath(edtOutDir_->text().toStdString()));
}

// Reads the id that ComboItems stored; with no item selected the empty data converts to 0.
int TfrmImageDirSaveDialog::OutputFormatId() const { return cmbOutFormat_->currentData().toInt(); }

TBatchChoices TfrmImageDirSaveDialog::Choices() const {
  // Every page's fields are read whatever the operation; MakeBatchRequest keeps only what the
  // operation uses, and cores keeps its default.
  TBatchChoices choices;
  choices.operation = operation_;
  // No trailing separator here; WithinLimits adds it.
  choices.outputFolder = ExpandUserPath(edtOutDir_->text().toStdString());
  choices.formatId = OutputFormatId();
  choices.quality = trkQuality_->value();
  choices.angle = AngleAt(trkRotation_);
  choices.vertical = RadioFlip_->checkedId() == 1;
  choices.resizeMode = RadioResize_->checkedId();
  choices.percentage = edtResizeToPercentage_->ValueAsInteger();
  choices.longestSide = edtResizeToXY_->ValueAsInteger();
  choices.filterIndex = cmbResample_->currentIndex();
  return choices;
}

}  // namespace kivra
