// SPDX-License-Identifier: GPL-3.0-or-later
// The six pages of the web creation dialog, each in a layout: a longer
// caption or a larger font makes its page, and so the dialog, larger.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/resample_filters.h"
#include "core/ui_text.h"
#include "texts/dialog_texts.h"
#include "texts/web_dialog_texts.h"
#include "web/web_dialog.h"
#include "web/web_gallery_thread.h"
#include "widgets/dialog_fields.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {

namespace {

// The order matches NavigationElements. Slot 0 gives the object names "edtTopPageText" and
// "edtTopPageAlt".
constexpr const char* NavigationNames[] = {"TopPage",  "FirstPage", "PrevPage", "NextPage",
                                           "LastPage", "SlideShow", "ZipFile"};
// The order matches PictureElements. With prefix P, picture 0 is named "edtPTop".
constexpr const char* PictureNames[] = {"Top", "First", "Prev", "Next", "Last", "Slide", "Zip"};

// The edit is created with parent as its Qt parent, so it is deleted together with that widget.
QLineEdit* NewEdit(QWidget* parent, const QString& name, const QString& hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  SetHint(edit, hint);
  return edit;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(name);
  SetHint(check, hint);
  return check;
}

// A page's own layout: the margins the pages were drawn with.
QVBoxLayout* PageLayout(QWidget* page) {
  // Constructing the layout with page installs it as page's layout.
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  return layout;
}

// A group of radio buttons in columns; the group box carries the name.
QButtonGroup* AddRadioGroup(QGroupBox* box, std::initializer_list<QString> captions, int columns) {
  auto* group = new QButtonGroup(box);
  auto* grid = new QGridLayout(box);
  int i = 0;
  for (const QString& caption : captions) {
    auto* radio = new QRadioButton(caption, box);
    radio->setObjectName(QString("%1%2").arg(box->objectName()).arg(i));
    grid->addWidget(radio, i / columns, i % columns);
    group->addButton(radio, i);
    ++i;
  }
  return group;
}

}  // namespace

void TfrmWebCreation::BuildGeneralPage(QWidget* page) {
  QVBoxLayout* layout = PageLayout(page);
  edtProfileName_ = NewEdit(page, "edtProfileName", UiText(texts::WebProfileNameHint));
  layout->addLayout(LabeledField(UiText(texts::WebProfileName), edtProfileName_));
  edtPageTitle_ = NewEdit(page, "edtPageTitle", UiText(texts::WebPageTitleHint));
  layout->addLayout(LabeledField(UiText(texts::WebPageTitle), edtPageTitle_));

  grpGalleryKind_ = new QGroupBox(UiText(texts::WebGalleryKind), page);
  // This name gives the three radios the names RadioGalleryKind0 to RadioGalleryKind2.
  grpGalleryKind_->setObjectName("RadioGalleryKind");
  SetHint(grpGalleryKind_, UiText(texts::WebGalleryKindHint));
  // Two columns: the third kind goes under the first.
  RadioGalleryKind_ =
      AddRadioGroup(grpGalleryKind_,
                    {UiText(texts::WebGalleryKindItems[0]), UiText(texts::WebGalleryKindItems[1]),
                     UiText(texts::WebGalleryKindItems[2])},
                    2);
  layout->addWidget(grpGalleryKind_);

  grpColorScheme_ = new QGroupBox(UiText(texts::WebColorScheme), page);
  grpColorScheme_->setObjectName("grpColorScheme");
  RadioColorScheme_ = AddRadioGroup(grpColorScheme_,
                                    {UiText(texts::WebDefaultCss), UiText(texts::WebCustomCss)}, 2);
  // The cast holds because AddRadioGroup adds only QRadioButtons. The default style sheet starts
  // checked, and the rename replaces the generated "grpColorScheme0".
  RadioDefaultCSS_ = static_cast<QRadioButton*>(RadioColorScheme_->button(0));
  RadioDefaultCSS_->setObjectName("RadioDefaultCSS");
  RadioDefaultCSS_->setChecked(true);
  SetHint(RadioDefaultCSS_, UiText(texts::WebDefaultCssHint));
  RadioCustomCSS_ = static_cast<QRadioButton*>(RadioColorScheme_->button(1));
  RadioCustomCSS_->setObjectName("RadioCustomCSS");
  SetHint(RadioCustomCSS_, UiText(texts::WebCustomCssHint));
  edtCssUrl_ = NewEdit(grpColorScheme_, "edtCssUrl", UiText(texts::WebCssUrlHint));
  // The cast depends on AddRadioGroup having installed a QGridLayout. The two radios fill row 0,
  // so the URL field goes below them.
  static_cast<QGridLayout*>(grpColorScheme_->layout())
      ->addLayout(LabeledField(UiText(texts::WebCssUrl), edtCssUrl_), 1, 0);
  // In browse mode the toggle leaves the URL edit alone; EnterState sets it on entering edit mode.
  connect(RadioCustomCSS_, &QRadioButton::toggled, this, [this](bool on) {
    if (EditMode()) SetFieldEnabled(edtCssUrl_, on);
  });
  layout->addWidget(grpColorScheme_);

  chkCreateZip_ =
      NewCheck(page, "chkCreateZip", UiText(texts::WebCreateZip), UiText(texts::WebCreateZipHint));
  chkCreateSlideShow_ = NewCheck(page, "chkCreateSlideShow", UiText(texts::WebCreateSlideShow),
                                 UiText(texts::WebCreateSlideShowHint));
  auto* checks = new QGridLayout;
  checks->addWidget(chkCreateZip_, 0, 0);
  checks->addWidget(chkCreateSlideShow_, 0, 1);
  layout->addLayout(checks);
  edtLinkToTopPage_ = NewEdit(page, "edtLinkToTopPage", UiText(texts::WebLinkToTopPageHint));
  layout->addLayout(LabeledField(UiText(texts::WebLinkToTopPage), edtLinkToTopPage_));
  layout->addStretch();

  // EnterState enables these only in edit mode. edtCssUrl_ is left out because EnterState and the
  // radio's toggle handle it.
  editModeControls_.insert(editModeControls_.end(),
                           {edtProfileName_, edtPageTitle_, grpGalleryKind_, grpColorScheme_,
                            chkCreateZip_, chkCreateSlideShow_, edtLinkToTopPage_});
}

