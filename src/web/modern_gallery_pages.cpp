// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/modern_gallery_pages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/file_helpers.h"
#include "core/messages.h"
#include "texts/web_texts.h"
#include "web/page_escapes.h"
#include "web/web_resources.h"

namespace kivra {

namespace {

// What a navigation link shows: the profile's caption, else its tooltip,
// else the built-in caption, so no link is left without a name.
struct LinkTexts {
  // Shown as the link's words; the tip goes into its title attribute.
  std::string text;
  std::string tip;
};

// True for the empty string too, since all_of over no characters holds; a newline or any other
// character makes the text not blank.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Only the shown text falls back. With Value "" and Alt "Next" the link reads "Next" with tip
// "Next"; with both blank it reads builtIn and the tip stays blank, so Link writes no title.
LinkTexts TextsOf(const TXMLButtonTextType& element, const char* builtIn) {
  LinkTexts texts{element.Value(), element.Alt()};
  if (Blank(texts.text)) texts.text = Blank(texts.tip) ? std::string(builtIn) : texts.tip;
  return texts;
}

// href is an address already escaped for an attribute.
std::string Link(const std::string& href, const LinkTexts& texts, const char* extra = "") {
  // Tip and text are escaped here but href is not, which is why callers pass it escaped; a blank
  // tip gives no title attribute at all.
  const std::string title =
      Blank(texts.tip) ? std::string() : " title=\"" + EscapeHtml(texts.tip) + "\"";
  return FormatText("<a href=\"%s\"%s%s>%s</a>\n", href.c_str(), title.c_str(), extra,
                    EscapeHtml(texts.text).c_str());
}

// An unknown size gives no attributes, rather than width="0" height="0", which would hide the
// image.
std::string SizeAttributes(TSize size) {
  if (size.width <= 0 || size.height <= 0) return {};
  return FormatText(" width=\"%d\" height=\"%d\"", size.width, size.height);
}

// The width of the index's tiles at their smallest, as modern.css gives it:
// the thumbnail with the pixels for it is picked by this.
constexpr const char* TileWidth = "clamp(6.5rem, 10vw, 13rem)";

// The prefix goes on the file name, not the path: "/g/images/a.jpg" becomes "/g/images/" + prefix
// + "a.jpg"; a bare name gets just the prefix.
std::string PrefixedPath(const char* prefix, const std::string& galleryImage) {
  const std::filesystem::path path(galleryImage);
  return (path.parent_path() / (std::string(prefix) + path.filename().string())).string();
}

// Zero or negative means not measured, as in the all-zero sizes that SizesOf returns for an index
// it has no entry for.
bool Known(TSize size) { return size.width > 0 && size.height > 0; }

// Index pages count from 1 and viewer pages from 0: index1.html shows pictures 0 to 69 and
// picture_0.html is the first viewer.
std::string IndexPageName(int pageNumber) { return FormatText("index%d.html", pageNumber); }
std::string ViewerPageName(int imageIndex) { return FormatText("picture_%d.html", imageIndex); }

}  // namespace

std::string Thumbnail2xPath(const std::string& galleryImage) {
  return PrefixedPath(Thumbnail2xPrefix, galleryImage);
}

std::string DisplayCopyPath(const std::string& galleryImage) {
  return PrefixedPath(DisplayCopyPrefix, galleryImage);
}

// After EscapeAddress, spaces and commas are percent-encoded as well, because a srcset list uses
// the space to part an address from its width and the comma to part its entries.
std::string ModernAddress(const std::string& fileName) {
  std::string address;
  for (const char c : EscapeAddress(fileName)) {
    if (c == ' ')
      address += "%20";
    else if (c == ',')
      address += "%2C";
    else
      address += c;
  }
  return address;
}

// Inputs, sizes and the stop flag are kept by reference and must outlive the object.
TModernGalleryPages::TModernGalleryPages(const TGalleryPageInputs& inputs,
                                         const std::vector<TModernPictureSizes>& sizes,
                                         const std::atomic<bool>& stopped,
                                         ProgressCallback progress, FailureCallback failed)
    : inputs_(inputs),
      sizes_(sizes),
      stopped_(stopped),
      progress_(std::move(progress)),
      failed_(std::move(failed)) {}

TModernPictureSizes TModernGalleryPages::SizesOf(int imageIndex) const {
  // A negative index wraps to a huge size_t and fails the test too, so any index without an entry
  // gives all-zero sizes and the pages fall back to the plain copy.
  return std::size_t(imageIndex) < sizes_.size() ? sizes_[imageIndex] : TModernPictureSizes{};
}

int TModernGalleryPages::PageCount() const {
  // For example 141 images make 3 pages (2.01 rounded up); no images make 0, and WriteIndexPages
  // then writes nothing.
  return static_cast<int>(std::ceil(static_cast<double>(ImageCount()) / ImagesPerIndexPage));
}

void TModernGalleryPages::WritePage(const std::string& path, const std::string& text) const {
  // A nonzero result is reported by file name alone and writing goes on; nothing throws here.
  if (WriteBufferToFile(path, text.data(), text.size()) != 0 && failed_)
    failed_(FileNamePart(path));
}

void TModernGalleryPages::WriteViewerPages() {
  const int n = ImageCount();
  // The stop flag is checked before each page, so a stop ends the run between pages, never inside
  // one.
  for (int i = 0; i < n && !stopped_; ++i) {
    // Reported before the page is written; with n = 8, page 1 gives 12.5, which half-even rounding
    // makes 12.
    if (progress_) progress_(RoundHalfEven(i * 100.0 / n), ViewerPageName(i));
    WritePage(inputs_.galleryFolder + ViewerDiskFolder + ViewerPageName(i), ViewerPage(i));
  }
}

void TModernGalleryPages::WriteIndexPages() {
  // PageCount() is evaluated on every pass but stays the same throughout.
  for (int p = 1; p <= PageCount() && !stopped_; ++p)
    WritePage(inputs_.galleryFolder + IndexPageName(p), IndexPage(p));
}

std::string TModernGalleryPages::Head(const std::string& title, const std::string& up) const {
  // up is "" for index pages in the gallery folder and "../" for viewer pages one folder down; it
  // prefixes only the shared style sheet and script.
  std::string head = FormatText(
      "<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<meta name=\"generator\" content=\"%s\">\n<title>%s</title>\n"
      "<link rel=\"stylesheet\" href=\"%s%s\">\n",
      texts::ModernPageLanguage, texts::GalleryCreatorName, EscapeHtml(title).c_str(), up.c_str(),
      ModernFiles[0].FileName);
  // A custom style sheet comes after ours, so it can change any of it.
  TXMLColorSchemeType colorScheme = inputs_.profile.GeneralOptions().ColorScheme();
  // Used only when the scheme value is not 0 and the path is not blank. Backslashes become slashes
  // and no up prefix is added, so the path is linked as written.
  if (colorScheme.Value() != 0 && !Blank(colorScheme.CustomPath()))
    head += FormatText("<link rel=\"stylesheet\" href=\"%s\">\n",
                       EscapeHtml(ReplaceChar(colorScheme.CustomPath(), '\\', '/')).c_str());
  // defer lets the script run once the whole body has been parsed, so the data attributes it reads
  // are present.
  head += FormatText("<script src=\"%s%s\" defer></script>\n</head>\n", up.c_str(),
                     ModernFiles[1].FileName);
  return head;
}

// The header and footer are the user's HTML and go in unescaped; a disabled header and footer
// gives nothing, not an empty div.
std::string TModernGalleryPages::CustomBlock(bool header) const {
  TXMLHeaderFooterType headerFooter = inputs_.profile.HeaderFooter();
  if (!headerFooter.Enabled().Value()) return {};
  const std::string html =
      header ? headerFooter.CustomHeader().Value() : headerFooter.CustomFooter().Value();
  return "<div class=\"custom\">" + html + "</div>\n";
}

std::string TModernGalleryPages::Credit() const {
  // Closes body and html as well, so it must be the last piece of every page.
  return "<footer class=\"credit\">\n" + CustomBlock(false) +
         FormatText("%s <a href=\"%s\">%s.</a>\n</footer>\n</body>\n</html>\n", texts::GeneratedBy,
                    CreditLink, texts::GalleryCreatorName);
}

std::string TModernGalleryPages::IndexNavigation(int pageNumber) const {
  const int pageCount = PageCount();
  TXMLGeneralOptionsType general = inputs_.profile.GeneralOptions();
  TXMLNavigationType navigation = inputs_.profile.Navigation();
  std::string bar = FormatText("<nav class=\"bar\" aria-label=\"%s\">\n", texts::ModernGalleryBar);
  const std::string topLink = navigation.LinkToTopPage().Value();
  // This href is the profile's own text and so is escaped here; every other href in the bar is a
  // generated name.
  if (!Blank(topLink))
    bar += Link(EscapeHtml(topLink), TextsOf(navigation.ButtonTopPageText(), texts::TopPageText));
  // First and previous appear only after page 1, next and last only before the final page; a
  // single page shows neither pair.
  if (pageNumber > 1) {
    bar += Link(IndexPageName(1), TextsOf(navigation.ButtonFirstPageText(), texts::FirstPageText));
    bar += Link(IndexPageName(pageNumber - 1),
                TextsOf(navigation.ButtonPrevPageText(), texts::PrevPageText), " rel=\"prev\"");
  }
  if (pageNumber < pageCount) {
    bar += Link(IndexPageName(pageNumber + 1),
                TextsOf(navigation.ButtonNextPageText(), texts::NextPageText), " rel=\"next\"");
    bar += Link(IndexPageName(pageCount),
                TextsOf(navigation.ButtonLastPageText(), texts::LastPageText));
  }
  // Opens the first viewer with the #play fragment; left out when there are no images, because
  // then picture_0.html is never written.
  if (general.CreateSlideShow().Value() && ImageCount() > 0)
    bar += Link(std::string(ViewerDiskFolder) + ViewerPageName(0) + "#play",
                TextsOf(navigation.SlideShowText(), texts::SlideShowText));
  if (general.CreateZip().Value() && !inputs_.zipFileName.empty())
    bar += Link(ModernAddress(inputs_.zipFileName),
                TextsOf(navigation.ButtonZipFileText(), texts::ZipFileText), " download");
  return bar + "</nav>\n";
}

std::string TModernGalleryPages::PageList(int pageNumber) const {
  // Nothing for fewer than two pages. The current page is a span marked aria-current rather than a
  // link to itself.
  if (PageCount() < 2) return {};
  std::string list =
      FormatText("<nav class=\"bar pages\" aria-label=\"%s\">\n", texts::ModernPagesBar);
  for (int q = 1; q <= PageCount(); ++q)
    list += q == pageNumber
                ? FormatText("<span class=\"here\" aria-current=\"page\">%d</span>\n", q)
                : FormatText("<a href=\"%s\">%d</a>\n", IndexPageName(q).c_str(), q);
  return list + "</nav>\n";
}

std::string TModernGalleryPages::Thumbnail(int imageIndex) const {
  const std::string name = FileNamePart(inputs_.galleryImages[imageIndex]);
  const std::string folder = ImagesDiskFolder;
  const std::string small = folder + ThumbnailPrefix + ModernAddress(name);
  const std::string large = folder + Thumbnail2xPrefix + ModernAddress(name);
  // id="p<index>" below is the anchor that the viewer's up link returns to.
  const TModernPictureSizes sizes = SizesOf(imageIndex);
  // By their widths, so that a tile grown on a large screen gets the larger
  // one; by density where the widths are not known.
  const std::string sources =
      Known(sizes.thumbnail) && Known(sizes.thumbnail2x)
          ? FormatText("srcset=\"%s %dw, %s %dw\" sizes=\"%s\"", small.c_str(),
                       sizes.thumbnail.width, large.c_str(), sizes.thumbnail2x.width, TileWidth)
          : FormatText("srcset=\"%s 1x, %s 2x\"", small.c_str(), large.c_str());
  return FormatText(
      "<li id=\"p%d\"><a href=\"%s%s\"><img src=\"%s\" %s%s alt=\"%s\" "
      "loading=\"lazy\" decoding=\"async\"></a></li>\n",
      imageIndex, ViewerDiskFolder, ViewerPageName(imageIndex).c_str(), small.c_str(),
      sources.c_str(), SizeAttributes(sizes.thumbnail).c_str(), EscapeHtml(name).c_str());
}

std::string TModernGalleryPages::IndexPage(int pageNumber) const {
  const std::string pageTitle = inputs_.profile.GeneralOptions().PageTitle().Value();
  // An empty profile title gives the built-in title for the page number; otherwise e.g. "Trip -
  // 2".
  const std::string title = pageTitle.empty()
                                ? FormatText(texts::IndexPageTitle, pageNumber)
                                : FormatText("%s - %d", pageTitle.c_str(), pageNumber);
  std::string page = Head(title, "");
  page += "<body";
  // These data attributes hold generated names, so they need no escaping.
  if (pageNumber > 1) page += " data-prev=\"" + IndexPageName(pageNumber - 1) + "\"";
  if (pageNumber < PageCount()) page += " data-next=\"" + IndexPageName(pageNumber + 1) + "\"";
  page += ">\n<header class=\"top\">\n" + CustomBlock(true);
  page += "<h1>" + EscapeHtml(title) + "</h1>\n" + IndexNavigation(pageNumber) + "</header>\n";
  page += "<main>\n<ul class=\"grid\">\n";
  // Page 2 of 100 images shows indexes 70 to 99; the min keeps the last page from running past the
  // list.
  const int first = (pageNumber - 1) * ImagesPerIndexPage;
  for (int i = first; i < std::min(first + ImagesPerIndexPage, ImageCount()); ++i)
    page += Thumbnail(i);
  page += "</ul>\n</main>\n" + PageList(pageNumber);
  return page + Credit();
}

// What a viewer page shows of a picture: the display copy, with the copy for
// screens that have the pixels for more, or the copy alone.
struct TModernGalleryPages::ViewerPicture {
  std::string src;
  std::string srcset;  // empty for the copy alone
  std::string sizes;
};

TModernGalleryPages::ViewerPicture TModernGalleryPages::ViewerPictureOf(int imageIndex) const {
  const std::string images = std::string("../") + ImagesDiskFolder;
  const std::string name = ModernAddress(FileNamePart(inputs_.galleryImages[imageIndex]));
  const std::string copy = images + name;
  const TModernPictureSizes sizes = SizesOf(imageIndex);
  // Without both the display and the picture size only the copy is offered, so the browser loads
  // the full copy.
  if (!Known(sizes.display) || !Known(sizes.picture)) return {copy, {}, {}};
  const std::string display = images + DisplayCopyPrefix + name;
  // Say the copy is 4000 x 3000 and the display copy 2048 x 1536: src is the display copy, the
  // srcset lists it at 2048w and the copy at 4000w, and sizes is min(4000px, calc(100vw - 1.5rem),
  // calc((100vh - 10rem) * 4000 / 3000)).
  const TSize full = sizes.picture;
  // The width the picture takes on the screen, as modern.css lays it out:
  // within the padding of .picture and below the bars, never above its own.
  return {
      display,
      FormatText("%s %dw, %s %dw", display.c_str(), sizes.display.width, copy.c_str(), full.width),
      FormatText("min(%dpx, calc(100vw - 1.5rem), calc((100vh - 10rem) * %d / %d))", full.width,
                 full.width, full.height)};
}

// The next picture, for the script to fetch ahead as the next page will ask for it.
std::string TModernGalleryPages::NextPictureAttributes(int imageIndex) const {
  // The last picture has no next one, so it gets no attributes.
  if (imageIndex + 1 >= ImageCount()) return {};
  const ViewerPicture next = ViewerPictureOf(imageIndex + 1);
  // Uses the same ViewerPictureOf as the next page, so what the script fetches ahead matches what
  // that page then requests.
  std::string attributes = " data-next-picture=\"" + next.src + "\"";
  if (!next.srcset.empty())
    attributes +=
        " data-next-srcset=\"" + next.srcset + "\" data-next-sizes=\"" + next.sizes + "\"";
  return attributes;
}

std::string TModernGalleryPages::ViewerNavigation(int imageIndex) const {
  const int n = ImageCount();
  TXMLNavigationType navigation = inputs_.profile.Navigation();
  std::string bar = FormatText("<nav class=\"bar\" aria-label=\"%s\">\n", texts::ModernPicturesBar);
  // Goes back to the index page that holds the picture, scrolled to its tile: index 75 gives 75 /
  // 70 + 1 = 2, so "../index2.html#p75".
  const std::string up = FormatText(
      "../%s#p%d", IndexPageName(imageIndex / ImagesPerIndexPage + 1).c_str(), imageIndex);
  bar += Link(up, TextsOf(navigation.ButtonTopPageText(), texts::TopPageText));
  if (imageIndex > 0) {
    bar += Link(ViewerPageName(0), TextsOf(navigation.ButtonFirstPageText(), texts::FirstPageText));
    bar += Link(ViewerPageName(imageIndex - 1),
                TextsOf(navigation.ButtonPrevPageText(), texts::PrevPageText), " rel=\"prev\"");
  }
  // The position counts from 1: index 75 of n pictures is shown as 76 of n.
  bar += FormatText("<span class=\"position\">%s</span>\n",
                    FormatText(texts::ModernPosition, imageIndex + 1, n).c_str());
  if (imageIndex < n - 1) {
    bar += Link(ViewerPageName(imageIndex + 1),
                TextsOf(navigation.ButtonNextPageText(), texts::NextPageText), " rel=\"next\"");
    bar +=
        Link(ViewerPageName(n - 1), TextsOf(navigation.ButtonLastPageText(), texts::LastPageText));
  }
  // Offered only when a display copy exists, because otherwise the page already shows the copy
  // itself.
  if (Known(SizesOf(imageIndex).display)) {
    const std::string copy = std::string("../") + ImagesDiskFolder +
                             ModernAddress(FileNamePart(inputs_.galleryImages[imageIndex]));
    bar += Link(copy, {texts::ModernFullSizeText, texts::ModernFullSizeTip});
  }
  if (inputs_.profile.GeneralOptions().CreateSlideShow().Value()) {
    const std::string play =
        EscapeHtml(TextsOf(navigation.SlideShowText(), texts::SlideShowText).text);
    // The button is written hidden; data-play and data-pause carry its two labels for the script.
    bar += FormatText(
        "<button type=\"button\" class=\"play\" hidden data-play=\"%s\" data-pause=\"%s\">%s"
        "</button>\n",
        play.c_str(), texts::ModernPauseText, play.c_str());
  }
  return bar + "</nav>\n";
}

std::string TModernGalleryPages::ViewerPage(int imageIndex) const {
  const int n = ImageCount();
  const std::string name = FileNamePart(inputs_.galleryImages[imageIndex]);
  const std::string pageTitle = inputs_.profile.GeneralOptions().PageTitle().Value();
  // The file name is escaped where it is written: in Head for the title, and below for the h1 and
  // alt.
  const std::string title = pageTitle.empty() ? name : pageTitle + " - " + name;
  std::string page = Head(title, "../");
  // data-up is the same address as the up link in the bar.
  page += FormatText("<body data-up=\"../%s#p%d\" data-first=\"%s\"",
                     IndexPageName(imageIndex / ImagesPerIndexPage + 1).c_str(), imageIndex,
                     ViewerPageName(0).c_str());
  if (imageIndex > 0) page += " data-prev=\"" + ViewerPageName(imageIndex - 1) + "\"";
  if (imageIndex < n - 1) page += " data-next=\"" + ViewerPageName(imageIndex + 1) + "\"";
  page += NextPictureAttributes(imageIndex);
  // A bare attribute that marks the page as part of a slide show.
  if (inputs_.profile.GeneralOptions().CreateSlideShow().Value()) page += " data-slideshow";
  page += ">\n<header class=\"top\">\n" + CustomBlock(true);
  page += "<h1>" + EscapeHtml(name) + "</h1>\n" + ViewerNavigation(imageIndex) + "</header>\n";
  const ViewerPicture picture = ViewerPictureOf(imageIndex);
  const std::string sources =
      picture.srcset.empty() ? std::string()
                             : " srcset=\"" + picture.srcset + "\" sizes=\"" + picture.sizes + "\"";
  page += FormatText("<main class=\"picture\">\n<img src=\"%s\"%s%s alt=\"%s\">\n</main>\n",
                     picture.src.c_str(), sources.c_str(),
                     SizeAttributes(SizesOf(imageIndex).picture).c_str(), EscapeHtml(name).c_str());
  return page + Credit();
}

}  // namespace kivra
