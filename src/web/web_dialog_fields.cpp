// SPDX-License-Identifier: GPL-3.0-or-later
// Which profile value each control of the web creation dialog shows and stores.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "core/resample_filters.h"
#include "web/web_dialog.h"
#include "web/web_gallery_thread.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {

namespace {

using Profile = TXMLWebProfileType;

using NavigationAccessor = TXMLButtonTextType (*)(const TXMLNavigationType&);
// Navigation slot i reads its button text through entry i. The order here must match
// NavigationNames and the order in which BuildNavigationPage fills navigationTexts_ and
// navigationAlts_, because AddNavigation pairs the edits at index i with entry i. The lambdas
// capture nothing, so they convert to plain function pointers, and that lets the table be
// constexpr.
constexpr NavigationAccessor NavigationElements[TfrmWebCreation::NavigationCount] = {
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonTopPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonFirstPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonPrevPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonNextPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonLastPageText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.SlideShowText(); },
    [](const TXMLNavigationType& n) -> TXMLButtonTextType { return n.ButtonZipFileText(); },
};

using PictureAccessor = TXMLTextValueType (*)(const TXMLButtonSetType&);
// Picture i of a button set is read through entry i. This order must match PictureNames and
// set.pictures as BuildButtonsPage fills them, so that the edit named with "Top" shows ButtonTop.
constexpr PictureAccessor PictureElements[TfrmWebCreation::ButtonPictureCount] = {
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonTop(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonFirst(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonPrev(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonNext(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonLast(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonSlide(); },
    [](const TXMLButtonSetType& s) -> TXMLTextValueType { return s.ButtonZip(); },
};

using ButtonSetAccessor = TXMLButtonSetType (*)(const Profile&);
// SmallSet and LargeSet pick the button set that one page's controls show. ProfileFields pairs
// SmallSet with small_ and LargeSet with large_.
constexpr ButtonSetAccessor SmallSet = [](const Profile& p) -> TXMLButtonSetType {
  return p.SmallButtons();
};
constexpr ButtonSetAccessor LargeSet = [](const Profile& p) -> TXMLButtonSetType {
  return p.LargeButtons();
};

// Any scheme but the default is a custom style sheet, as the job reads it.
int SchemeChoice(int value) { return value != 0 ? 1 : 0; }
// The reshrink method radios have ids 0 and 1 only. A stored 5 shows as id 1, and a stored -2
// shows as id 0.
int MethodChoice(int value) { return std::clamp(value, 0, 1); }
// The combo is filled from ResampleFilterNames in order, so an item index is a filter index. A
// stored value past the end shows the last filter.
int FilterChoice(int value) { return std::clamp(value, 0, ResampleFilterCount - 1); }
// This keeps a stored value inside the format radios' ids, 0 to GalleryConvertFormatCount - 1.
int FormatChoice(int value) { return std::clamp(value, 0, GalleryConvertFormatCount - 1); }

// Each navigation slot adds two fields in a row: its text, bound only through a reader, and its
// tooltip, bound with a reader and a writer of Alt. The slot index i is captured by value, so each
// lambda keeps its own slot after the caller's loop moves on.
void AddNavigation(TWebProfileFields& fields, QObject* text, QObject* alt, int i) {
  fields.push_back(ValueField(text, TFieldKind::Text, [i](const Profile& p) {
    return NavigationElements[i](p.Navigation());
  }));
  fields.push_back(TextField(
      alt, [i](const Profile& p) { return NavigationElements[i](p.Navigation()).Alt(); },
      [i](Profile& p, const std::string& v) { NavigationElements[i](p.Navigation()).SetAlt(v); }));
}

}  // namespace

// This builds the bindings in a fixed sequence: the general page, one text/alt pair per navigation
// slot, then the small set and the large set (each its useDefault check followed by its pictures),
// and last the image and heading options. ShowProfile hands this list, as fields_, to ShowFields.
TWebProfileFields TfrmWebCreation::ProfileFields() {
  using General = TXMLGeneralOptionsType;
  using Image = TXMLImageOptionsType;
  using Header = TXMLHeaderFooterType;
  // These short names keep each binding on a line or two. The kind tells how the value is put on
  // its control.
  constexpr auto Text = TFieldKind::Text, Check = TFieldKind::Check, Choice = TFieldKind::Choice;
  // A choice field with a fourth argument maps the stored number to a radio id. For example, a
  // stored color scheme of 3 goes through SchemeChoice to 1, which checks the custom style sheet
  // radio.
  TWebProfileFields fields = {
      TextField(
          edtProfileName_, [](const Profile& p) { return p.Name(); },
          [](Profile& p, const std::string& v) { p.SetName(v); }),
      ValueField(edtPageTitle_, Text, ChildOf(&Profile::GeneralOptions, &General::PageTitle)),
      ValueField(edtLinkToTopPage_, Text,
                 ChildOf(&Profile::Navigation, &TXMLNavigationType::LinkToTopPage)),
      TextField(
          edtCssUrl_,
          [](const Profile& p) { return p.GeneralOptions().ColorScheme().CustomPath(); },
          [](Profile& p, const std::string& v) {
            p.GeneralOptions().ColorScheme().SetCustomPath(v);
          }),
      ValueField(RadioGalleryKind_, Choice,
                 ChildOf(&Profile::GeneralOptions, &General::GalleryKind),
                 &TXMLGalleryKindType::Clamped),
      ValueField(RadioColorScheme_, Choice,
                 ChildOf(&Profile::GeneralOptions, &General::ColorScheme), SchemeChoice),
      ValueField(chkCreateZip_, Check, ChildOf(&Profile::GeneralOptions, &General::CreateZip)),
      ValueField(chkCreateSlideShow_, Check,
                 ChildOf(&Profile::GeneralOptions, &General::CreateSlideShow)),
  };
  // This adds 2 × NavigationCount fields, in slot order.
  for (int i = 0; i < NavigationCount; ++i)
    AddNavigation(fields, navigationTexts_[i], navigationAlts_[i], i);
  // An init-capture copies element into each lambda, since a structured binding cannot be captured
  // directly before C++20.
  for (const auto& [set, element] : {std::pair{&small_, SmallSet}, std::pair{&large_, LargeSet}}) {
    // The check shows the set's UseDefaultButtons value and is given only a reader.
    fields.push_back(ValueField(set->useDefault, Check, [element = element](const Profile& p) {
      return element(p).UseDefaultButtons();
    }));
    // Each set adds ButtonPictureCount text fields, bound to the same profile set that its
    // useDefault check reads.
    for (int i = 0; i < ButtonPictureCount; ++i)
      fields.push_back(ValueField(set->pictures[i], Text, [element = element, i](const Profile& p) {
        return PictureElements[i](element(p));
      }));
  }
  // These are appended after both button sets, so the image and heading options come last in the
  // list.
  const TWebProfileFields rest = {
      ValueField(chkReshrink_, Check, ChildOf(&Profile::ImageOptions, &Image::Reshrink)),
      ValueField(RadioReshrinkMethod_, Choice,
                 ChildOf(&Profile::ImageOptions, &Image::ReshrinkMethod), MethodChoice),
      ValueField(edtPercentage_, TFieldKind::Number,
                 ChildOf(&Profile::ImageOptions, &Image::Percentage)),
      ValueField(edtWidthXY_, TFieldKind::Number, ChildOf(&Profile::ImageOptions, &Image::WidthXY)),
      ValueField(cmbReshrinkFilter_, TFieldKind::List,
                 ChildOf(&Profile::ImageOptions, &Image::ReShrinkFilter), FilterChoice),
      ValueField(chkConvert_, Check, ChildOf(&Profile::ImageOptions, &Image::Convert)),
      ValueField(RadioConvertFormat_, Choice,
                 ChildOf(&Profile::ImageOptions, &Image::ConvertFormat), FormatChoice),
      ValueField(chkKeepLocation_, Check, ChildOf(&Profile::ImageOptions, &Image::KeepLocation)),
      ValueField(chkHeaderFooter_, Check, ChildOf(&Profile::HeaderFooter, &Header::Enabled)),
      ValueField(memCustomHeader_, TFieldKind::Lines,
                 ChildOf(&Profile::HeaderFooter, &Header::CustomHeader)),
      ValueField(memCustomFooter_, TFieldKind::Lines,
                 ChildOf(&Profile::HeaderFooter, &Header::CustomFooter)),
  };
  fields.insert(fields.end(), rest.begin(), rest.end());
  return fields;
}

// An index of -1 (nothing selected), an index past the end, or a null entry leaves the controls as
// they are. Enabling runs after ShowFields because it reads the check and radio states that were
// just shown.
void TfrmWebCreation::ShowProfile(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size()) || entries_[index].IsNull()) return;
  ShowFields(fields_, entries_[index]);
  EnableByShownValues();
}

}  // namespace kivra