void TfrmWebCreation::BuildNavigationPage(QWidget* page) {
  // Seven groups in the height the page was drawn with: close together.
  QVBoxLayout* layout = PageLayout(page);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(2);
  // The text edit and alt edit made for slot i are what AddNavigation binds to navigation element
  // i.
  for (int i = 0; i < NavigationCount; ++i) {
    auto* box = new QGroupBox(UiText(texts::WebNavigationGroups[i]), page);
    auto* row = new QGridLayout(box);
    row->setContentsMargins(8, 0, 8, 3);
    navigationTexts_[i] = NewEdit(box, QString("edt%1Text").arg(NavigationNames[i]),
                                  UiText(texts::WebNavigationTextHints[i]));
    navigationAlts_[i] = NewEdit(box, QString("edt%1Alt").arg(NavigationNames[i]),
                                 UiText(texts::WebNavigationAltHints[i]));
    row->addWidget(new QLabel(UiText(texts::WebText), box), 0, 0);
    row->addWidget(navigationTexts_[i], 0, 1);
    row->addWidget(new QLabel(UiText(texts::WebTooltip), box), 0, 2);
    row->addWidget(navigationAlts_[i], 0, 3);
    layout->addWidget(box);
    editModeControls_.insert(editModeControls_.end(), {navigationTexts_[i], navigationAlts_[i]});
  }
  layout->addStretch();
}

// The toggle lambda keeps a reference to set, so set has to live as long as this dialog's
// connection does.
void TfrmWebCreation::BuildButtonsPage(QWidget* page, ButtonSet& set, const char* prefix,
                                       const QString& caption, const QString& hint) {
  QVBoxLayout* layout = PageLayout(page);
  set.useDefault =
      NewCheck(page, qPrintable(QString("chkUseDefault%1").arg(prefix)), caption, hint);
  layout->addWidget(set.useDefault);
  layout->addSpacing(12);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(8);
  // Two columns: seven pictures take rows 0 to 3, and the last one sits alone at row 3, column 0.
  for (int i = 0; i < ButtonPictureCount; ++i) {
    set.pictures[i] = NewEdit(page, QString("edt%1%2").arg(prefix, PictureNames[i]),
                              UiText(texts::WebButtonPictureHint));
    grid->addLayout(LabeledField(UiText(texts::WebButtonPictures[i]), set.pictures[i]), i / 2,
                    i % 2);
  }
  layout->addLayout(grid);
  layout->addStretch();
  connect(set.useDefault, &QCheckBox::toggled, this, [this, &set](bool useDefault) {
    if (EditMode()) EnablePictures(set, !useDefault);
  });
  // Only the check is added here; EnterState and EnablePictures enable the picture edits
  // themselves.
  editModeControls_.push_back(set.useDefault);
}

