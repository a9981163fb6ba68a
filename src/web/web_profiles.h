// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web profiles file: typed views over the elements of an in-memory
// web_profiles.xml document. Reading a value reads the element's attribute,
// setting one writes it at once; nothing reaches the disk until
// SaveWebProfiles. Getting an element or attribute that is missing creates it,
// empty, so that a later save writes the complete profile.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace kivra {

// Common ground of every view: the element it stands for and the document
// that owns it (kept alive by every view, so a job may outlive its dialog).
class TXMLWebNode {
 public:
  TXMLWebNode() = default;
  TXMLWebNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
      : document_(std::move(document)), node_(node) {}

  bool IsNull() const { return !node_; }
  pugi::xml_node Node() const { return node_; }
  bool operator==(const TXMLWebNode& other) const { return node_ == other.node_; }

 protected:
  // The child element of that name, created at the end when missing.
  template <class View>
  View ChildView(const char* name) const {
    return View(document_, ChildElement(name));
  }
  pugi::xml_node ChildElement(const char* name) const;
  pugi::xml_attribute Attribute(const char* name) const;

  std::string GetText(const char* attribute) const;
  void SetText(const char* attribute, const std::string& value);
  int GetInteger(const char* attribute) const;
  void SetInteger(const char* attribute, int value);
  bool GetFlag(const char* attribute) const;
  void SetFlag(const char* attribute, bool value);

  std::shared_ptr<pugi::xml_document> document_;
  pugi::xml_node node_;
};

// Leaf shapes: the attribute "value" as text, integer or flag, and text with "alt".
class TXMLTextValueType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  std::string Value() const { return GetText("value"); }
  void SetValue(const std::string& value) { SetText("value", value); }
};

class TXMLIntegerValueType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  int Value() const { return GetInteger("value"); }
  void SetValue(int value) { SetInteger("value", value); }
};

class TXMLFlagValueType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  bool Value() const { return GetFlag("value"); }
  void SetValue(bool value) { SetFlag("value", value); }
};

// A button's caption ("value") and its tooltip ("alt").
class TXMLButtonTextType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
  std::string Alt() const { return GetText("alt"); }
  void SetAlt(const std::string& value) { SetText("alt", value); }
};

// GeneralOptions leaves.
class TXMLPageTitleType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
// Gallery kinds of the profile.
enum class GalleryKind : int { Simple = 0, Album = 1, Modern = 2 };

class TXMLGalleryKindType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
  // The stored number clamped to the kinds there are, as the dialog shows
  // it and the job makes it.
  GalleryKind Kind() const;
  static int Clamped(int value);
};
class TXMLColorSchemeType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
  std::string CustomPath() const { return GetText("CustomPath"); }
  void SetCustomPath(const std::string& value) { SetText("CustomPath", value); }
};
class TXMLCreateSlideShowType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};
class TXMLCreateZipType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};

// Navigation leaves.
class TXMLLinkToTopPageType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonTopPageTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};
class TXMLButtonFirstPageTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};
class TXMLButtonPrevPageTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};
class TXMLButtonNextPageTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};
class TXMLButtonLastPageTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};
class TXMLSlideShowTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};
class TXMLButtonZipFileTextType : public TXMLButtonTextType {
 public:
  using TXMLButtonTextType::TXMLButtonTextType;
};

// Button set leaves (the same for the large and the small set).
class TXMLUseDefaultButtonsType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};
class TXMLButtonTopType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonFirstType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonPrevType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonNextType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonSlideType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonZipType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLButtonLastType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};

// ImageOptions leaves.
class TXMLReshrinkType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};
class TXMLReshrinkMethodType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
};
class TXMLPercentageType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
};
class TXMLReShrinkFilterType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
};
class TXMLWidthXYType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
};
class TXMLConvertType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};
class TXMLConvertFormatType : public TXMLIntegerValueType {
 public:
  using TXMLIntegerValueType::TXMLIntegerValueType;
};
// Leave the camera's GPS position in the published pictures. Files written
// before it existed lack it, and read false: the position stays out.
class TXMLKeepLocationType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};

