// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/modern_gallery_pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "page_text_support.h"
#include "test_support.h"

namespace kivra {
namespace {

using test::ReadFileBytes;
// Count gives how many times a piece of text occurs in a page.
constexpr auto Count = test::CountOccurrences;
using ::testing::HasSubstr;
using ::testing::Not;

// Fixture for the pages of gallery kind 2. The gallery folder ends with a slash, and gallery/view
// exists beforehand because the viewer pages are written there. The ZIP name holds a blank and a
// comma, so its address must be encoded.
class ModernGalleryPagesTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    TXMLWebProfilesType root = NewWebProfiles();
    AddDefaultWebProfile(root);
    inputs_.profile = root.Profile(0);
    inputs_.profile.GeneralOptions().GalleryKind().SetValue(2);
    inputs_.galleryFolder = Path("gallery") + "/";
    inputs_.zipFileName = "my trip,1.zip";
    std::filesystem::create_directories(Path("gallery/view"));
  }

  // Makes count pictures named p0.jpg, p1.jpg and so on, each with a 100x75 thumbnail and a
  // 640x480 picture. The last two sizes stay empty, and with an empty last size the index
  // describes its thumbnails by density (1x, 2x).
  void SetImages(int count) {
    inputs_.galleryImages.clear();
    sizes_.clear();
    for (int i = 0; i < count; ++i) {
      inputs_.galleryImages.push_back(Path("gallery/images/p" + std::to_string(i) + ".jpg"));
      sizes_.push_back({{100, 75}, {640, 480}, {}, {}});
    }
  }
  TXMLWebProfileType Profile() { return inputs_.profile; }
  // Reads a written page by its name under the gallery folder.
  std::string Page(const std::string& name) { return ReadFileBytes(Path("gallery/" + name)); }
  // Writes every page; gives the names of the pages that failed.
  std::vector<std::string> WriteAll() {
    std::vector<std::string> failed;
    // The callback collects the names of pages that could not be written. Viewer pages are written
    // before index pages. stopped_ is passed in, and when it is set, nothing is written at all.
    TModernGalleryPages pages(inputs_, sizes_, stopped_, {},
                              [&](const std::string& name) { failed.push_back(name); });
    pages.WriteViewerPages();
    pages.WriteIndexPages();
    return failed;
  }

  TGalleryPageInputs inputs_;
  std::vector<TModernPictureSizes> sizes_;
  std::atomic<bool> stopped_{false};
};

