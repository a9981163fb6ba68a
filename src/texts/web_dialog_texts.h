// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of the web creation dialog; the texts it shares with the other
// dialogs are in dialog_texts.h.

#include <QtGlobal>

namespace kivra::texts {

// QT_TRANSLATE_NOOP keeps each value as the English literal under the context "Kivra". Texts
// without it, such as WebNewProfileName and WebDestinationFormatItems, are never extracted.
inline constexpr const char* WebCaption = QT_TRANSLATE_NOOP("Kivra", "Web Creation");
inline constexpr const char* WebProfilesLabel = QT_TRANSLATE_NOOP("Kivra", "Pro&files");
// One literal in two pieces; the hint names the Make button, whose caption is WebMake.
inline constexpr const char* WebProfilesHint = QT_TRANSLATE_NOOP(
    "Kivra", "Select the profile you want to use here and click on the Make button to start");

// These action captions carry no & access key, unlike PmAdd, PmEdit and the other profile manager
// buttons.
inline constexpr const char* WebAdd = QT_TRANSLATE_NOOP("Kivra", "Add");
inline constexpr const char* WebEdit = QT_TRANSLATE_NOOP("Kivra", "Edit");
inline constexpr const char* WebRemove = QT_TRANSLATE_NOOP("Kivra", "Remove");
inline constexpr const char* WebUpdate = QT_TRANSLATE_NOOP("Kivra", "Update");
inline constexpr const char* WebDiscard = QT_TRANSLATE_NOOP("Kivra", "Discard");
inline constexpr const char* WebMake = QT_TRANSLATE_NOOP("Kivra", "Make");
inline constexpr const char* WebMakeHint = QT_TRANSLATE_NOOP("Kivra", "Make Web Photo Gallery");

// Six tab captions, none with an access key.
inline constexpr const char* WebTabGeneral = QT_TRANSLATE_NOOP("Kivra", "General Options");
inline constexpr const char* WebTabNavigation = QT_TRANSLATE_NOOP("Kivra", "Navigation Text");
inline constexpr const char* WebTabSmall = QT_TRANSLATE_NOOP("Kivra", "Small Buttons");
inline constexpr const char* WebTabLarge = QT_TRANSLATE_NOOP("Kivra", "Large Buttons");
inline constexpr const char* WebTabImage = QT_TRANSLATE_NOOP("Kivra", "Image Options");
inline constexpr const char* WebTabHeading = QT_TRANSLATE_NOOP("Kivra", "Heading/Footing");

// The access key is a.
inline constexpr const char* WebProfileName = QT_TRANSLATE_NOOP("Kivra", "Profile N&ame");
inline constexpr const char* WebProfileNameHint =
    QT_TRANSLATE_NOOP("Kivra", "Name of current Web gallery creation profile");
inline constexpr const char* WebPageTitle = QT_TRANSLATE_NOOP("Kivra", "&Page Title");
inline constexpr const char* WebPageTitleHint = QT_TRANSLATE_NOOP(
    "Kivra", "The title that will appear on the browser system bar. Leave blank for default");
inline constexpr const char* WebGalleryKind = QT_TRANSLATE_NOOP("Kivra", "Gallery &Kind");
// Three kinds in this order, with access keys D, o and M.
inline constexpr const char* WebGalleryKindItems[] = {
    QT_TRANSLATE_NOOP("Kivra", "&Default (simple)"),
    QT_TRANSLATE_NOOP("Kivra", "C&oppermine Photo Gallery style"),
    QT_TRANSLATE_NOOP("Kivra", "&Modern (responsive)")};
inline constexpr const char* WebGalleryKindHint =
    QT_TRANSLATE_NOOP("Kivra", "Generate a simple Web gallery or a CPG style Web gallery");
// The access key is r; the two CSS choices below take U and s.
inline constexpr const char* WebColorScheme = QT_TRANSLATE_NOOP("Kivra", "Colo&r scheme (CSS)");
inline constexpr const char* WebDefaultCss = QT_TRANSLATE_NOOP("Kivra", "&Use default CSS");
inline constexpr const char* WebDefaultCssHint =
    QT_TRANSLATE_NOOP("Kivra", "Auto generate my CSS style for colors and fonts");
inline constexpr const char* WebCustomCss = QT_TRANSLATE_NOOP("Kivra", "U&se a custom CSS");
inline constexpr const char* WebCustomCssHint =
    QT_TRANSLATE_NOOP("Kivra", "Uses a custom CSS found on the WEB");
// The access key is U.
inline constexpr const char* WebCssUrl = QT_TRANSLATE_NOOP("Kivra", "&Url path");
inline constexpr const char* WebCssUrlHint =
    QT_TRANSLATE_NOOP("Kivra", "Path or web address of the custom style sheet");
// The access keys here and in the next two labels are Z, w and k.
inline constexpr const char* WebCreateZip = QT_TRANSLATE_NOOP("Kivra", "Generate &Zip file");
inline constexpr const char* WebCreateZipHint =
    QT_TRANSLATE_NOOP("Kivra", "Also generate a ZIP file for Web users to download");
inline constexpr const char* WebCreateSlideShow = QT_TRANSLATE_NOOP("Kivra", "Generate Slidesho&w");
inline constexpr const char* WebCreateSlideShowHint =
    QT_TRANSLATE_NOOP("Kivra", "Generate additional HTML files for slide showing");
inline constexpr const char* WebLinkToTopPage = QT_TRANSLATE_NOOP("Kivra", "Lin&k to top-page");
inline constexpr const char* WebLinkToTopPageHint = QT_TRANSLATE_NOOP(
    "Kivra", "If you call the Web gallery from a main page insert that page's URL here");

// Captions Text and Tooltip, without access keys.
inline constexpr const char* WebText = QT_TRANSLATE_NOOP("Kivra", "Text");
inline constexpr const char* WebTooltip = QT_TRANSLATE_NOOP("Kivra", "Tooltip");
// Group caption, text hint and tooltip hint of each navigation button, in element order.
inline constexpr const char* WebNavigationGroups[] = {QT_TRANSLATE_NOOP("Kivra", "&Top Page"),
                                                      QT_TRANSLATE_NOOP("Kivra", "&First Page"),
                                                      QT_TRANSLATE_NOOP("Kivra", "&Previous Page"),
                                                      QT_TRANSLATE_NOOP("Kivra", "&Next Page"),
                                                      QT_TRANSLATE_NOOP("Kivra", "&Last Page"),
                                                      QT_TRANSLATE_NOOP("Kivra", "Slidesho&w"),
                                                      QT_TRANSLATE_NOOP("Kivra", "&Zip")};
// Seven hints in the same order as WebNavigationGroups: top, first, previous, next, last,
// slideshow and zip.
inline constexpr const char* WebNavigationTextHints[] = {
    QT_TRANSLATE_NOOP("Kivra", "Top Page Text (will be placed below top page image)"),
    QT_TRANSLATE_NOOP("Kivra", "First Page Text (will be placed below first page image)"),
    QT_TRANSLATE_NOOP("Kivra", "Previous Page Text (will be placed below previous page image)"),
    QT_TRANSLATE_NOOP("Kivra", "Next Page Text (will be placed below next page image)"),
    QT_TRANSLATE_NOOP("Kivra", "Last Page Text (will be placed below last page image)"),
    QT_TRANSLATE_NOOP("Kivra", "Slideshow Page Text (will be placed below slideshow page image)"),
    QT_TRANSLATE_NOOP("Kivra", "Dowload Zip Text (will be placed below dowload zip image)")};
// Tooltip hints in that same order. The \" escapes let the word alt keep its quotes inside each
// literal.
inline constexpr const char* WebNavigationAltHints[] = {
    QT_TRANSLATE_NOOP("Kivra", "Top Page Tooltip (will be placed in the \"alt\" parameter)"),
    QT_TRANSLATE_NOOP("Kivra", "First Page Tooltip (will be placed in the \"alt\" parameter)"),
    QT_TRANSLATE_NOOP("Kivra", "Previous Page Tooltip (will be placed in the \"alt\" parameter)"),
    QT_TRANSLATE_NOOP("Kivra", "Next Page Tooltip (will be placed in the \"alt\" parameter)"),
    QT_TRANSLATE_NOOP("Kivra", "Last Page Tooltip (will be placed in the \"alt\" parameter)"),
    QT_TRANSLATE_NOOP("Kivra", "Slideshow Page Tooltip (will be placed in the \"alt\" parameter)"),
    QT_TRANSLATE_NOOP("Kivra", "Zip Tooltip (will be placed in the \"alt\" parameter)")};

// Both checkbox captions use U as their access key.
inline constexpr const char* WebUseDefaultSmall =
    QT_TRANSLATE_NOOP("Kivra", "&Use default small buttons");
inline constexpr const char* WebUseDefaultSmallHint =
    QT_TRANSLATE_NOOP("Kivra", "Use default small navigation buttons");
inline constexpr const char* WebUseDefaultLarge =
    QT_TRANSLATE_NOOP("Kivra", "&Use default large buttons");
inline constexpr const char* WebUseDefaultLargeHint =
    QT_TRANSLATE_NOOP("Kivra", "Use default large navigation buttons");
// Seven picture labels in the same order as WebNavigationGroups, with distinct access keys T, i,
// e, x, L, w and Z.
inline constexpr const char* WebButtonPictures[] = {
    QT_TRANSLATE_NOOP("Kivra", "&Top page"),      QT_TRANSLATE_NOOP("Kivra", "F&irst page"),
    QT_TRANSLATE_NOOP("Kivra", "Pr&evious page"), QT_TRANSLATE_NOOP("Kivra", "Ne&xt page"),
    QT_TRANSLATE_NOOP("Kivra", "&Last page"),     QT_TRANSLATE_NOOP("Kivra", "Slidesho&w"),
    QT_TRANSLATE_NOOP("Kivra", "&Zip File")};
// A single hint for the picture fields, rather than one per button as the navigation texts have.
inline constexpr const char* WebButtonPictureHint =
    QT_TRANSLATE_NOOP("Kivra", "Path or web address of a custom picture for this button");

// The access key is k.
inline constexpr const char* WebReshrink =
    QT_TRANSLATE_NOOP("Kivra", "Reshrin&k destination images");
inline constexpr const char* WebReshrinkHint =
    QT_TRANSLATE_NOOP("Kivra", "Reshrink destination images during web gallery creation");
inline constexpr const char* WebMethod = QT_TRANSLATE_NOOP("Kivra", "Method");
// The hint states 5 to 100%, a narrower range than the batch dialog's hint of 5 to 400%.
inline constexpr const char* WebPercentageHint =
    QT_TRANSLATE_NOOP("Kivra", "Resize image by amount of percentage (range is 5 to 100%)");
// The access key is s; WebMethod carries none.
inline constexpr const char* WebResizeFilter = QT_TRANSLATE_NOOP("Kivra", "Re&size Filter");
inline constexpr const char* WebResizeFilterHint =
    QT_TRANSLATE_NOOP("Kivra", "How to resize images");
// The access key is o.
inline constexpr const char* WebConvert = QT_TRANSLATE_NOOP("Kivra", "C&onvert destination images");
inline constexpr const char* WebConvertHint =
    QT_TRANSLATE_NOOP("Kivra", "Convert destination images to WEB safe formats");
// The hint spells out that anyone who opens the gallery can read the stored position of each
// photograph.
inline constexpr const char* WebKeepLocation =
    QT_TRANSLATE_NOOP("Kivra", "Keep camera location (GPS) in published pictures");
inline constexpr const char* WebKeepLocationHint = QT_TRANSLATE_NOOP(
    "Kivra",
    "Leave the GPS position that the camera stored in the gallery's pictures, where anyone "
    "who opens the gallery can read where each photograph was taken");
// Caption over WebDestinationFormatItems.
inline constexpr const char* WebDestinationFormat =
    QT_TRANSLATE_NOOP("Kivra", "Destination format");
// WebP has no access key: every letter of it is taken on its page.
inline constexpr const char* WebDestinationFormatItems[] = {"&JPG", "&PNG", "&GIF", "WebP"};
inline constexpr const char* WebDestinationFormatHint =
    QT_TRANSLATE_NOOP("Kivra", "Choose the format of the destination images");

// The custom header and footer labels below take u and s as access keys.
inline constexpr const char* WebHeaderFooter =
    QT_TRANSLATE_NOOP("Kivra", "&Use custom header and  footer");
inline constexpr const char* WebCustomHeader = QT_TRANSLATE_NOOP("Kivra", "C&ustom header");
// Each hint is one literal, split over two source lines.
inline constexpr const char* WebCustomHeaderHint = QT_TRANSLATE_NOOP(
    "Kivra", "Type the HTML code for your custom header here or paste from clipboard");
inline constexpr const char* WebCustomFooter = QT_TRANSLATE_NOOP("Kivra", "Cu&stom footer");
inline constexpr const char* WebCustomFooterHint = QT_TRANSLATE_NOOP(
    "Kivra", "Type the HTML code for your custom footer here or paste from clipboard");

// Name given to a newly added profile; it is not marked for translation.
inline constexpr const char* WebNewProfileName = "New";
// This takes two strings in order, and the \n puts the second sentence on its own line.
inline constexpr const char* WebButtonsRepaired = QT_TRANSLATE_NOOP(
    "Kivra",
    "One of the fields in the %s buttons page is empty\n%s buttons will be used for this profile");
inline constexpr const char* WebSmall = QT_TRANSLATE_NOOP("Kivra", "Small");
inline constexpr const char* WebLarge = QT_TRANSLATE_NOOP("Kivra", "Large");
inline constexpr const char* WebSelectDirectory = QT_TRANSLATE_NOOP("Kivra", "Select a directory");
// Make, into a folder that holds a gallery already.
inline constexpr const char* WebReplaceGallery = QT_TRANSLATE_NOOP(
    "Kivra",
    "The folder %s holds an earlier gallery. Replace it?\n\nOnly what a gallery writes there is "
    "removed: its index and slide pages, images, graphics, style sheet and ZIP archive. Other "
    "files stay.");
// %s takes the path first, then the reason text.
inline constexpr const char* WebSaveFailed = QT_TRANSLATE_NOOP("Kivra", "Cannot write to %s - %s");

}  // namespace kivra::texts