void TfrmWebCreation::BuildImagePage(QWidget* page) {
  QVBoxLayout* layout = PageLayout(page);
  chkReshrink_ =
      NewCheck(page, "chkReshrink", UiText(texts::WebReshrink), UiText(texts::WebReshrinkHint));
  layout->addWidget(chkReshrink_);
  grpReshrinkMethod_ = new QGroupBox(UiText(texts::WebMethod), page);
  grpReshrinkMethod_->setObjectName("RadioReshrinkMethod");
  SetHint(grpReshrinkMethod_, UiText(texts::DlgResizeMethodHint));
  RadioReshrinkMethod_ = AddRadioGroup(
      grpReshrinkMethod_, {UiText(texts::DlgByPercentage), UiText(texts::DlgByWidthHeight)}, 2);
  layout->addWidget(grpReshrinkMethod_);

  // Both fields start at their defaults until a profile is shown. Their ranges come from the
  // gallery limits.
  edtPercentage_ = NewNumberField(page, "edtPercentage", MinGalleryPercent, MaxGalleryPercent,
                                  UiText(texts::DlgPercentage), UiText(texts::WebPercentageHint));
  edtPercentage_->SetValue(DefaultGalleryPercent);
  edtWidthXY_ = NewNumberField(page, "edtWidthXY", MinLongestSide, MaxLongestSide,
                               UiText(texts::DlgWidthHeight), UiText(texts::DlgWidthHeightHint));
  edtWidthXY_->SetValue(DefaultLongestSide);
  auto* numbers = new QHBoxLayout;
  numbers->setSpacing(22);
  // Each field's label text comes from its own Binding.
  for (TFloatEdit* field : {edtPercentage_, edtWidthXY_}) {
    field->setMinimumWidth(120);
    numbers->addLayout(LabeledField(field->Binding()->Label(), field));
  }
  numbers->addStretch();
  layout->addLayout(numbers);

  cmbReshrinkFilter_ = new TLabeledComboBox(page);
  cmbReshrinkFilter_->setObjectName("cmbReshrinkFilter");
  cmbReshrinkFilter_->setMinimumWidth(262);
  cmbReshrinkFilter_->Binding()->SetText(UiText(texts::WebResizeFilter));
  SetHint(cmbReshrinkFilter_, UiText(texts::WebResizeFilterHint));
  // Items are added in ResampleFilterNames order, matching the index that FilterChoice clamps.
  for (const char* name : ResampleFilterNames) cmbReshrinkFilter_->addItem(UiText(name));
  auto* filter = new QHBoxLayout;
  filter->addLayout(LabeledField(cmbReshrinkFilter_->Binding()->Label(), cmbReshrinkFilter_));
  filter->addStretch();
  layout->addLayout(filter);

  chkConvert_ =
      NewCheck(page, "chkConvert", UiText(texts::WebConvert), UiText(texts::WebConvertHint));
  layout->addWidget(chkConvert_);
  grpConvertFormat_ = new QGroupBox(UiText(texts::WebDestinationFormat), page);
  grpConvertFormat_->setObjectName("RadioConvertFormat");
  SetHint(grpConvertFormat_, UiText(texts::WebDestinationFormatHint));
  // Passing GalleryConvertFormatCount as the column count puts every format in one row.
  RadioConvertFormat_ =
      AddRadioGroup(grpConvertFormat_,
                    {texts::WebDestinationFormatItems[0], texts::WebDestinationFormatItems[1],
                     texts::WebDestinationFormatItems[2], texts::WebDestinationFormatItems[3]},
                    GalleryConvertFormatCount);
  layout->addWidget(grpConvertFormat_);
  chkKeepLocation_ = NewCheck(page, "chkKeepLocation", UiText(texts::WebKeepLocation),
                              UiText(texts::WebKeepLocationHint));
  layout->addWidget(chkKeepLocation_);
  layout->addStretch();

  // After the group changes, the number edits are updated so they follow both the check and the
  // method.
  connect(chkReshrink_, &QCheckBox::toggled, this, [this](bool on) {
    if (!EditMode()) return;
    grpReshrinkMethod_->setEnabled(on);
    ApplyNumberRule();
  });
  // idClicked is emitted for user clicks and not for setChecked, so EnterState and
  // EnableByShownValues call ApplyNumberRule themselves.
  connect(RadioReshrinkMethod_, &QButtonGroup::idClicked, this, [this] { ApplyNumberRule(); });
  connect(chkConvert_, &QCheckBox::toggled, this, [this](bool on) {
    if (EditMode()) grpConvertFormat_->setEnabled(on);
  });
  // The reshrink and format groups and the number edits are not listed here; EnterState and
  // ApplyNumberRule enable them from the checks.
  editModeControls_.insert(editModeControls_.end(),
                           {chkReshrink_, cmbReshrinkFilter_, chkConvert_, chkKeepLocation_});
}

// The two memos are not added to editModeControls_; EnterState enables them only in edit mode with
// the header/footer check set.
void TfrmWebCreation::BuildHeadingPage(QWidget* page) {
  QVBoxLayout* layout = PageLayout(page);
  chkHeaderFooter_ = new QCheckBox(UiText(texts::WebHeaderFooter), page);
  chkHeaderFooter_->setObjectName("chkHeaderFooter");
  layout->addWidget(chkHeaderFooter_);
  // With setTabChangesFocus(false), Tab types a tab character into the memo instead of moving
  // focus.
  auto addMemo = [page, layout](const char* name, const QString& caption, const QString& hint) {
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(name);
    memo->setFixedHeight(136);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(false);
    SetHint(memo, hint);
    layout->addLayout(LabeledField(caption, memo));
    return memo;
  };
  memCustomHeader_ = addMemo("memCustomHeader", UiText(texts::WebCustomHeader),
                             UiText(texts::WebCustomHeaderHint));
  memCustomFooter_ = addMemo("memCustomFooter", UiText(texts::WebCustomFooter),
                             UiText(texts::WebCustomFooterHint));
  editModeControls_.push_back(chkHeaderFooter_);
}

}  // namespace kivra
