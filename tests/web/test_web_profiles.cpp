// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_profiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/atomic_file.h"
#include "test_support.h"

namespace kivra {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// The built-in file, line by line as the program writes it.
const char* const DefaultFileLines[] = {
    R"(<?xml version="1.0" standalone="yes"?>)",
    R"(<WebProfiles>)",
    R"(  <WebProfile name="Default">)",
    R"(    <GeneralOptions>)",
    R"(      <PageTitle value="" />)",
    R"(      <GalleryKind value="0" />)",
    R"(      <ColorScheme value="0" />)",
    R"(      <CreateSlideShow value="true" />)",
    R"(      <CreateZip value="true" />)",
    R"(    </GeneralOptions>)",
    R"(    <Navigation>)",
    R"(      <LinkToTopPage value="" />)",
    R"(      <ButtonTopPageText value="Top" alt="Go to top page" />)",
    R"(      <ButtonFirstPageText value="First" alt="Go to first page" />)",
    R"(      <ButtonPrevPageText value="Previous" alt="Go to previous page" />)",
    R"(      <ButtonNextPageText value="Next" alt="Go to next page" />)",
    R"(      <ButtonLastPageText value="Last" alt="Go to last page" />)",
    R"(      <SlideShowText value="SlideShow" alt="Display gallery as a slide show" />)",
    R"(      <ButtonZipFileText value="Download set" alt="Download gallery as a zip file" />)",
    R"(    </Navigation>)",
    R"(    <LargeButtons>)",
    R"(      <UseDefaultButtons value="true" />)",
    R"(    </LargeButtons>)",
    R"(    <SmallButtons>)",
    R"(      <UseDefaultButtons value="true" />)",
    R"(    </SmallButtons>)",
    R"(    <ImageOptions>)",
    R"(      <Reshrink value="false" />)",
    R"(      <ReshrinkMethod value="1" />)",
    R"(      <Percentage value="100" />)",
    R"(      <ReShrinkFilter value="2" />)",
    R"(      <WidthXY value="1024" />)",
    R"(      <Convert value="true" />)",
    R"(      <ConvertFormat value="0" />)",
    R"(    </ImageOptions>)",
    R"(    <HeaderFooter>)",
    R"(      <Enabled value="true" />)",
    R"(      <CustomHeader value="&lt;table>&#13;&#10;&lt;/table>" />)",
    R"(      <CustomFooter value="&lt;table>&#13;&#10;&lt;/table>" />)",
    R"(    </HeaderFooter>)",
    R"(  </WebProfile>)",
    R"(</WebProfiles>)",
};

std::string DefaultFileText() {
  std::string text;
  for (const char* line : DefaultFileLines) text += std::string(line) + "\r\n";
  return text;
}

class WebProfilesTest : public test::TempDirTest {};

TEST_F(WebProfilesTest, MissingFileIsCreatedWithTheBuiltInProfile) {
  // Each test must start without the profiles file, or this test could not see the built-in
  // profile being written.
  ASSERT_FALSE(std::filesystem::exists(WebProfilesFileName()));
  // Opening with no file on disk writes the built-in profile, then returns the tree read from it.
  TXMLWebProfilesType root = OpenWebProfiles();

  // DefaultFileText joins the built-in lines with CRLF after each one, including the last, so the
  // whole file must match it byte for byte.
  EXPECT_EQ(ReadFileBytes(WebProfilesFileName()), DefaultFileText());
  ASSERT_EQ(root.Count(), 1);
  TXMLWebProfileType profile = root.Profile(0);
  EXPECT_EQ(profile.Name(), "Default");
  EXPECT_TRUE(profile.GeneralOptions().CreateZip().Value());
  EXPECT_EQ(profile.ImageOptions().WidthXY().Value(), 1024);
  EXPECT_EQ(profile.Navigation().SlideShowText().Alt(), "Display gallery as a slide show");
  // The stored header holds escaped markup and &#13;&#10;, so reading it must give a real '<' and
  // a CRLF pair.
  EXPECT_EQ(profile.HeaderFooter().CustomHeader().Value(), "<table>\r\n</table>");
  // An index past the last profile gives a null wrapper instead of throwing; with one profile,
  // index 1 is already outside.
  EXPECT_TRUE(root.Profile(1).IsNull());
}

TEST_F(WebProfilesTest, ExistingFileIsNotRewritten) {
  OpenWebProfiles();
  // A comment appended to the file marks it; any rewrite on the second open would show up as a
  // byte difference from this text.
  const std::string marked = DefaultFileText() + "<!-- mine -->\r\n";
  WriteFileBytes(WebProfilesFileName(), marked);
  OpenWebProfiles();
  EXPECT_EQ(ReadFileBytes(WebProfilesFileName()), marked);
}

TEST_F(WebProfilesTest, SaveWithoutChangesGivesTheSameBytes) {
  const std::filesystem::path folder = std::filesystem::path(WebProfilesFileName()).parent_path();
  std::filesystem::create_directories(folder);
  // A file named with TempFilePrefix stands for a save killed half way and sits beside the
  // profiles file before the open.
  WriteFileBytes((folder / (std::string(TempFilePrefix) + "killed")).string(), "half a save");
  TXMLWebProfilesType root = OpenWebProfiles();
  // SaveWebProfiles reports success with true; a tree that was only read must give back the
  // built-in bytes unchanged.
  ASSERT_TRUE(SaveWebProfiles(root));
  EXPECT_EQ(ReadFileBytes(WebProfilesFileName()), DefaultFileText());
  // No temporary file is left beside it, and a killed save's one is swept.
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(WebProfilesFileName()).parent_path()))
    ++files;
  // A single entry in the folder means the save's own temporary file is gone and the planted
  // leftover was deleted too.
  EXPECT_EQ(files, 1);
}