// HeaderFooter leaves.
class TXMLEnabledType : public TXMLFlagValueType {
 public:
  using TXMLFlagValueType::TXMLFlagValueType;
};
class TXMLCustomHeaderType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};
class TXMLCustomFooterType : public TXMLTextValueType {
 public:
  using TXMLTextValueType::TXMLTextValueType;
};

// Groups.
class TXMLGeneralOptionsType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  TXMLPageTitleType PageTitle() const { return ChildView<TXMLPageTitleType>("PageTitle"); }
  TXMLGalleryKindType GalleryKind() const { return ChildView<TXMLGalleryKindType>("GalleryKind"); }
  TXMLColorSchemeType ColorScheme() const { return ChildView<TXMLColorSchemeType>("ColorScheme"); }
  TXMLCreateSlideShowType CreateSlideShow() const {
    return ChildView<TXMLCreateSlideShowType>("CreateSlideShow");
  }
  TXMLCreateZipType CreateZip() const { return ChildView<TXMLCreateZipType>("CreateZip"); }
};

class TXMLNavigationType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  TXMLLinkToTopPageType LinkToTopPage() const {
    return ChildView<TXMLLinkToTopPageType>("LinkToTopPage");
  }
  TXMLButtonTopPageTextType ButtonTopPageText() const {
    return ChildView<TXMLButtonTopPageTextType>("ButtonTopPageText");
  }
  TXMLButtonFirstPageTextType ButtonFirstPageText() const {
    return ChildView<TXMLButtonFirstPageTextType>("ButtonFirstPageText");
  }
  TXMLButtonPrevPageTextType ButtonPrevPageText() const {
    return ChildView<TXMLButtonPrevPageTextType>("ButtonPrevPageText");
  }
  TXMLButtonNextPageTextType ButtonNextPageText() const {
    return ChildView<TXMLButtonNextPageTextType>("ButtonNextPageText");
  }
  TXMLButtonLastPageTextType ButtonLastPageText() const {
    return ChildView<TXMLButtonLastPageTextType>("ButtonLastPageText");
  }
  TXMLSlideShowTextType SlideShowText() const {
    return ChildView<TXMLSlideShowTextType>("SlideShowText");
  }
  TXMLButtonZipFileTextType ButtonZipFileText() const {
    return ChildView<TXMLButtonZipFileTextType>("ButtonZipFileText");
  }
};

// The eight children shared by LargeButtons and SmallButtons.
class TXMLButtonSetType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  TXMLUseDefaultButtonsType UseDefaultButtons() const {
    return ChildView<TXMLUseDefaultButtonsType>("UseDefaultButtons");
  }
  TXMLButtonTopType ButtonTop() const { return ChildView<TXMLButtonTopType>("ButtonTop"); }
  TXMLButtonFirstType ButtonFirst() const { return ChildView<TXMLButtonFirstType>("ButtonFirst"); }
  TXMLButtonPrevType ButtonPrev() const { return ChildView<TXMLButtonPrevType>("ButtonPrev"); }
  TXMLButtonNextType ButtonNext() const { return ChildView<TXMLButtonNextType>("ButtonNext"); }
  TXMLButtonSlideType ButtonSlide() const { return ChildView<TXMLButtonSlideType>("ButtonSlide"); }
  TXMLButtonZipType ButtonZip() const { return ChildView<TXMLButtonZipType>("ButtonZip"); }
  TXMLButtonLastType ButtonLast() const { return ChildView<TXMLButtonLastType>("ButtonLast"); }
};
class TXMLLargeButtonsType : public TXMLButtonSetType {
 public:
  using TXMLButtonSetType::TXMLButtonSetType;
};
class TXMLSmallButtonsType : public TXMLButtonSetType {
 public:
  using TXMLButtonSetType::TXMLButtonSetType;
};

