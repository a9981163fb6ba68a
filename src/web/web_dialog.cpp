// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_dialog.h"
#include "ui/text_fit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

#include "core/messages.h"
#include "core/resample_filters.h"
#include "core/ui_text.h"
#include "core/xml_ini_file.h"
#include "texts/dialog_texts.h"
#include "texts/web_dialog_texts.h"
#include "texts/web_texts.h"
#include "ui/help_system.h"
#include "web/web_gallery_thread.h"
#include "widgets/dialog_fields.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {

namespace {

enum WebHelp { HelpDialog = 200, HelpFirstTab = 201 };
enum Page { PageGeneral = 0, PageNavigation, PageSmall, PageLarge, PageImage, PageHeading };
constexpr int PageCount = 6;

using NavigationAccessor = TXMLButtonTextType (*)(const TXMLNavigationType&);
constexpr NavigationAccessor NavigationElements[TfrmWebCreation::NavigationCount] = {
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonTopPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonFirstPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonPrevPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonNextPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonLastPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.SlideShowText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonZipFileText(); },
};
constexpr const char* NavigationNames[] = {"TopPage",  "FirstPage", "PrevPage", "NextPage",
                                           "LastPage", "SlideShow", "ZipFile"};
// What a new profile's navigation edits start with: text, tooltip.
constexpr const char* BuiltInNavigation[][2] = {
    {texts::TopPageText, texts::TopPageAlt},   {texts::FirstPageText, texts::FirstPageAlt},
    {texts::PrevPageText, texts::PrevPageAlt}, {texts::NextPageText, texts::NextPageAlt},
    {texts::LastPageText, texts::LastPageAlt}, {texts::SlideShowText, texts::SlideShowAlt},
    {texts::ZipFileText, texts::ZipFileAlt}};

