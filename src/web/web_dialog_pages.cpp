// SPDX-License-Identifier: GPL-3.0-or-later
// The six pages of the web creation dialog.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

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

constexpr const char* NavigationNames[] = {"TopPage",  "FirstPage", "PrevPage", "NextPage",
                                           "LastPage", "SlideShow", "ZipFile"};
constexpr const char* PictureNames[] = {"Top", "First", "Prev", "Next", "Last", "Slide", "Zip"};

QLineEdit* AddEdit(QWidget* parent, const QString& name, int x, int y, int width,
                   const QString& hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 22);
  SetHint(edit, hint);
  return edit;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& caption, int x, int y,
                    const QString& hint) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(name);
  check->setGeometry(x, y, 300, 22);
  SetHint(check, hint);
  return check;
}

// A group of radio buttons in columns; the group box carries the name.
QButtonGroup* AddRadioGroup(QGroupBox* box, std::initializer_list<QString> captions, int columns) {
  auto* group = new QButtonGroup(box);
  const int width = (box->width() - 20) / columns;
  int i = 0;
  for (const QString& caption : captions) {
    auto* radio = new QRadioButton(caption, box);
    radio->setObjectName(QString("%1%2").arg(box->objectName()).arg(i));
    radio->setGeometry(10 + (i % columns) * width, 22 + (i / columns) * 24, width - 4, 22);
    group->addButton(radio, i);
    ++i;
  }
  return group;
}

}  // namespace

void TfrmWebCreation::BuildGeneralPage(QWidget* page) {
  edtProfileName_ = AddEdit(page, "edtProfileName", 8, 26, 674, UiText(texts::WebProfileNameHint));
  AddFieldLabel(edtProfileName_, UiText(texts::WebProfileName));
  edtPageTitle_ = AddEdit(page, "edtPageTitle", 8, 72, 674, UiText(texts::WebPageTitleHint));
  AddFieldLabel(edtPageTitle_, UiText(texts::WebPageTitle));

  grpGalleryKind_ = new QGroupBox(UiText(texts::WebGalleryKind), page);
  grpGalleryKind_->setObjectName("RadioGalleryKind");
  grpGalleryKind_->setGeometry(8, 102, 674, 74);
  SetHint(grpGalleryKind_, UiText(texts::WebGalleryKindHint));
  // Two columns: the third kind goes under the first.
  RadioGalleryKind_ =
      AddRadioGroup(grpGalleryKind_,
                    {UiText(texts::WebGalleryKindItems[0]), UiText(texts::WebGalleryKindItems[1]),
                     UiText(texts::WebGalleryKindItems[2])},
                    2);

  grpColorScheme_ = new QGroupBox(UiText(texts::WebColorScheme), page);
  grpColorScheme_->setObjectName("grpColorScheme");
  grpColorScheme_->setGeometry(8, 182, 674, 96);
  RadioDefaultCSS_ = new QRadioButton(UiText(texts::WebDefaultCss), grpColorScheme_);
  RadioDefaultCSS_->setObjectName("RadioDefaultCSS");
  RadioDefaultCSS_->setGeometry(10, 22, 300, 22);
  RadioDefaultCSS_->setChecked(true);
  SetHint(RadioDefaultCSS_, UiText(texts::WebDefaultCssHint));
  RadioCustomCSS_ = new QRadioButton(UiText(texts::WebCustomCss), grpColorScheme_);
  RadioCustomCSS_->setObjectName("RadioCustomCSS");
  RadioCustomCSS_->setGeometry(340, 22, 300, 22);
  SetHint(RadioCustomCSS_, UiText(texts::WebCustomCssHint));
  RadioColorScheme_ = new QButtonGroup(grpColorScheme_);
  RadioColorScheme_->addButton(RadioDefaultCSS_, 0);
  RadioColorScheme_->addButton(RadioCustomCSS_, 1);
  edtCssUrl_ = AddEdit(grpColorScheme_, "edtCssUrl", 10, 66, 366, UiText(texts::WebCssUrlHint));
  AddFieldLabel(edtCssUrl_, UiText(texts::WebCssUrl));
  connect(RadioCustomCSS_, &QRadioButton::toggled, this, [this](bool on) {
    if (EditMode()) SetFieldEnabled(edtCssUrl_, on);
  });

  chkCreateZip_ = AddCheck(page, "chkCreateZip", UiText(texts::WebCreateZip), 8, 286,
                           UiText(texts::WebCreateZipHint));
  chkCreateZip_->resize(320, 22);
  chkCreateSlideShow_ = AddCheck(page, "chkCreateSlideShow", UiText(texts::WebCreateSlideShow), 348,
                                 286, UiText(texts::WebCreateSlideShowHint));
  chkCreateSlideShow_->resize(320, 22);
  edtLinkToTopPage_ =
      AddEdit(page, "edtLinkToTopPage", 8, 334, 674, UiText(texts::WebLinkToTopPageHint));
  AddFieldLabel(edtLinkToTopPage_, UiText(texts::WebLinkToTopPage));

  editModeControls_.insert(editModeControls_.end(),
                           {edtProfileName_, edtPageTitle_, grpGalleryKind_, grpColorScheme_,
                            chkCreateZip_, chkCreateSlideShow_, edtLinkToTopPage_});
}