class TXMLImageOptionsType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  TXMLReshrinkType Reshrink() const { return ChildView<TXMLReshrinkType>("Reshrink"); }
  TXMLReshrinkMethodType ReshrinkMethod() const {
    return ChildView<TXMLReshrinkMethodType>("ReshrinkMethod");
  }
  TXMLPercentageType Percentage() const { return ChildView<TXMLPercentageType>("Percentage"); }
  TXMLReShrinkFilterType ReShrinkFilter() const {
    return ChildView<TXMLReShrinkFilterType>("ReShrinkFilter");
  }
  TXMLWidthXYType WidthXY() const { return ChildView<TXMLWidthXYType>("WidthXY"); }
  TXMLConvertType Convert() const { return ChildView<TXMLConvertType>("Convert"); }
  TXMLConvertFormatType ConvertFormat() const {
    return ChildView<TXMLConvertFormatType>("ConvertFormat");
  }
  TXMLKeepLocationType KeepLocation() const {
    return ChildView<TXMLKeepLocationType>("KeepLocation");
  }
};

class TXMLHeaderFooterType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  TXMLEnabledType Enabled() const { return ChildView<TXMLEnabledType>("Enabled"); }
  TXMLCustomHeaderType CustomHeader() const {
    return ChildView<TXMLCustomHeaderType>("CustomHeader");
  }
  TXMLCustomFooterType CustomFooter() const {
    return ChildView<TXMLCustomFooterType>("CustomFooter");
  }
};

// One WebProfile element.
class TXMLWebProfileType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  std::string Name() const { return GetText("name"); }
  void SetName(const std::string& value) { SetText("name", value); }

  TXMLGeneralOptionsType GeneralOptions() const {
    return ChildView<TXMLGeneralOptionsType>("GeneralOptions");
  }
  TXMLNavigationType Navigation() const { return ChildView<TXMLNavigationType>("Navigation"); }
  TXMLLargeButtonsType LargeButtons() const {
    return ChildView<TXMLLargeButtonsType>("LargeButtons");
  }
  TXMLSmallButtonsType SmallButtons() const {
    return ChildView<TXMLSmallButtonsType>("SmallButtons");
  }
  TXMLImageOptionsType ImageOptions() const {
    return ChildView<TXMLImageOptionsType>("ImageOptions");
  }
  TXMLHeaderFooterType HeaderFooter() const {
    return ChildView<TXMLHeaderFooterType>("HeaderFooter");
  }

  // The profile in a document of its own. Reading a view may add to its
  // document, so a thread beside the one that reads this view reads a copy.
  TXMLWebProfileType PrivateCopy() const;
};

// The document element WebProfiles: its WebProfile elements in file order.
class TXMLWebProfilesType : public TXMLWebNode {
 public:
  using TXMLWebNode::TXMLWebNode;
  int Count() const;
  // 0-based, file order; a null view when out of range.
  TXMLWebProfileType Profile(int index) const;
  // Appends an empty WebProfile after the last one.
  TXMLWebProfileType Add();
  void Remove(const TXMLWebProfileType& profile);
  // The first profile of that name, else a null view.
  TXMLWebProfileType FindByName(const std::string& name) const;
  pugi::xml_document& Document() const { return *document_; }
};

// AppDataFolder()/web_profiles.xml
std::string WebProfilesFileName();

// Makes sure the file exists, then loads it. Throws std::runtime_error with the
// parser's message when the file cannot be read; the file is left as it is.
TXMLWebProfilesType OpenWebProfiles();
// Writes the built-in "Default" profile when the file does not exist.
void CreateDefaultWebProfiles();
// Adds the built-in "Default" profile, walking the elements in file order.
void AddDefaultWebProfile(TXMLWebProfilesType& root);
// Throws std::runtime_error with the parser's message.
TXMLWebProfilesType LoadWebProfiles(const std::string& fileName);
// An empty document with the declaration version "1.0" and the root element.
TXMLWebProfilesType NewWebProfiles();
// Writes the document to WebProfilesFileName(); false when the file could not
// be replaced (the old file then stays as it was). errorCode, when given,
// receives the errno value of a failed write.
bool SaveWebProfiles(TXMLWebProfilesType& root, int* errorCode = nullptr);
bool SaveWebProfilesTo(TXMLWebProfilesType& root, const std::string& fileName,
                       int* errorCode = nullptr);

}  // namespace kivra
