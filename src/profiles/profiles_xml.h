// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typed binding over profiles.xml: Profiles > Profile (Name) > ProfileData and
// ProfileTitles. Every view keeps its document alive, so a profile node handed
// to a job stays valid however long the job runs.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace kivra {

class TXMLProfilesNode {
 public:
  TXMLProfilesNode() = default;
  TXMLProfilesNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
      : document_(std::move(document)), node_(node) {}

  bool IsNull() const { return !node_; }
  pugi::xml_node Node() const { return node_; }
  const std::shared_ptr<pugi::xml_document>& Document() const { return document_; }

 protected:
  // The child element of that name, appended when missing.
  pugi::xml_node Child(const char* name) const;
  // Throws EProfilesReadError when the text is not a 32-bit decimal integer.
  int GetInteger(const char* attribute) const;
  void SetInteger(const char* attribute, int value);
  // A missing text attribute reads as empty text.
  std::string GetText(const char* attribute) const;
  void SetText(const char* attribute, const std::string& value);

  std::shared_ptr<pugi::xml_document> document_;
  pugi::xml_node node_;
};

class TXMLProfileDataType : public TXMLProfilesNode {
 public:
  using TXMLProfilesNode::TXMLProfilesNode;
  int Width() const { return GetInteger("Width"); }
  void SetWidth(int value) { SetInteger("Width", value); }
  int Height() const { return GetInteger("Height"); }
  void SetHeight(int value) { SetInteger("Height", value); }
  int Space() const { return GetInteger("Space"); }
  void SetSpace(int value) { SetInteger("Space", value); }
  int Rows() const { return GetInteger("Rows"); }
  void SetRows(int value) { SetInteger("Rows", value); }
  int Cols() const { return GetInteger("Cols"); }
  void SetCols(int value) { SetInteger("Cols", value); }
  int BackColor() const { return GetInteger("BackColor"); }
  void SetBackColor(int value) { SetInteger("BackColor", value); }
  int Flags() const { return GetInteger("Flags"); }
  void SetFlags(int value) { SetInteger("Flags", value); }
  int OutputSize() const { return GetInteger("OutputSize"); }
  void SetOutputSize(int value) { SetInteger("OutputSize", value); }
  int OutputQuality() const { return GetInteger("OutputQuality"); }
  void SetOutputQuality(int value) { SetInteger("OutputQuality", value); }
  std::string TilePath() const { return GetText("TilePath"); }
  void SetTilePath(const std::string& value) { SetText("TilePath", value); }
  int OutputResample() const { return GetInteger("OutputResample"); }
  void SetOutputResample(int value) { SetInteger("OutputResample", value); }
};

class TXMLProfileTitlesType : public TXMLProfilesNode {
 public:
  using TXMLProfilesNode::TXMLProfilesNode;
  std::string TopLeft() const { return GetText("TopLeft"); }
  void SetTopLeft(const std::string& value) { SetText("TopLeft", value); }
  std::string TopCenter() const { return GetText("TopCenter"); }
  void SetTopCenter(const std::string& value) { SetText("TopCenter", value); }
  std::string TopRight() const { return GetText("TopRight"); }
  void SetTopRight(const std::string& value) { SetText("TopRight", value); }
  std::string BottomLeft() const { return GetText("BottomLeft"); }
  void SetBottomLeft(const std::string& value) { SetText("BottomLeft", value); }
  std::string BottomCenter() const { return GetText("BottomCenter"); }
  void SetBottomCenter(const std::string& value) { SetText("BottomCenter", value); }
  std::string BottomRight() const { return GetText("BottomRight"); }
  void SetBottomRight(const std::string& value) { SetText("BottomRight", value); }
};

class TXMLProfileType : public TXMLProfilesNode {
 public:
  using TXMLProfilesNode::TXMLProfilesNode;
  std::string Name() const { return GetText("Name"); }
  void SetName(const std::string& value) { SetText("Name", value); }
  // Created on first access, so a new profile gets ProfileData first.
  TXMLProfileDataType ProfileData() const { return {document_, Child("ProfileData")}; }
  TXMLProfileTitlesType ProfileTitles() const { return {document_, Child("ProfileTitles")}; }
};

// The document element: a collection of Profile elements.
class TXMLProfilesType : public TXMLProfilesNode {
 public:
  using TXMLProfilesNode::TXMLProfilesNode;
  int Count() const;
  // Throws EProfilesReadError for an index outside 0..Count()-1.
  TXMLProfileType Item(int index) const;
  TXMLProfileType Add();
  // index == Count() appends.
  TXMLProfileType Insert(int index);
};

// A new document of XML version "1.0" with an empty Profiles element.
TXMLProfilesType NewProfilesDocument();

// Parses the file and binds its Profiles element; throws EProfilesReadError
// with the parser's message when it cannot.
TXMLProfilesType LoadProfilesDocument(const std::string& path);

// The bytes of the file: declaration with version "1.0" and standalone "yes"
// and no encoding, one element per line, two spaces per level, CR LF, UTF-8.
std::string ProfilesXmlText(const TXMLProfilesType& profiles);

// Writes the bytes to a temporary file beside path and renames it over path,
// so a failed write leaves the previous file whole. Throws EProfilesDataFileError.
void WriteProfilesXmlFile(const TXMLProfilesType& profiles, const std::string& path);

}  // namespace kivra
