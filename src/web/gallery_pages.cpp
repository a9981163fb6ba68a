// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gallery_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/file_helpers.h"
#include "core/geometry.h"
#include "core/messages.h"
#include "texts/web_texts.h"
#include "web/buffer_file_stream.h"

namespace kivra {

namespace {

// Pages are created (replacing old ones) and written forward through a small buffer.
constexpr std::uint32_t PageBufferSize = 4096;
// The line ending of the written HTML; WritePageEnd closes each page with it.
constexpr const char* CrLf = "\r\n";

// One navigation button: whether it is shown, where it leads and its texts.
struct NavigationButton {
  // False leaves the button out of the bar entirely.
  bool shown;
  std::string link;
  // The bare file name of the built-in picture; the caller joins it to GraphicsFolderName.
  const char* builtInPicture;
  // The profile's own picture path, used when built-in buttons are off; its backslashes become
  // slashes before use.
  std::string customPicture;
  // Supplies the caption (Value) and the alt text (Alt) of the cell.
  TXMLButtonTextType text;
};

// The user's own header or footer HTML, raw, in a div of its class.
void WriteCustomBlock(TBufferFileStream& page, const char* divClass, const std::string& html) {
  // divClass goes through %s unchanged, and html is written between the opening and closing tags
  // without any escaping.
  page.WriteFormatted("<div class=\"%s\">", divClass);
  page.WriteText(html);
  page.WriteText("</div>");
}

}  // namespace

// Only '/' separates: "a/b\c.jpg" gives "b\c.jpg", a path without a slash comes back whole, and
// one ending in '/' gives "".
std::string FileNamePart(const std::string& path) {
  // Gallery paths are native: "\" is an ordinary character of a file name.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The profile comes from inputs; progress may be empty, and WriteSlidePage then reports nothing.
TGalleryPages::TGalleryPages(const TGalleryPageInputs& inputs, const std::atomic<bool>& stopped,
                             ProgressCallback progress)
    : inputs_(inputs),
      profile_(inputs.profile),
      stopped_(stopped),
      progress_(std::move(progress)) {}

// The same inputs with another profile in place of theirs and no progress callback, so progress_
// stays empty.
TGalleryPages::TGalleryPages(const TGalleryPageInputs& inputs, TXMLWebProfileType profile,
                             const std::atomic<bool>& stopped)
    : inputs_(inputs), profile_(std::move(profile)), stopped_(stopped) {}

// Rounds up: 25 images at 12 a page give 25 / 12 = 2.08, so 3 pages; no images give 0.
int TGalleryPages::PageCount() const {
  return static_cast<int>(std::ceil(static_cast<double>(ImageCount()) / ImagesPerIndexPage));
}

// Writes everything from the doctype to the closing head tag; withPageMenu adds the jump-menu
// script that the Goto select of the index pages calls.
void TGalleryPages::WritePageHead(TBufferFileStream& page, const std::string& title,
                                  const std::string& styleSheet, bool withPageMenu) {
  page.WriteText(
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
      "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n");
  page.WriteText("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n");
  page.WriteText("<head>\r\n");
  page.WriteText("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n");
  page.WriteText("<meta http-equiv=\"Description\" content=\"Kivra Generated HTML page\" />\r\n");
  // The title is written as given, so any escaping is the caller's; the slide page escapes its
  // image name.
  page.WriteFormattedLine("<title>%s</title>", title.c_str());
  // all_of is true for an empty string, so an empty path, like one of only spaces and tabs, writes
  // no style sheet link.
  const bool blank = std::all_of(styleSheet.begin(), styleSheet.end(),
                                 [](char c) { return c == ' ' || c == '\t'; });
  if (!blank)
    page.WriteFormattedLine("<link href=\"%s\" rel=\"stylesheet\" type=\"text/css\" />",
                            styleSheet.c_str());
  // The reload script is written on every page, index and slide alike.
  page.WriteText("<script type=\"text/JavaScript\">\r\n");
  page.WriteText("<!--\r\n");
  page.WriteText("function MM_reloadPage(init) {");
  page.WriteText(
      " if (init==true) with (navigator) {if "
      "((appName==\"Netscape\")&&(parseInt(appVersion)==4)) {");
  page.WriteText(
      " document.MM_pgW=innerWidth; document.MM_pgH=innerHeight; onresize=MM_reloadPage; }}");
  page.WriteText(
      " else if (innerWidth!=document.MM_pgW || innerHeight!=document.MM_pgH) "
      "location.reload();");
  page.WriteText("}\r\n");
  page.WriteText("MM_reloadPage(true);\r\n");
  page.WriteText("-->\r\n");
  page.WriteText("</script>\r\n");
  // MM_jumpMenu sets the location of the frame named by targ to the value of the chosen option;
  // with restore it resets the select to its first option.
  if (withPageMenu) {
    page.WriteText("<script type=\"text/JavaScript\">\r\n");
    page.WriteText("<!--\r\n");
    page.WriteText("function MM_jumpMenu(targ,selObj,restore){");
    page.WriteText(
        "  eval(targ+\".location='\"+selObj.options[selObj.selectedIndex].value+\"'\");");
    page.WriteText("  if (restore) selObj.selectedIndex=0;");
    page.WriteText("}\r\n");
    page.WriteText("-->\r\n");
    page.WriteText("</script>\r\n");
  }
  page.WriteText("</head>\r\n");
}

// Opens the body, the optional custom header, the centring divs and the first row of the arrow
// bar's table; the caller writes the button cells and closes the row, the table and the bar's div.
void TGalleryPages::WriteBodyStart(TBufferFileStream& page) {
  page.WriteText("<body>");
  // The custom header is written only when header and footer are enabled; WritePageEnd checks the
  // same switch for the footer.
  TXMLHeaderFooterType headerFooter = profile_.HeaderFooter();
  if (headerFooter.Enabled().Value())
    WriteCustomBlock(page, "CustomHeader", headerFooter.CustomHeader().Value());
  page.WriteText("<div align=\"center\">");
  page.WriteText("<center>");
  page.WriteText("<div class=\"ArrowsBar\">");
  page.WriteText("  <table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">");
  page.WriteText("    <tr>");
}

// One cell holds the picture linked to link, with tooltip as its alt text, and below it the
// caption as a second link when there is one; nothing is escaped here.
void TGalleryPages::WriteButtonCell(TBufferFileStream& page, const std::string& picture,
                                    const std::string& caption, const std::string& link,
                                    const std::string& tooltip) {
  page.WriteFormatted(
      "      <td align=\"center\" valign=\"top\"><a href=\"%s\"><img src=\"%s\" border=\"0\" "
      "alt=\"%s\"/></a><br />",
      link.c_str(), picture.c_str(), tooltip.c_str());
  if (!caption.empty())
    page.WriteFormatted("<a href=\"%s\">%s</a></td>", link.c_str(), caption.c_str());
  else
    page.WriteText("</td>");
}

// Closes what WriteBodyStart opened: after the optional footer comes the credit line in its own
// bar, then the center element, the outer div, the body and the html.
void TGalleryPages::WritePageEnd(TBufferFileStream& page) {
  TXMLHeaderFooterType headerFooter = profile_.HeaderFooter();
  if (headerFooter.Enabled().Value())
    WriteCustomBlock(page, "CustomFooter", headerFooter.CustomFooter().Value());
  page.WriteText("<br />");
  page.WriteText("<div class=\"ArrowsBar\">");
  page.WriteText("<!-- note : please don't remove the below line. Thanks! -->");
  page.WriteFormatted("%s <a href=\"%s\" target=\"_blank\">%s.</a>", texts::GeneratedBy, CreditLink,
                      texts::GalleryCreatorName);
  page.WriteText("</div>");
  page.WriteText("</center>");
  page.WriteText("</div>");
  page.WriteText("</body>");
  page.WriteText("</html>");
  page.WriteText(CrLf);
}

// The page is made on this thread and committed straight away.
void TGalleryPages::WriteSlidePage(int imageIndex) {
  WriteSlidePage(imageIndex, [&] { return MakeSlidePage(imageIndex); });
}

// Nothing is made once stopped; otherwise progress is reported first, and made returns a closed
// page that Commit then puts under its name, so an exception from either leaves nothing there.
void TGalleryPages::WriteSlidePage(int imageIndex, const MadePage& made) {
  if (stopped_) return;
  // The percentage comes from the index: slide 3 of 8 gives 3 * 100 / 8 = 37.5, which rounds half
  // to even to 38.
  if (progress_)
    progress_(RoundHalfEven(imageIndex * 100.0 / ImageCount()),
              FormatText("slide_%d.html", imageIndex));
  made()->Commit();
}

// Builds slide imageIndex in full and closes it, so it is written and flushed under a temporary
// name; the caller commits it, perhaps on another thread.
std::unique_ptr<TBufferFileStream> TGalleryPages::MakeSlidePage(int imageIndex) {
  const int n = ImageCount();
  // The folder strings are joined with nothing between them, so each must end in its separator.
  const std::string fileName = FormatText("%s%sslide_%d.html", inputs_.galleryFolder.c_str(),
                                          SlidePagesDiskFolder, imageIndex);
  auto stream = std::make_unique<TBufferFileStream>(fileName, fmCreate, PageBufferSize,
                                                    TFileCreation::ReplaceOnCommit);
  TBufferFileStream& page = *stream;

  const std::string imageName = FileNamePart(inputs_.galleryImages[imageIndex]);
  const std::string pageTitle = profile_.GeneralOptions().PageTitle().Value();
  // With page title T and image a.jpg the title is "T - a.jpg"; without a title it is the escaped
  // name alone, and T itself goes in unescaped.
  const std::string title =
      pageTitle.empty() ? EscapeHtml(imageName)
                        : FormatText("%s - %s", pageTitle.c_str(), EscapeHtml(imageName).c_str());
  TXMLColorSchemeType colorScheme = profile_.GeneralOptions().ColorScheme();
  // Scheme 0 uses the gallery's own style.css one folder up, because slide pages sit in a
  // subfolder; any other scheme uses its custom path as it stands.
  const std::string styleSheet =
      colorScheme.Value() == 0 ? std::string("../style.css") : colorScheme.CustomPath();
  WritePageHead(page, title, styleSheet, false);
  WriteBodyStart(page);

  TXMLSmallButtonsType buttons = profile_.SmallButtons();
  TXMLNavigationType navigation = profile_.Navigation();
  // Top is always shown; first and previous appear only after the first slide, next and last only
  // before the final one. For 5 slides at index 4, only top, first and previous appear, the last
  // two leading to slide_0 and slide_3.
  const NavigationButton cells[] = {
      {true, "../index1.html", "small_top_page.png", buttons.ButtonTop().Value(),
       navigation.ButtonTopPageText()},
      {imageIndex > 0, "slide_0.html", "small_first_page.png", buttons.ButtonFirst().Value(),
       navigation.ButtonFirstPageText()},
      {imageIndex > 0, FormatText("slide_%d.html", imageIndex - 1), "small_prev_page.png",
       buttons.ButtonPrev().Value(), navigation.ButtonPrevPageText()},
      {imageIndex < n - 1, FormatText("slide_%d.html", imageIndex + 1), "small_next_page.png",
       buttons.ButtonNext().Value(), navigation.ButtonNextPageText()},
      {imageIndex < n - 1, FormatText("slide_%d.html", n - 1), "small_last_page.png",
       buttons.ButtonLast().Value(), navigation.ButtonLastPageText()},
  };
  const bool builtIn = buttons.UseDefaultButtons().Value();
  for (const NavigationButton& cell : cells) {
    if (!cell.shown) continue;
    // Built-in pictures are reached from the slide folder through ../, while custom paths are used
    // as given, with their backslashes turned into slashes.
    const std::string picture =
        builtIn
            ? "../" + ReplaceChar(std::string(GraphicsFolderName) + cell.builtInPicture, '\\', '/')
            : ReplaceChar(cell.customPicture, '\\', '/');
    WriteButtonCell(page, picture, cell.text.Value(), cell.link, cell.text.Alt());
  }

  page.WriteText("    </tr>");
  page.WriteText("  </table>");
  page.WriteText("</div>");
  page.WriteText("<br />");
  page.WriteText("<div align=\"center\">");
  // The picture's address is escaped, and it is relative to the slide folder.
  page.WriteFormatted("<img src=\"../%s%s\" />", ImagesDiskFolder,
                      EscapeAddress(imageName).c_str());
  page.WriteText("</div>");
  WritePageEnd(page);
  // When this raises, the stream is dropped unnamed and nothing reaches fileName.
  page.CloseFile();  // a failed last write is an error too
  // Returned closed but not yet in place; Commit gives the page its name.
  return stream;
}

// A page starts at every multiple of ImagesPerIndexPage, and the last one takes the remainder: 25
// images at 12 a page start pages at 0, 12 and 24, holding 12, 12 and 1.
void TGalleryPages::WriteIndexPages() {
  const int n = ImageCount();
  for (int j = 0; j < n; ++j) {
    if (j % ImagesPerIndexPage == 0)
      WriteIndexPage(j / ImagesPerIndexPage, j, std::min(n - j, ImagesPerIndexPage));
    // Checked after each image, so a stop is seen before the next page begins.
    if (stopped_) return;
  }
}

// Without a page title the number fills the text's format; with title T, page 2 is "T - 2".
std::string TGalleryPages::IndexPageTitle(int pageNumber) const {
  const std::string pageTitle = profile_.GeneralOptions().PageTitle().Value();
  return pageTitle.empty() ? FormatText(texts::IndexPageTitle, pageNumber)
                           : FormatText("%s - %d", pageTitle.c_str(), pageNumber);
}

// Index pages sit in the gallery folder, so, unlike on slide pages, the built-in sheet needs no
// ../.
std::string TGalleryPages::IndexStyleSheet() const {
  TXMLColorSchemeType colorScheme = profile_.GeneralOptions().ColorScheme();
  return colorScheme.Value() == 0 ? std::string("style.css") : colorScheme.CustomPath();
}

// pageNumber counts from 1, so index 0 writes index1.html; with ReplaceOnClose, a page that fails
// partway leaves any older page of that name in place.
void TGalleryPages::WriteIndexPage(int pageIndex, int firstImage, int imageCount) {
  if (stopped_) return;
  const int pageNumber = pageIndex + 1;
  TBufferFileStream page(FormatText("%sindex%d.html", inputs_.galleryFolder.c_str(), pageNumber),
                         fmCreate, PageBufferSize, TFileCreation::ReplaceOnClose);
  // The gallery kind picks the layout; both writers fill the same open stream, and this method
  // closes it.
  if (profile_.GeneralOptions().GalleryKind().Kind() == GalleryKind::Album)
    WriteAlbumIndexPage(page, pageNumber, firstImage, imageCount);
  else
    WriteSimpleIndexPage(page, pageNumber, firstImage, imageCount);
  // Raises when the last buffer or the close fails; only a close that succeeds puts the page under
  // its name.
  page.CloseFile();
}

// Index pages sit in the gallery folder, so built-in pictures and links need no ../ here, unlike
// on slide pages.
void TGalleryPages::WriteIndexButtons(TBufferFileStream& page, int pageNumber) {
  const int pageCount = PageCount();
  TXMLGeneralOptionsType general = profile_.GeneralOptions();
  TXMLLargeButtonsType buttons = profile_.LargeButtons();
  TXMLNavigationType navigation = profile_.Navigation();
  const std::string topLink = navigation.LinkToTopPage().Value();
  // Top shows only when a top link is set; first and previous appear after page 1, next and last
  // before the final page, and slide show and ZIP only when the profile creates them.
  const NavigationButton cells[] = {
      {!topLink.empty(), topLink, "large_top_page.png", buttons.ButtonTop().Value(),
       navigation.ButtonTopPageText()},
      {pageNumber > 1, "index1.html", "large_first_page.png", buttons.ButtonFirst().Value(),
       navigation.ButtonFirstPageText()},
      {pageNumber > 1, FormatText("index%d.html", pageNumber - 1), "large_prev_page.png",
       buttons.ButtonPrev().Value(), navigation.ButtonPrevPageText()},
      {pageNumber < pageCount, FormatText("index%d.html", pageNumber + 1), "large_next_page.png",
       buttons.ButtonNext().Value(), navigation.ButtonNextPageText()},
      {pageNumber < pageCount, FormatText("index%d.html", pageCount), "large_last_page.png",
       buttons.ButtonLast().Value(), navigation.ButtonLastPageText()},
      {general.CreateSlideShow().Value(), std::string(SlidePagesFolderName) + "slide_0.html",
       "large_slideshow.png", buttons.ButtonSlide().Value(), navigation.SlideShowText()},
      {general.CreateZip().Value(), EscapeAddress(inputs_.zipFileName), "large_zipfile.png",
       buttons.ButtonZip().Value(), navigation.ButtonZipFileText()},
  };
  const bool builtIn = buttons.UseDefaultButtons().Value();
  for (const NavigationButton& cell : cells) {
    if (!cell.shown) continue;
    const std::string picture =
        builtIn ? ReplaceChar(std::string(GraphicsFolderName) + cell.builtInPicture, '\\', '/')
                : ReplaceChar(cell.customPicture, '\\', '/');
    WriteButtonCell(page, picture, cell.text.Value(), cell.link, cell.text.Alt());
  }
  page.WriteText("    </tr>");
  page.WriteText("  </table>");
  page.WriteText("</div>");
  page.WriteText("<br />");
}

// The head carries the jump-menu script, followed by the button bar, the thumbnail table and a
// Goto menu of every page.
void TGalleryPages::WriteSimpleIndexPage(TBufferFileStream& page, int pageNumber, int firstImage,
                                         int imageCount) {
  WritePageHead(page, IndexPageTitle(pageNumber), IndexStyleSheet(), true);
  WriteBodyStart(page);
  WriteIndexButtons(page, pageNumber);

  page.WriteText("<div>");
  page.WriteFormatted("  <table width=\"%d\" border=\"0\" cellpadding=\"0\" cellspacing=\"3\">",
                      ThumbnailColumns * ThumbnailCellWidth);
  // end is clamped to the image count, so an imageCount that runs past the list stops at its last
  // image.
  const int end = std::min(firstImage + imageCount, ImageCount());
  // Each row holds ThumbnailColumns cells; the last row may be short and is not padded with empty
  // cells.
  for (int rowStart = firstImage; rowStart < end; rowStart += ThumbnailColumns) {
    page.WriteText("    <tr>");
    for (int i = rowStart; i < std::min(rowStart + ThumbnailColumns, end); ++i) {
      const std::string name = FileNamePart(inputs_.galleryImages[i]);
      const std::string address = EscapeAddress(name);
      // Each thumbnail links to its full copy in the images folder; the thumbnail's address is the
      // copy's with ThumbnailPrefix in front, and the alt text is the escaped name.
      page.WriteFormatted(
          "      <td width=\"100\" align=\"center\" valign=\"top\"><a href=\"%s%s\"><img "
          "src=\"%s\" alt=\"%s\" border=\"0\" /></a></td>",
          ImagesFolderName, address.c_str(),
          (std::string(ImagesFolderName) + ThumbnailPrefix + address).c_str(),
          EscapeHtml(name).c_str());
    }
    page.WriteText("    </tr>");
  }
  page.WriteText("  </table>");
  page.WriteText("</div>");

  page.WriteText("<div class=\"ComboMenu\">");
  page.WriteText("<form id=\"frmComboMenu\" method=\"post\" action=\"\">");
  page.WriteText("<p>");
  page.WriteText("<label for=\"cmbSelect\">Goto</label>");
  page.WriteText(
      "<select name=\"select\" id=\"select\" onchange=\"MM_jumpMenu('parent',this,0)\">");
  const int pageCount = PageCount();
  // The current page's option is marked selected and carries no value, so choosing it goes
  // nowhere; the others carry their page's address.
  for (int q = 1; q <= pageCount; ++q) {
    const std::string attribute = q == pageNumber ? std::string("selected=\"selected\"")
                                                  : FormatText("value=\"index%d.html\"", q);
    page.WriteFormatted("<option %s>%s</option>", attribute.c_str(),
                        FormatText("index%d.html", q).c_str());
  }
  page.WriteText("</select>");
  page.WriteText("</p>");
  page.WriteText("</form>");
  page.WriteText("</div>");
  WritePageEnd(page);
}

}  // namespace kivra
