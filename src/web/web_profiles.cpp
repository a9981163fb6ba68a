// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_profiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/atomic_file.h"
#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "core/xml_layout.h"
#include "texts/web_texts.h"
#include "web/gallery_pictures.h"

namespace kivra {

namespace {

constexpr const char* RootElement = "WebProfiles";
constexpr const char* ProfileElement = "WebProfile";
// Profiles, their groups and the settings in them; what the user keeps
// inside a setting (text, comments) is written back as it came.
constexpr int LayoutLevels = 3;

// Compares byte by byte after tolower, casting to unsigned char so bytes above 127 do not pass
// negative values. It matches only when both strings end together: "TRUE" matches "true", "trues"
// does not.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

// Gives the existing declaration, or prepends a new one so that it stays ahead of the root
// element.
pugi::xml_node DeclarationOf(pugi::xml_document& document) {
  for (pugi::xml_node node : document.children())
    if (node.type() == pugi::node_declaration) return node;
  pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  return declaration;
}

void SetDeclarationAttribute(pugi::xml_node declaration, const char* name, const char* value) {
  pugi::xml_attribute attribute = declaration.attribute(name);
  if (!attribute) attribute = declaration.append_attribute(name);
  attribute = value;
}

// One element per line, two blanks per level, CR LF; UTF-8 without a byte-order mark.
std::string FormatDocument(const pugi::xml_document& document) {
  // Each LF gets a CR in front of it. For example, "<a/>\n<b/>\n" becomes "<a/>\r\n<b/>\r\n".
  const std::string text =
      SaveLayoutIndented(document, LayoutLevels, "  ", pugi::format_indent, pugi::encoding_utf8);
  // Line breaks inside values are written as character references, so a raw
  // line feed is one of the serializer's own or one in the user's own text
  // or comments, where CR LF reads back as it was.
  std::string result;
  // A sixteenth more is room for the added CRs without regrowing, assuming lines of about sixteen
  // characters or more.
  result.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace

// Copies the handle so that a const reader can append. A child is added only when this node
// exists; on a null node the result is a null child.
pugi::xml_node TXMLWebNode::ChildElement(const char* name) const {
  pugi::xml_node node = node_;  // a handle: reading creates what is missing
  pugi::xml_node child = node.child(name);
  if (!child && node) child = node.append_child(name);
  return child;
}

// Same pattern as ChildElement: a missing attribute is added on first read, so reading a profile
// can change the document that is saved later.
pugi::xml_attribute TXMLWebNode::Attribute(const char* name) const {
  pugi::xml_node node = node_;
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute && node) attribute = node.append_attribute(name);
  return attribute;
}

std::string TXMLWebNode::GetText(const char* attribute) const {
  return Attribute(attribute).value();
}

void TXMLWebNode::SetText(const char* attribute, const std::string& value) {
  Attribute(attribute).set_value(value.c_str());
}

int TXMLWebNode::GetInteger(const char* attribute) const {
  // A missing or non-numeric value reads as 0.
  return static_cast<int>(std::strtol(Attribute(attribute).value(), nullptr, 10));
}

void TXMLWebNode::SetInteger(const char* attribute, int value) {
  Attribute(attribute).set_value(std::to_string(value).c_str());
}

// Only "true", in any letter case, reads as true. "1", "yes" and any other text read as false.
bool TXMLWebNode::GetFlag(const char* attribute) const {
  return EqualsIgnoringCase(Attribute(attribute).value(), "true");
}

void TXMLWebNode::SetFlag(const char* attribute, bool value) {
  Attribute(attribute).set_value(value ? "true" : "false");
}

// Out-of-range stored kinds fall back to the nearest end of Simple..Modern, so a value of -1 reads
// as Simple.
int TXMLGalleryKindType::Clamped(int value) {
  return std::clamp(value, static_cast<int>(GalleryKind::Simple),
                    static_cast<int>(GalleryKind::Modern));
}

GalleryKind TXMLGalleryKindType::Kind() const { return static_cast<GalleryKind>(Clamped(Value())); }

// Counts only WebProfile children; other elements under the root are skipped, and Profile indexes
// the same sequence.
int TXMLWebProfilesType::Count() const {
  int count = 0;
  for ([[maybe_unused]] pugi::xml_node node : node_.children(ProfileElement)) ++count;
  return count;
}

// Walks the WebProfile children, counting index down. A negative index or one past the last
// profile gives an empty handle.
TXMLWebProfileType TXMLWebProfilesType::Profile(int index) const {
  if (index < 0) return {};
  for (pugi::xml_node node : node_.children(ProfileElement))
    if (index-- == 0) return TXMLWebProfileType(document_, node);
  return {};
}

TXMLWebProfileType TXMLWebProfilesType::Add() {
  return TXMLWebProfileType(document_, node_.append_child(ProfileElement));
}

// Removes the node only when it is a direct child of this root. A profile from another document,
// such as a PrivateCopy, is left alone.
void TXMLWebProfilesType::Remove(const TXMLWebProfileType& profile) {
  if (profile.Node().parent() == node_) RemoveNode(profile.Node());
}

// Takes the first profile in document order whose name matches exactly, with case counted. When
// none matches, the result is an empty handle.
TXMLWebProfileType TXMLWebProfilesType::FindByName(const std::string& name) const {
  for (pugi::xml_node node : node_.children(ProfileElement))
    if (name == node.attribute("name").value()) return TXMLWebProfileType(document_, node);
  return {};
}

std::string WebProfilesFileName() {
  return AddTrailingBackslash(AppDataFolder()) + texts::WebProfilesFile;
}

namespace {

TXMLWebProfilesType DefaultWebProfiles() {
  TXMLWebProfilesType root = NewWebProfiles();
  AddDefaultWebProfile(root);
  return root;
}

// When the check itself fails, the file counts as present. CreateDefaultWebProfiles then writes
// nothing, and OpenWebProfiles tries to load the file.
bool WebProfilesFileExists() {
  std::error_code error;
  return std::filesystem::exists(WebProfilesFileName(), error) || error;
}

}  // namespace

// Writing the defaults first means that a missing file is normally created. The defaults held only
// in memory serve when that write failed. LoadWebProfiles may throw std::runtime_error.
TXMLWebProfilesType OpenWebProfiles() {
  CreateDefaultWebProfiles();
  // Not there even now: the folder cannot take it, and a job still runs.
  if (!WebProfilesFileExists()) return DefaultWebProfiles();
  return LoadWebProfiles(WebProfilesFileName());
}

void CreateDefaultWebProfiles() {
  if (WebProfilesFileExists()) return;
  TXMLWebProfilesType root = DefaultWebProfiles();
  int errorCode = 0;
  // A failed save is reported rather than thrown, and the caller goes on as if the file were
  // missing.
  if (!SaveWebProfiles(root, &errorCode))
    ReportBuiltInProfilesUsed(WebProfilesFileName(), errorCode);
}

void AddDefaultWebProfile(TXMLWebProfilesType& root) {
  TXMLWebProfileType profile = root.Add();
  profile.SetName(texts::DefaultWebProfileName);

  TXMLGeneralOptionsType general = profile.GeneralOptions();
  general.PageTitle().SetValue("");
  general.GalleryKind().SetValue(0);
  general.ColorScheme().SetValue(0);
  general.CreateSlideShow().SetValue(true);
  general.CreateZip().SetValue(true);

  TXMLNavigationType navigation = profile.Navigation();
  navigation.LinkToTopPage().SetValue("");
  auto setButtonText = [](TXMLButtonTextType text, const char* value, const char* alt) {
    text.SetValue(value);
    text.SetAlt(alt);
  };
  setButtonText(navigation.ButtonTopPageText(), texts::TopPageText, texts::TopPageAlt);
  setButtonText(navigation.ButtonFirstPageText(), texts::FirstPageText, texts::FirstPageAlt);
  setButtonText(navigation.ButtonPrevPageText(), texts::PrevPageText, texts::PrevPageAlt);
  setButtonText(navigation.ButtonNextPageText(), texts::NextPageText, texts::NextPageAlt);
  setButtonText(navigation.ButtonLastPageText(), texts::LastPageText, texts::LastPageAlt);
  setButtonText(navigation.SlideShowText(), texts::SlideShowText, texts::SlideShowAlt);
  setButtonText(navigation.ButtonZipFileText(), texts::ZipFileText, texts::ZipFileAlt);

  profile.LargeButtons().UseDefaultButtons().SetValue(true);
  profile.SmallButtons().UseDefaultButtons().SetValue(true);

  TXMLImageOptionsType image = profile.ImageOptions();
  image.Reshrink().SetValue(false);
  // By the enums in the gallery header, ReshrinkMethod 1 is ByLongestSide and ConvertFormat 0 is
  // Jpeg.
  image.ReshrinkMethod().SetValue(1);
  image.Percentage().SetValue(DefaultGalleryPercent);
  image.ReShrinkFilter().SetValue(2);
  image.WidthXY().SetValue(DefaultLongestSide);
  image.Convert().SetValue(true);
  image.ConvertFormat().SetValue(0);

  TXMLHeaderFooterType headerFooter = profile.HeaderFooter();
  headerFooter.Enabled().SetValue(true);
  // CR LF here follows the profile's rule for multi-line text, which the dialog's Lines fields
  // turn into LF and back.
  headerFooter.CustomHeader().SetValue("<table>\r\n</table>");
  headerFooter.CustomFooter().SetValue("<table>\r\n</table>");
}

TXMLWebProfilesType LoadWebProfiles(const std::string& fileName) {
  auto document = std::make_shared<pugi::xml_document>();
  // Declaration, comments and processing instructions are kept in the tree so that a later save
  // writes them back. A parse failure throws with the library's description and the byte offset.
  pugi::xml_parse_result result =
      document->load_file(fileName.c_str(), pugi::parse_default | pugi::parse_declaration |
                                                pugi::parse_comments | pugi::parse_pi);
  if (!result)
    throw std::runtime_error(FormatUiText(texts::WebProfilesParseError, fileName.c_str(),
                                          result.description(),
                                          static_cast<long long>(result.offset)));
  pugi::xml_node root = document->document_element();
  // A well-formed file with any other root element is refused with std::runtime_error.
  if (std::string(root.name()) != RootElement)
    throw std::runtime_error(
        FormatUiText(texts::WebProfilesRootError, fileName.c_str(), RootElement));
  return TXMLWebProfilesType(document, root);
}

TXMLWebProfilesType NewWebProfiles() {
  auto document = std::make_shared<pugi::xml_document>();
  // The declaration goes in before the root is appended, so a new file starts with it.
  DeclarationOf(*document);
  pugi::xml_node root = document->append_child(RootElement);
  return TXMLWebProfilesType(document, root);
}

bool SaveWebProfiles(TXMLWebProfilesType& root, int* errorCode) {
  return SaveWebProfilesTo(root, WebProfilesFileName(), errorCode);
}

// This changes the caller's own document: the encoding attribute is dropped and standalone is set
// to "yes". The text is then formatted and written by WriteUserFile, where a nonzero code means
// failure. errorCode is written only on failure, and only when it is non-null.
bool SaveWebProfilesTo(TXMLWebProfilesType& root, const std::string& fileName, int* errorCode) {
  pugi::xml_document& document = root.Document();
  pugi::xml_node declaration = DeclarationOf(document);
  declaration.remove_attribute("encoding");
  SetDeclarationAttribute(declaration, "standalone", "yes");
  const std::string text = FormatDocument(document);

  const int code = WriteUserFile(fileName, text);
  if (code != 0) {
    if (errorCode) *errorCode = code;
    return false;
  }
  return true;
}

// Deep-copies the profile into a new document of its own, with no declaration, so edits to the
// copy leave the shared profiles untouched until they are stored back.
TXMLWebProfileType TXMLWebProfileType::PrivateCopy() const {
  auto document = std::make_shared<pugi::xml_document>();
  const pugi::xml_node copy = document->append_copy(node_);
  return TXMLWebProfileType(std::move(document), copy);
}

}  // namespace kivra