void TfrmWebCreation::BuildNavigationPage(QWidget* page) {
  for (int i = 0; i < NavigationCount; ++i) {
    auto* box = new QGroupBox(UiText(texts::WebNavigationGroups[i]), page);
    box->setGeometry(8, 4 + i * 53, 674, 50);
    auto* text = new QLabel(UiText(texts::WebText), box);
    text->setGeometry(8, 24, 40, 18);
    navigationTexts_[i] = AddEdit(box, QString("edt%1Text").arg(NavigationNames[i]), 60, 22, 260,
                                  UiText(texts::WebNavigationTextHints[i]));
    auto* tip = new QLabel(UiText(texts::WebTooltip), box);
    tip->setGeometry(336, 24, 60, 18);
    navigationAlts_[i] = AddEdit(box, QString("edt%1Alt").arg(NavigationNames[i]), 400, 22, 264,
                                 UiText(texts::WebNavigationAltHints[i]));
    editModeControls_.insert(editModeControls_.end(), {navigationTexts_[i], navigationAlts_[i]});
  }
}

void TfrmWebCreation::BuildButtonsPage(QWidget* page, ButtonSet& set, const char* prefix,
                                       const QString& caption, const QString& hint) {
  set.useDefault =
      AddCheck(page, qPrintable(QString("chkUseDefault%1").arg(prefix)), caption, 8, 8, hint);
  for (int i = 0; i < ButtonPictureCount; ++i) {
    set.pictures[i] =
        AddEdit(page, QString("edt%1%2").arg(prefix, PictureNames[i]), 8 + (i % 2) * 340,
                64 + (i / 2) * 50, 334, UiText(texts::WebButtonPictureHint));
    AddFieldLabel(set.pictures[i], UiText(texts::WebButtonPictures[i]));
  }
  connect(set.useDefault, &QCheckBox::toggled, this, [this, &set](bool useDefault) {
    if (EditMode()) EnablePictures(set, !useDefault);
  });
  editModeControls_.push_back(set.useDefault);
}