using PictureAccessor = TXMLTextValueType (*)(const TXMLButtonSetType&);
constexpr PictureAccessor PictureElements[TfrmWebCreation::ButtonPictureCount] = {
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonTop(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonFirst(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonPrev(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonNext(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonLast(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonSlide(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonZip(); },
};
constexpr const char* PictureNames[] = {"Top", "First", "Prev", "Next", "Last", "Slide", "Zip"};

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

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

QPushButton* PlaceButton(QPushButton* button, int y) {
  button->setGeometry(876, y, 76, 26);
  return button;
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

void Choose(QButtonGroup* group, int index) {
  if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

}  // namespace

TfrmWebCreation::TfrmWebCreation(QWidget* parent) : QDialog(parent) {
  setObjectName("frmWebCreation");
  setWindowTitle(UiText(texts::WebCaption));
  SetHelpContext(this, HelpDialog);
  setFixedSize(960, 430);

  lstProfiles_ = new QListWidget(this);
  lstProfiles_->setObjectName("lstProfiles");
  lstProfiles_->setGeometry(8, 30, 150, 390);
  SetHint(lstProfiles_, UiText(texts::WebProfilesHint));
  AddFieldLabel(lstProfiles_, UiText(texts::WebProfilesLabel));
  editor_ = new TProfileListEditor(
      *this, lstProfiles_, *this,
      {UiText(texts::WebAdd), UiText(texts::WebEdit), UiText(texts::WebRemove),
       UiText(texts::WebUpdate), UiText(texts::WebDiscard)});

  PageControl_ = new QTabWidget(this);
  PageControl_->setObjectName("PageControl");
  PageControl_->setGeometry(168, 8, 700, 412);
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

  PlaceButton(editor_->AddButton(), 30);
  PlaceButton(editor_->EditButton(), 62);
  PlaceButton(editor_->RemoveButton(), 94);
  PlaceButton(editor_->UpdateButton(), 138);
  PlaceButton(editor_->DiscardButton(), 170);
  btnMake_ = PlaceButton(
      NewDialogButton(this, "btnMake", UiText(texts::WebMake), UiText(texts::WebMakeHint)), 214);
  btnOK_ = PlaceButton(
      NewDialogButton(this, "btnOK", UiText(texts::DlgOk), UiText(texts::DlgOkHint)), 330);
  btnCancel_ = PlaceButton(
      NewDialogButton(this, "btnCancel", UiText(texts::DlgCancel), UiText(texts::DlgCancelHint)),
      362);
  btnHelp_ = PlaceButton(NewDialogButton(this, "btnHelp", UiText(texts::DlgHelp), {}), 394);
  btnOK_->setDefault(true);

  connect(btnMake_, &QPushButton::clicked, this, &TfrmWebCreation::Make);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  // Cancel says it discards the changes: it asks nothing.
  connect(btnCancel_, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  connect(btnHelp_, &QPushButton::clicked, this, [this] { ShowHelpContext(HelpContextOf(this)); });

  browseGroup_ = {btnMake_, btnOK_, btnCancel_, btnHelp_};

  // Opening.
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
  PageControl_->setCurrentIndex(std::clamp(tab, 0, PageCount - 1));
  FitTexts(this);
}

TfrmWebCreation::~TfrmWebCreation() {
  try {
    auto settings = OpenSettings();
    settings->WriteInteger(SettingsSection, "PageControl", PageControl_->currentIndex());
    settings->UpdateFile();
  } catch (...) {
    // Losing the open tab is not worth a message.
  }
}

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

  editGroup_.insert(editGroup_.end(),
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
    editGroup_.insert(editGroup_.end(), {navigationTexts_[i], navigationAlts_[i]});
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
  editGroup_.push_back(set.useDefault);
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
  editGroup_.insert(editGroup_.end(),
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
  editGroup_.push_back(chkHeaderFooter_);
}

std::vector<QLineEdit*> TfrmWebCreation::SingleLineEdits() const {
  std::vector<QLineEdit*> edits = {edtProfileName_, edtPageTitle_, edtCssUrl_, edtLinkToTopPage_};
  edits.insert(edits.end(), navigationTexts_.begin(), navigationTexts_.end());
  edits.insert(edits.end(), navigationAlts_.begin(), navigationAlts_.end());
  edits.insert(edits.end(), small_.pictures.begin(), small_.pictures.end());
  edits.insert(edits.end(), large_.pictures.begin(), large_.pictures.end());
  return edits;
}

void TfrmWebCreation::ApplyNumberRule() {
  const bool group = grpReshrinkMethod_->isEnabled();
  const int method = RadioReshrinkMethod_->checkedId();
  edtPercentage_->setEnabled(group && method == 0);
  edtWidthXY_->setEnabled(group && method == 1);
}

void TfrmWebCreation::EnablePictures(ButtonSet& set, bool enabled) {
  for (QLineEdit* edit : set.pictures) SetFieldEnabled(edit, enabled);
}

void TfrmWebCreation::ShowProfile(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  const TXMLWebProfileType& profile = entries_[index];
  if (profile.IsNull()) return;
  const TXMLGeneralOptionsType general = profile.GeneralOptions();
  const TXMLNavigationType navigation = profile.Navigation();

  edtProfileName_->setText(Q(profile.Name()));
  edtPageTitle_->setText(Q(general.PageTitle().Value()));
  edtLinkToTopPage_->setText(Q(navigation.LinkToTopPage().Value()));
  edtCssUrl_->setText(Q(general.ColorScheme().CustomPath()));
  Choose(RadioGalleryKind_, static_cast<int>(general.GalleryKind().Kind()));
  (general.ColorScheme().Value() != 0 ? RadioCustomCSS_ : RadioDefaultCSS_)->setChecked(true);
  SetFieldEnabled(edtCssUrl_, RadioCustomCSS_->isChecked() && grpColorScheme_->isEnabled());
  chkCreateZip_->setChecked(general.CreateZip().Value());
  chkCreateSlideShow_->setChecked(general.CreateSlideShow().Value());

  for (int i = 0; i < NavigationCount; ++i) {
    const TXMLButtonTextType element = NavigationElements[i](navigation);
    navigationTexts_[i]->setText(Q(element.Value()));
    navigationAlts_[i]->setText(Q(element.Alt()));
  }
  const std::pair<ButtonSet*, TXMLButtonSetType> sets[] = {{&small_, profile.SmallButtons()},
                                                           {&large_, profile.LargeButtons()}};
  for (const auto& [set, element] : sets) {
    set->useDefault->setChecked(element.UseDefaultButtons().Value());
    for (int i = 0; i < ButtonPictureCount; ++i)
      set->pictures[i]->setText(Q(PictureElements[i](element).Value()));
  }

  const TXMLImageOptionsType image = profile.ImageOptions();
  chkReshrink_->setChecked(image.Reshrink().Value());
  grpReshrinkMethod_->setEnabled(chkReshrink_->isChecked() && chkReshrink_->isEnabled());
  Choose(RadioReshrinkMethod_, std::clamp(image.ReshrinkMethod().Value(), 0, 1));
  edtPercentage_->SetValue(image.Percentage().Value());
  ApplyNumberRule();
  edtWidthXY_->SetValue(image.WidthXY().Value());
  cmbReshrinkFilter_->setCurrentIndex(
      std::clamp(image.ReShrinkFilter().Value(), 0, ResampleFilterCount - 1));
  chkConvert_->setChecked(image.Convert().Value());
  Choose(RadioConvertFormat_,
         std::clamp(image.ConvertFormat().Value(), 0, GalleryConvertFormatCount - 1));
  chkKeepLocation_->setChecked(image.KeepLocation().Value());

  const TXMLHeaderFooterType headerFooter = profile.HeaderFooter();
  chkHeaderFooter_->setChecked(headerFooter.Enabled().Value());
  for (auto [memo, text] : {std::pair{memCustomHeader_, headerFooter.CustomHeader().Value()},
                            std::pair{memCustomFooter_, headerFooter.CustomFooter().Value()}}) {
    memo->clear();
    memo->setPlainText(Q(text).replace("\r\n", "\n"));
    SetFieldEnabled(memo, chkHeaderFooter_->isEnabled());
  }
}

void TfrmWebCreation::StoreProfile(TXMLWebProfileType profile) {
  if (profile.IsNull()) return;
  TXMLGeneralOptionsType general = profile.GeneralOptions();
  TXMLNavigationType navigation = profile.Navigation();
  profile.SetName(S(edtProfileName_->text()));
  general.PageTitle().SetValue(S(edtPageTitle_->text()));
  navigation.LinkToTopPage().SetValue(S(edtLinkToTopPage_->text()));
  general.ColorScheme().SetCustomPath(S(edtCssUrl_->text()));
  general.GalleryKind().SetValue(TXMLGalleryKindType::Clamped(RadioGalleryKind_->checkedId()));
  general.ColorScheme().SetValue(RadioDefaultCSS_->isChecked() ? 0 : 1);
  general.CreateZip().SetValue(chkCreateZip_->isChecked());
  general.CreateSlideShow().SetValue(chkCreateSlideShow_->isChecked());

  for (int i = 0; i < NavigationCount; ++i) {
    TXMLButtonTextType element = NavigationElements[i](navigation);
    element.SetValue(S(navigationTexts_[i]->text()));
    element.SetAlt(S(navigationAlts_[i]->text()));
  }
  const std::pair<ButtonSet*, TXMLButtonSetType> sets[] = {{&small_, profile.SmallButtons()},
                                                           {&large_, profile.LargeButtons()}};
  for (const auto& [set, element] : sets) {
    element.UseDefaultButtons().SetValue(set->useDefault->isChecked());
    for (int i = 0; i < ButtonPictureCount; ++i)
      PictureElements[i](element).SetValue(S(set->pictures[i]->text()));
  }

  TXMLImageOptionsType image = profile.ImageOptions();
  image.Reshrink().SetValue(chkReshrink_->isChecked());
  image.ReshrinkMethod().SetValue(std::clamp(RadioReshrinkMethod_->checkedId(), 0, 1));
  image.Percentage().SetValue(edtPercentage_->ValueAsInteger());
  image.WidthXY().SetValue(edtWidthXY_->ValueAsInteger());
  image.ReShrinkFilter().SetValue(
      std::clamp(cmbReshrinkFilter_->currentIndex(), 0, ResampleFilterCount - 1));
  image.Convert().SetValue(chkConvert_->isChecked());
  image.ConvertFormat().SetValue(
      std::clamp(RadioConvertFormat_->checkedId(), 0, GalleryConvertFormatCount - 1));
  image.KeepLocation().SetValue(chkKeepLocation_->isChecked());

  TXMLHeaderFooterType headerFooter = profile.HeaderFooter();
  headerFooter.Enabled().SetValue(chkHeaderFooter_->isChecked());
  // The pages keep the CR LF line breaks the file has always held.
  headerFooter.CustomHeader().SetValue(S(memCustomHeader_->toPlainText().replace("\n", "\r\n")));
  headerFooter.CustomFooter().SetValue(S(memCustomFooter_->toPlainText().replace("\n", "\r\n")));
}

void TfrmWebCreation::EnterState(bool on) {
  for (QWidget* w : browseGroup_) w->setEnabled(!on);
  for (QWidget* w : editGroup_) w->setEnabled(on);
  for (QLineEdit* edit : small_.pictures) edit->setEnabled(on);
  for (QLineEdit* edit : large_.pictures) edit->setEnabled(on);
  edtCssUrl_->setEnabled(on);
  for (QLineEdit* edit : SingleLineEdits()) SetFieldEnabled(edit, edit->isEnabled());
  if (on) {
    grpReshrinkMethod_->setEnabled(chkReshrink_->isChecked());
    ApplyNumberRule();
    grpConvertFormat_->setEnabled(chkConvert_->isChecked());
    EnablePictures(small_, !small_.useDefault->isChecked());
    EnablePictures(large_, !large_.useDefault->isChecked());
    SetFieldEnabled(edtCssUrl_, RadioCustomCSS_->isChecked());
  } else {
    grpReshrinkMethod_->setEnabled(false);
    grpConvertFormat_->setEnabled(false);
    ApplyNumberRule();
  }
  const bool memos = on && chkHeaderFooter_->isChecked();
  SetFieldEnabled(memCustomHeader_, memos);
  SetFieldEnabled(memCustomFooter_, memos);
}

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
  StoreProfile(entries_[index]);
  changed_ = true;
}

void TfrmWebCreation::CommitNew() {
  TXMLWebProfileType added = root_.Add();
  StoreProfile(added);
  entries_.push_back(added);
  changed_ = true;
}

void TfrmWebCreation::RemoveProfile(int index) {
  root_.Remove(entries_[index]);
  entries_.erase(entries_.begin() + index);
  changed_ = true;
}

int TfrmWebCreation::exec() {
  if (root_.IsNull()) return QDialog::Rejected;
  return QDialog::exec();
}

void TfrmWebCreation::reject() {
  if (editor_->MayReject()) QDialog::reject();
}

void TfrmWebCreation::done(int result) {
  if (result == QDialog::Accepted && !root_.IsNull()) {
    int code = 0;
    if (!SaveWebProfiles(root_, &code)) {
      // Every change of this visit would be lost: say why and let the user retry or cancel.
      ShowError(
          FormatUiText(texts::WebSaveFailed, WebProfilesFileName().c_str(), std::strerror(code)));
      return;
    }
  }
  QDialog::done(result);
}

}  // namespace kivra