// 71 pictures fill two index pages of 70: the first holds p0 to p69, the second only p70.
TEST_F(ModernGalleryPagesTest, IndexPagesHoldSeventyLazyThumbnailsAtTwoDensities) {
  SetImages(71);
  EXPECT_TRUE(WriteAll().empty());

  const std::string first = Page("index1.html");
  // The page must begin with the doctype followed by the html tag, with nothing before them.
  EXPECT_EQ(first.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_THAT(first, HasSubstr("<meta name=\"viewport\" content=\"width=device-width, "
                               "initial-scale=1\">"));
  EXPECT_THAT(first, HasSubstr("<link rel=\"stylesheet\" href=\"modern.css\">"));
  EXPECT_THAT(first, HasSubstr("<script src=\"modern.js\" defer></script>"));
  EXPECT_EQ(Count(first, "<li id=\"p"), 70);
  // Every thumbnail on the page loads lazily, one for each of the 70 items.
  EXPECT_EQ(Count(first, "loading=\"lazy\""), 70);
  EXPECT_THAT(
      first,
      HasSubstr("<li id=\"p3\"><a href=\"view/picture_3.html\"><img src=\"images/th_p3.jpg\" "
                "srcset=\"images/th_p3.jpg 1x, images/th2x_p3.jpg 2x\" width=\"100\" "
                "height=\"75\" alt=\"p3.jpg\" loading=\"lazy\" decoding=\"async\"></a></li>"));
  // Next and last, no first or previous; the slideshow, the ZIP, the page list.
  EXPECT_THAT(first, HasSubstr("<a href=\"index2.html\" title=\"Go to next page\" rel=\"next\">"
                               "Next</a>"));
  EXPECT_THAT(first, Not(HasSubstr(">Previous</a>")));
  // The slideshow link opens the first viewer page with #play.
  EXPECT_THAT(first, HasSubstr("<a href=\"view/picture_0.html#play\""));
  // "my trip,1.zip" is percent-encoded in the address, the blank as %20 and the comma as %2C.
  EXPECT_THAT(first, HasSubstr("<a href=\"my%20trip%2C1.zip\" title=\"Download gallery as a zip "
                               "file\" download>Download set</a>"));
  EXPECT_THAT(first, HasSubstr("<span class=\"here\" aria-current=\"page\">1</span>"));
  // No MM_ text is written into the modern pages.
  EXPECT_THAT(first, Not(HasSubstr("MM_")));

  const std::string second = Page("index2.html");
  EXPECT_EQ(Count(second, "<li id=\"p"), 1);
  EXPECT_THAT(second, HasSubstr("<li id=\"p70\">"));
  // The second page names its previous page in a data attribute on the body element.
  EXPECT_THAT(second, HasSubstr("<body data-prev=\"index1.html\">"));
  EXPECT_THAT(second, HasSubstr(">Previous</a>"));
  EXPECT_THAT(second, Not(HasSubstr(">Next</a>")));
}

// Tiles grow with the screen: with both thumbnails' widths known, the
// browser picks the one with the pixels for the tile's width.
TEST_F(ModernGalleryPagesTest, ThumbnailsOfKnownWidthsArePickedForTheTile) {
  SetImages(2);
  // Picture 1 gets a 67x100 portrait thumbnail and a last size of 133x200. With both widths known,
  // srcset uses width descriptors (67w, 133w) and a sizes rule instead of 1x and 2x, while width
  // and height still come from the first thumbnail.
  sizes_[1] = {{67, 100}, {480, 720}, {}, {133, 200}};
  EXPECT_TRUE(WriteAll().empty());
  EXPECT_THAT(Page("index1.html"),
              HasSubstr("<img src=\"images/th_p1.jpg\" srcset=\"images/th_p1.jpg 67w, "
                        "images/th2x_p1.jpg 133w\" sizes=\"clamp(6.5rem, 10vw, 13rem)\" "
                        "width=\"67\" height=\"100\""));
}

// There are 72 pictures: the first 70 are on index page 1, so picture 71 belongs to index page 2
// and leads back there.
TEST_F(ModernGalleryPagesTest, ViewerPagesLeadAroundAndBackToTheirIndexPage) {
  SetImages(72);
  WriteAll();
  const std::string first = Page("view/picture_0.html");
  EXPECT_THAT(first, HasSubstr("<link rel=\"stylesheet\" href=\"../modern.css\">"));
  // The first viewer has no data-prev. data-next-picture names the next full picture, and data-up
  // links back to the picture's item on its index page.
  EXPECT_THAT(first,
              HasSubstr("<body data-up=\"../index1.html#p0\" data-first=\"picture_0.html\" "
                        "data-next=\"picture_1.html\" data-next-picture=\"../images/p1.jpg\" "
                        "data-slideshow>"));
  EXPECT_THAT(first, Not(HasSubstr(">Previous</a>")));
  EXPECT_THAT(first, HasSubstr("<span class=\"position\">1 / 72</span>"));
  EXPECT_THAT(first, HasSubstr("<img src=\"../images/p0.jpg\" width=\"640\" height=\"480\" "
                               "alt=\"p0.jpg\">"));
  EXPECT_THAT(first, HasSubstr("<button type=\"button\" class=\"play\" hidden "
                               "data-play=\"SlideShow\" data-pause=\"Pause\">SlideShow</button>"));

  const std::string last = Page("view/picture_71.html");
  // The last viewer has data-prev but neither data-next nor data-next-picture.
  EXPECT_THAT(last, HasSubstr("<body data-up=\"../index2.html#p71\" data-first=\"picture_0.html\" "
                              "data-prev=\"picture_70.html\" data-slideshow>"));
  EXPECT_THAT(last, HasSubstr("<a href=\"../index2.html#p71\" title=\"Go to top page\">Top</a>"));
  EXPECT_THAT(last, Not(HasSubstr(">Next</a>")));

  // With the slideshow switched off, the pages written next lose the play button, the
  // data-slideshow flag and the #play link on the index.
  Profile().GeneralOptions().CreateSlideShow().SetValue(false);
  WriteAll();
  EXPECT_THAT(Page("view/picture_0.html"), Not(HasSubstr("class=\"play\"")));
  EXPECT_THAT(Page("view/picture_0.html"), Not(HasSubstr("data-slideshow")));
  EXPECT_THAT(Page("index1.html"), Not(HasSubstr("#play")));
}

// Names keep the escapes of the other kinds (a visible replacement for what
// XML does not allow, percent-encoding in addresses), and blanks and commas
// are encoded too so that srcset reads each address whole. The profile's
// texts are texts here; only the header and footer are HTML.
TEST_F(ModernGalleryPagesTest, NamesAndProfileTextsAreEscaped) {
  // The first name holds a blank, a comma, quotes, angle brackets and an ESC byte. The second
  // holds a lone byte that is not valid UTF-8. Addresses percent-encode such bytes, while alt and
  // title text show the replacement character in their place.
  inputs_.galleryImages = {Path("gallery/images/a b,\"<c>\"\x1b.jpg"),
                           Path("gallery/images/latin\xE9.jpg")};
  // Both pictures have empty sizes, so no width or height attribute may be written.
  sizes_.assign(2, {});
  Profile().GeneralOptions().PageTitle().SetValue("Tom & <Jerry>");
  // An empty next-page caption and tooltip test that the link still gets a name.
  Profile().Navigation().ButtonNextPageText().SetValue("");
  Profile().Navigation().ButtonNextPageText().SetAlt("");
  Profile().HeaderFooter().CustomHeader().SetValue("<p class=\"mine\">Hi</p>");
  WriteAll();

  const std::string index = Page("index1.html");
  // The page title is escaped as text, but the custom header is copied as HTML.
  EXPECT_THAT(index, HasSubstr("<title>Tom &amp; &lt;Jerry&gt; - 1</title>"));
  EXPECT_THAT(index, HasSubstr("<div class=\"custom\"><p class=\"mine\">Hi</p></div>"));
  EXPECT_THAT(index, HasSubstr("srcset=\"images/th_a%20b%2C&quot;&lt;c&gt;&quot;%1B.jpg 1x, "
                               "images/th2x_a%20b%2C&quot;&lt;c&gt;&quot;%1B.jpg 2x\" "
                               "alt=\"a b,&quot;&lt;c&gt;&quot;\xEF\xBF\xBD.jpg\""));
  EXPECT_THAT(index, HasSubstr("src=\"images/th_latin%E9.jpg\""));
  EXPECT_THAT(index, Not(HasSubstr(" width=\"0\"")));  // unknown sizes are left out
  const std::string viewer = Page("view/picture_0.html");
  EXPECT_THAT(viewer, HasSubstr("<title>Tom &amp; &lt;Jerry&gt; - a b,&quot;&lt;c&gt;&quot;"
                                "\xEF\xBF\xBD.jpg</title>"));
  EXPECT_THAT(viewer, HasSubstr("data-next-picture=\"../images/latin%E9.jpg\""));
  // An empty caption and tooltip: the link still has a name.
  EXPECT_THAT(viewer, HasSubstr("<a href=\"picture_1.html\" rel=\"next\">Next</a>"));
  EXPECT_THAT(Page("view/picture_1.html"), HasSubstr("alt=\"latin\xEF\xBF\xBD.jpg\""));
}

// Removing gallery/view makes both viewer pages fail. They are reported by name, the index page is
// still written, and the folder is not made again.
TEST_F(ModernGalleryPagesTest, PageThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  SetImages(2);
  std::filesystem::remove(Path("gallery/view"));
  EXPECT_THAT(WriteAll(), ::testing::ElementsAre("picture_0.html", "picture_1.html"));
  EXPECT_THAT(Page("index1.html"), HasSubstr("<li id=\"p1\">"));
  EXPECT_FALSE(std::filesystem::exists(Path("gallery/view")));

  // With stopped_ set, WriteAll writes and reports nothing, so the removed index page stays
  // absent.
  stopped_ = true;
  std::filesystem::remove(Path("gallery/index1.html"));
  EXPECT_TRUE(WriteAll().empty());
  EXPECT_FALSE(std::filesystem::exists(Path("gallery/index1.html")));
}

}  // namespace
}  // namespace kivra