TEST_F(WebProfilesTest, ValuesSurviveSaveAndLoad) {
  TXMLWebProfilesType root = OpenWebProfiles();
  // Add appends after "Default", so the new profile is index 1 once reloaded.
  TXMLWebProfileType added = root.Add();
  added.SetName("Trip");
  // Quotes, ampersand and angle brackets must be escaped on write and unescaped on read; the
  // header below mixes CRLF, tab, a blank line and a lone LF, and all must come back byte for
  // byte.
  added.GeneralOptions().PageTitle().SetValue("My \"Trip\" & <more>");
  added.GeneralOptions().ColorScheme().SetValue(1);
  added.GeneralOptions().ColorScheme().SetCustomPath("http://example.org/a.css");
  added.HeaderFooter().CustomHeader().SetValue("<p>one</p>\r\n\tline two\r\n\r\nend\n");
  added.SmallButtons().ButtonLast().SetValue("pics\\last.gif");
  // A negative percentage is stored and read back as given.
  added.ImageOptions().Percentage().SetValue(-5);
  ASSERT_TRUE(SaveWebProfiles(root));

  TXMLWebProfilesType loaded = LoadWebProfiles(WebProfilesFileName());
  ASSERT_EQ(loaded.Count(), 2);
  TXMLWebProfileType trip = loaded.Profile(1);
  EXPECT_EQ(trip.Name(), "Trip");
  EXPECT_EQ(trip.GeneralOptions().PageTitle().Value(), "My \"Trip\" & <more>");
  EXPECT_EQ(trip.GeneralOptions().ColorScheme().Value(), 1);
  EXPECT_EQ(trip.GeneralOptions().ColorScheme().CustomPath(), "http://example.org/a.css");
  EXPECT_EQ(trip.HeaderFooter().CustomHeader().Value(), "<p>one</p>\r\n\tline two\r\n\r\nend\n");
  EXPECT_EQ(trip.SmallButtons().ButtonLast().Value(), "pics\\last.gif");
  EXPECT_EQ(trip.ImageOptions().Percentage().Value(), -5);
  // FindByName returns a wrapper that compares equal to the one got by index.
  EXPECT_EQ(loaded.FindByName("Trip"), trip);

  // Removing the first profile shifts the rest down, so "Trip" becomes index 0.
  loaded.Remove(loaded.Profile(0));
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.Profile(0).Name(), "Trip");
}

TEST_F(WebProfilesTest, FlagsReadInAnyLetterCase) {
  TXMLWebProfilesType root = NewWebProfiles();
  TXMLCreateZipType zip = root.Add().GeneralOptions().CreateZip();
  // SetValue first creates the element with its value attribute, so the loop can overwrite that
  // attribute's text directly through the node.
  zip.SetValue(false);
  for (const char* text : {"true", "TRUE", "True", "tRuE"}) {
    zip.Node().attribute("value") = text;
    EXPECT_TRUE(zip.Value()) << text;
  }
  // Only "true" in some letter case reads as true; empty, numeric, "yes" and near-miss spellings
  // all read as false.
  for (const char* text : {"false", "FALSE", "", "1", "yes", "truee"}) {
    zip.Node().attribute("value") = text;
    EXPECT_FALSE(zip.Value()) << text;
  }
}