void TfrmWebCreation::BuildImagePage(QWidget* page) {
  chkReshrink_ = AddCheck(page, "chkReshrink", UiText(texts::WebReshrink), 8, 8,
                          UiText(texts::WebReshrinkHint));
  grpReshrinkMethod_ = new QGroupBox(UiText(texts::WebMethod), page);
  grpReshrinkMethod_->setObjectName("RadioReshrinkMethod");
  grpReshrinkMethod_->setGeometry(8, 36, 674, 52);
  SetHint(grpReshrinkMethod_, UiText(texts::DlgResizeMethodHint));
  RadioReshrinkMethod_ = AddRadioGroup(
      grpReshrinkMethod_, {UiText(texts::DlgByPercentage), UiText(texts::DlgByWidthHeight)}, 2);

  edtPercentage_ = AddNumberField(page, "edtPercentage", {8, 116, 120, 22}, 5, 100,
                                  UiText(texts::DlgPercentage), UiText(texts::WebPercentageHint));
  edtPercentage_->SetValue(100);
  edtWidthXY_ = AddNumberField(page, "edtWidthXY", {150, 116, 120, 22}, 16, 16384,
                               UiText(texts::DlgWidthHeight), UiText(texts::DlgWidthHeightHint));
  edtWidthXY_->SetValue(1024);

  cmbReshrinkFilter_ = new TLabeledComboBox(page);
  cmbReshrinkFilter_->setObjectName("cmbReshrinkFilter");
  cmbReshrinkFilter_->setGeometry(8, 168, 262, 24);
  cmbReshrinkFilter_->Binding()->SetText(UiText(texts::WebResizeFilter));
  SetHint(cmbReshrinkFilter_, UiText(texts::WebResizeFilterHint));
  for (const char* name : ResampleFilterNames) cmbReshrinkFilter_->addItem(UiText(name));

  chkConvert_ = AddCheck(page, "chkConvert", UiText(texts::WebConvert), 8, 204,
                         UiText(texts::WebConvertHint));
  grpConvertFormat_ = new QGroupBox(UiText(texts::WebDestinationFormat), page);
  grpConvertFormat_->setObjectName("RadioConvertFormat");
  grpConvertFormat_->setGeometry(8, 232, 674, 52);
  SetHint(grpConvertFormat_, UiText(texts::WebDestinationFormatHint));
  RadioConvertFormat_ =
      AddRadioGroup(grpConvertFormat_,
                    {texts::WebDestinationFormatItems[0], texts::WebDestinationFormatItems[1],
                     texts::WebDestinationFormatItems[2], texts::WebDestinationFormatItems[3]},
                    GalleryConvertFormatCount);
  chkKeepLocation_ = AddCheck(page, "chkKeepLocation", UiText(texts::WebKeepLocation), 8, 300,
                              UiText(texts::WebKeepLocationHint));
  chkKeepLocation_->resize(674, 22);

  connect(chkReshrink_, &QCheckBox::toggled, this, [this](bool on) {
    if (!EditMode()) return;
    grpReshrinkMethod_->setEnabled(on);
    ApplyNumberRule();
  });
  connect(RadioReshrinkMethod_, &QButtonGroup::idClicked, this, [this] { ApplyNumberRule(); });
  connect(chkConvert_, &QCheckBox::toggled, this, [this](bool on) {
    if (EditMode()) grpConvertFormat_->setEnabled(on);
  });
  editModeControls_.insert(editModeControls_.end(),
                           {chkReshrink_, cmbReshrinkFilter_, chkConvert_, chkKeepLocation_});
}

void TfrmWebCreation::BuildHeadingPage(QWidget* page) {
  chkHeaderFooter_ = AddCheck(page, "chkHeaderFooter", UiText(texts::WebHeaderFooter), 8, 8,
                              UiText(texts::WebHeaderFooter));
  chkHeaderFooter_->setToolTip(QString());
  chkHeaderFooter_->setStatusTip(QString());
  auto addMemo = [page](const char* name, const QString& caption, const QString& hint, int y) {
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(name);
    memo->setGeometry(8, y, 674, 136);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(false);
    SetHint(memo, hint);
    AddFieldLabel(memo, caption);
    return memo;
  };
  memCustomHeader_ = addMemo("memCustomHeader", UiText(texts::WebCustomHeader),
                             UiText(texts::WebCustomHeaderHint), 58);
  memCustomFooter_ = addMemo("memCustomFooter", UiText(texts::WebCustomFooter),
                             UiText(texts::WebCustomFooterHint), 222);
  editModeControls_.push_back(chkHeaderFooter_);
}

}  // namespace kivra