// Files from before the setting, the built-in one among them, publish no
// location; a kept one is stored like the other flags.
TEST_F(WebProfilesTest, KeepLocationIsFalseUntilSet) {
  // The built-in profile has no KeepLocation element, yet reading it gives false.
  TXMLWebProfilesType root = OpenWebProfiles();
  EXPECT_FALSE(root.Profile(0).ImageOptions().KeepLocation().Value());
  TXMLWebProfileType added = root.Add();
  added.SetName("Keeps");
  added.ImageOptions().KeepLocation().SetValue(true);
  ASSERT_TRUE(SaveWebProfiles(root));
  // On the new profile this setting is the first child of ImageOptions, since nothing else under
  // that element was read or set before it.
  EXPECT_NE(ReadFileBytes(WebProfilesFileName())
                .find("    <ImageOptions>\r\n      <KeepLocation value=\"true\" />\r\n"),
            std::string::npos);

  TXMLWebProfilesType loaded = LoadWebProfiles(WebProfilesFileName());
  // After a round trip the built-in profile still reads false, while the profile found by name
  // keeps true.
  EXPECT_FALSE(loaded.Profile(0).ImageOptions().KeepLocation().Value());
  EXPECT_TRUE(loaded.FindByName("Keeps").ImageOptions().KeepLocation().Value());
}

TEST_F(WebProfilesTest, ReadingMissingElementsCreatesThemEmpty) {
  TXMLWebProfilesType root = OpenWebProfiles();
  TXMLWebProfileType profile = root.Profile(0);
  // Reading a setting that is absent from the file returns an empty value and adds the element or
  // attribute to the tree, as the saved text below shows.
  EXPECT_EQ(profile.LargeButtons().ButtonTop().Value(), "");
  EXPECT_EQ(profile.GeneralOptions().ColorScheme().CustomPath(), "");
  ASSERT_TRUE(SaveWebProfiles(root));

  const std::string text = ReadFileBytes(WebProfilesFileName());
  // The missing CustomPath attribute is added after the existing value attribute, with an empty
  // string.
  EXPECT_NE(text.find("      <ColorScheme value=\"0\" CustomPath=\"\" />\r\n"), std::string::npos);
  // The missing ButtonTop element is appended as the last child of LargeButtons.
  EXPECT_NE(text.find("      <UseDefaultButtons value=\"true\" />\r\n"
                      "      <ButtonTop value=\"\" />\r\n"
                      "    </LargeButtons>\r\n"),
            std::string::npos);
}

// Hand-kept notes in the file: comments anywhere, text and elements inside
// a setting. The file's layout is ours; they are the user's and stay.
TEST_F(WebProfilesTest, CommentsAndTextTheReaderDoesNotUseAreSavedBack) {
  // 5000 levels of <n> inside one setting check that unknown content of any depth is carried
  // through load and save.
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "<n>";
  for (int i = 0; i < 5000; ++i) nested += "</n>";
  std::filesystem::create_directories(std::filesystem::path(WebProfilesFileName()).parent_path());
  WriteFileBytes(WebProfilesFileName(),
                 "<WebProfiles><!-- mine --><WebProfile name=\"Trip\"><ImageOptions>"
                 "<WidthXY value=\"640\">for the phone<!-- was 800 --></WidthXY>"
                 "<Percentage value=\"50\">" +
                     nested + "</Percentage></ImageOptions></WebProfile></WebProfiles>");
  // The hand-made file has no XML declaration and no line breaks, and it is still read.
  TXMLWebProfilesType root = OpenWebProfiles();
  EXPECT_EQ(root.Profile(0).ImageOptions().WidthXY().Value(), 640);
  // Changing the value attribute must leave the element's inner text and comment as they were.
  root.Profile(0).ImageOptions().WidthXY().SetValue(320);
  ASSERT_TRUE(SaveWebProfiles(root));
  const std::string text = ReadFileBytes(WebProfilesFileName());
  // Line breaks and two-space indents are rebuilt down to each setting element, and the user's
  // comment under the root moves onto its own line.
  EXPECT_NE(text.find("<WebProfiles>\r\n  <!-- mine -->\r\n  <WebProfile name=\"Trip\">\r\n"
                      "    <ImageOptions>\r\n"
                      "      <WidthXY value=\"320\">for the phone<!-- was 800 --></WidthXY>\r\n"
                      "      <Percentage value=\"50\"><n><n>"),
            std::string::npos)
      << text.substr(0, 400);
  // Kept as it came: one line, not a line and an indent per level.
  EXPECT_LT(text.size(), 2 * nested.size());
}

TEST_F(WebProfilesTest, UnreadableFileStopsWithTheParserMessageAndIsKept) {
  // The WebProfile start tag is never closed, so the parser meets a mismatched end tag.
  const std::string broken = "<?xml version=\"1.0\"?>\r\n<WebProfiles><WebProfile></WebProfiles>";
  std::filesystem::create_directories(std::filesystem::path(WebProfilesFileName()).parent_path());
  WriteFileBytes(WebProfilesFileName(), broken);
  try {
    OpenWebProfiles();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The runtime_error's text carries the parser's own description of the fault.
    EXPECT_NE(std::string(e.what()).find("Start-end tags mismatch"), std::string::npos) << e.what();
  }
  // The unreadable file stays byte for byte and is not replaced by the built-in profile.
  EXPECT_EQ(ReadFileBytes(WebProfilesFileName()), broken);
}

}  // namespace
}  // namespace kivra
